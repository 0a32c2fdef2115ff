// End to end through the driver: nearest-neighbour analysis of the Japanese black pine
// saplings (Numata 1961, as shipped with R's spatstat). Numbers from
// tests/analyses/geometry/neighbour_reference.R (convex hull, wrap-around).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using NeighbourEndToEnd = VornTest;

TEST_F(NeighbourEndToEnd, JapanesePines) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/japanese_pines.tsv", "--select", "A1:B65",
                   "--command", "Geometry>Point pattern analysis (2D)>Nearest neighbours"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"Number of points:\t65\n", "Area:\t0.84755\n", "R :\t1.04\n",
                             "Z :\t0.61756\tp (random):\t0.53686\n", "Direction\tDistance\n"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
}
