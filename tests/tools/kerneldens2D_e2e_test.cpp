// End to end through the driver: kernel density map of the Japanese black pine saplings
// (Numata 1961, as shipped with R's spatstat), Gaussian kernel of radius 0.15 on a 10 x 10
// matrix. Densities from tests/analyses/geometry/kerneldens2D_reference.R.
#include <QFile>
#include <QTemporaryDir>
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

// Radii the computation cannot hold, and points spanning too wide a range, are refused with the
// window's message; no map of "?" is printed.
TEST_F(Kerneldens2DEndToEnd, Refusals) {
    for (const char* r : {"nan", "inf", "1e-300"}) {
        SCOPED_TRACE(r);
        QString out;
        QTextStream s(&out);
        const int rc =
            runDriver({"--paste", VORN_TEST_DATA "/japanese_pines.tsv", "--select", "A1:B65",
                       "--command", "Geometry>Point pattern analysis (2D)>Kernel density", "--set",
                       QString("radiusEdit=") + r, "--click", "computeButton"},
                      s);
        EXPECT_EQ(rc, driverOk);
        EXPECT_TRUE(out.contains("ERROR: Invalid radius value\n")) << out.toStdString();
        EXPECT_FALSE(out.contains("?")) << out.toStdString();
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.tsv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\tX\tY\n1\t-1e300\t0\n2\t1e300\t1\n3\t0\t2\n");
    f.close();
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", path, "--select", "A1:B3", "--command",
                              "Geometry>Point pattern analysis (2D)>Kernel density"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_TRUE(out.contains(
        "ERROR: The coordinates span more than 1E150: too wide a range for a density map\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("=== Plot")) << out.toStdString();  // the window stays shut
}
