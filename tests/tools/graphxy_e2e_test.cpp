// XY graphs of the Old Faithful data (R's datasets::faithful: eruption duration against waiting
// time, 272 eruptions), and of the iris species means with their standard deviations as error
// bars (Fisher 1936, R's datasets::iris aggregated by species).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, XYGraphOfOldFaithful) {
    QTemporaryDir dir;
    const PlotRun r =
        drivePlot({"--paste", plotData("faithful.tsv"), "--select", "A1:B272", "--command",
                   "Plot>XY graph", "--set", "convexCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    // 272 points, 272 (hidden) row labels and one convex hull.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 545 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains(">eruptions</text>"));
}

TEST_F(PlotE2eTest, XYGraphWithErrorBarsOfIrisMeans) {
    const PlotRun r = drivePlot({"--paste", plotData("iris_means.tsv"), "--select", "A1:D3",
                                 "--command", "Plot>XY with error bars", "--set", "labelsCheck=1"});
    EXPECT_EQ(r.rc, 0);
    // Three points, three labels, three horizontal and three vertical bars.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 12 objects\n");
}
