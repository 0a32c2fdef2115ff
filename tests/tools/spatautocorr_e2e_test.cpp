// End to end through the driver: the Moran's I correlogram of log zinc in the Meuse river
// floodplain topsoil (sp's meuse data; Burrough & McDonnell 1998; 155 points), ten classes.
// Class 2 against spdep's moran.test with binary weights (spatautocorr_reference.R):
// I = 0.103606, critical level 0.026035.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using SpatautocorrEndToEnd = VornTest;

TEST_F(SpatautocorrEndToEnd, MeuseLogZinc) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/meuse.dat", "--select", "A1:C155", "--command",
                   "Geometry>Points with z values (2D+z)>Spatial autocorrelation"},
                  s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("Lag class\tAverage dist.\tMoran I\tp<0.05 critical\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("\t0.10361\t0.026035\n")) << out.toStdString();
}
