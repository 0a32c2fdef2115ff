// End to end through the driver: gridding of log zinc in the Meuse river floodplain topsoil
// (sp's meuse data; Burrough & McDonnell 1998; 155 points) on a 3 x 4 matrix. Inverse distance
// weighting of the plane's residuals (K = 10) with cross-validation, and ordinary kriging with
// a spherical model (nugget 0.05, scale 0.5, range 900) and its standard errors, against gstat
// (tests/analyses/geometry/gridding_reference.R): idw node (1, 1) 9.43609408131087,
// leave-one-out mean squared error 0.211469428256762; kriging node (2, 2) 7.09639502030261 with
// standard error 0.495630194619301.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using GriddingEndToEnd = VornTest;

namespace {
QString griddingRun(const QStringList& settings) {
    QString out;
    QTextStream s(&out);
    QStringList args{"--open",    VORN_TEST_DATA "/meuse.dat",
                     "--select",  "A1:C155",
                     "--command", "Geometry>Points with z values (2D+z)>Gridding",
                     "--set",     "rowEdit=3",
                     "--set",     "columnEdit=4"};
    args << settings;
    EXPECT_EQ(runDriver(args, s), driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    return out;
}
}  // namespace

TEST_F(GriddingEndToEnd, MeuseInverseDistanceAndKriging) {
    const QString idw =
        griddingRun({"--set", "NNEdit=10", "--set", "crossvalCheck=1", "--click", "computeButton"});
    EXPECT_TRUE(idw.contains("=== Numbers\n")) << idw.toStdString();
    EXPECT_TRUE(idw.contains("\t9.436094081")) << idw.toStdString();
    EXPECT_TRUE(idw.contains("label: mseLabel: 0.21147\n")) << idw.toStdString();
    EXPECT_TRUE(idw.contains("\tx\ty\tz\tCross val\tDifference\n")) << idw.toStdString();

    const QString krige =
        griddingRun({"--set", "krigingRadio=1", "--set", "nuggetEdit=0.05", "--set",
                     "scaleEdit=0.5", "--set", "rangeEdit=900", "--click", "computeButton"});
    EXPECT_TRUE(krige.contains("\t7.096395020")) << krige.toStdString();
    // Not cross-validated in this run: the estimates are 0, the error the mean of z^2
    // (python3: sum(z*z for z in logzinc) / 155 = 35.16010762756423).
    EXPECT_TRUE(krige.contains("label: mseLabel: 35.16\n")) << krige.toStdString();
    const QString se = griddingRun({"--set", "krigingRadio=1", "--set", "nuggetEdit=0.05", "--set",
                                    "scaleEdit=0.5", "--set", "rangeEdit=900", "--click",
                                    "computeButton", "--set", "stdRadio=1"});
    EXPECT_TRUE(se.contains("\t0.495630194")) << se.toStdString();
}
