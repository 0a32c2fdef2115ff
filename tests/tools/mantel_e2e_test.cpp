// End to end through the driver: the Mantel and partial Mantel tests on vegan's lichen pastures
// (Vare et al. 1995): Bray-Curtis of the 44 species against Euclidean distances of the 14 soil
// variables, given N, P and K. R from vegan's mantel and mantel.partial
// (tests/analyses/multivariate/mantel_reference.R).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runVare(const char* range) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/vare_blocks.dat", "--select", range,
                              "--command", "Multivariate>Tests>Mantel test", "--set",
                              "corrCombo1=4", "--set", "NEdit=999", "--click", "recomputeButton"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}

}  // namespace

using MantelEndToEnd = VornTest;

TEST_F(MantelEndToEnd, LichenPastures) {
    const QString two = runVare("A1:AS48");
    EXPECT_TRUE(two.contains("Correlation R:\t0.1821")) << two.toStdString();
    const QString three = runVare("A1:AS72");
    EXPECT_TRUE(three.contains("Partial correlation R:\t0.09845")) << three.toStdString();
}
