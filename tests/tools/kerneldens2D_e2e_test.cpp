// End to end through the driver: kernel density map of the Japanese black pine saplings
// (Numata 1961, as shipped with R's spatstat), Gaussian kernel of radius 0.15 on a 10 x 10
// matrix. Densities from tests/analyses/geometry/kerneldens2D_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using Kerneldens2DEndToEnd = VornTest;

TEST_F(Kerneldens2DEndToEnd, JapanesePines) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/japanese_pines.tsv", "--select", "A1:B65",
                   "--command", "Geometry>Point pattern analysis (2D)>Kernel density", "--set",
                   "radiusEdit=0.15", "--set", "rowNumberBox=10", "--set", "columnNumberBox=10",
                   "--set", "contourCheck=1", "--click", "computeButton"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    // Node (1, 1) starts the table; node (5, 6) is the sixth value of the fifth row.
    EXPECT_TRUE(out.contains("\n31.627347927826")) << out.toStdString();
    EXPECT_TRUE(out.contains("\t116.67177891198")) << out.toStdString();
}
