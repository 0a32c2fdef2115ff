// The 3-D scatter plot of the 31 black cherry trees (Ryan, Joiner and Ryan 1976, R's
// datasets::trees): girth, height and volume as points in the box.
#include <QImageReader>
#include <QTemporaryDir>

#include "plote2ekit.h"

TEST_F(PlotE2eTest, ThreeDPlotOfCherryTrees) {
    QTemporaryDir dir;
    const QString jpg = dir.filePath("view.jpg");
    const PlotRun r =
        drivePlot({"--paste", plotData("trees.tsv"), "--select", "A1:C31", "--command",
                   "Plot>3D scatter/bubble plot", "--answer", jpg, "--click", "savejpgButton"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.full.startsWith("=== 3D plot\npicture\n")) << r.full.toStdString();
    EXPECT_TRUE(r.err.isEmpty() || !r.err.contains("rror")) << r.err.toStdString();
    QImageReader reader(jpg);
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_FALSE(reader.read().isNull());
}
