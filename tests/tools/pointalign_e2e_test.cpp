// End to end through the driver: point alignments of the Japanese black pine saplings (Numata
// 1961, as shipped with R's spatstat) with the derived radius and alpha 0.1. The alignments
// from tests/analyses/geometry/pointalign_reference.py.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using PointalignEndToEnd = VornTest;

TEST_F(PointalignEndToEnd, JapanesePines) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/japanese_pines.tsv", "--select", "A1:B65",
                              "--command", "Geometry>Point pattern analysis (2D)>Point alignments"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("x\ty\tAngle\n0.62\t0.21\t121.48\n0.52\t0.67\t0\n0.59\t0.67\t4.0651\n"))
        << out.toStdString();
}
