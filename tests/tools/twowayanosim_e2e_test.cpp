// End to end through the driver: the two two-way ANOSIM windows on vegan's dune meadows
// (Jongman, ter Braak & van Tongeren 1987), Bray-Curtis. Crossed: Management x odd/even site
// number (dune_twoway.dat); without replication: sites 1-12 as a 4 x 3 design (dune_norep.dat).
// R values from tests/analyses/multivariate/twowayanosim_reference.R and
// twowayanosimnorep_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

namespace {

QString runDune(const char* file, const char* range, const char* command) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--open", QString(VORN_TEST_DATA "/") + file, "--select", range, "--command", command,
         "--set", "corrCombo=4", "--set", "NEdit=999", "--click", "recomputeButton"},
        s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}

}  // namespace

using TwowayAnosimEndToEnd = VornTest;

TEST_F(TwowayAnosimEndToEnd, DuneCrossedAndWithoutReplication) {
    const QString crossed =
        runDune("dune_twoway.dat", "A1:AF20", "Multivariate>Tests>Two-way ANOSIM");
    EXPECT_TRUE(crossed.contains("0.26228")) << crossed.toStdString();
    EXPECT_TRUE(crossed.contains("0.26157")) << crossed.toStdString();
    const QString norep = runDune("dune_norep.dat", "A1:AF12",
                                  "Multivariate>Tests>Two-way ANOSIM without replication");
    EXPECT_TRUE(norep.contains("0.0095238")) << norep.toStdString();
    EXPECT_TRUE(norep.contains("-0.083333")) << norep.toStdString();
}
