// The surface of the Virginia death rates of 1940 (Molyneaux, Gilliam and Florant 1947, R's
// datasets::VADeaths): five age groups by four population groups.
#include <QImageReader>
#include <QTemporaryDir>

#include "plote2ekit.h"

TEST_F(PlotE2eTest, SurfaceOfVirginiaDeathRates) {
    QTemporaryDir dir;
    const QString jpg = dir.filePath("view.jpg");
    const PlotRun r =
        drivePlot({"--paste", plotData("vadeaths.tsv"), "--select", "A1:D5", "--command",
                   "Plot>Surface plot", "--answer", jpg, "--click", "savejpgButton"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.full.startsWith("=== Surface plot\npicture\n")) << r.full.toStdString();
    EXPECT_TRUE(r.err.isEmpty() || !r.err.contains("rror")) << r.err.toStdString();
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_FALSE(reader.read().isNull());
}
