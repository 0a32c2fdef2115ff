// Normal probability plot of the annual precipitation of 70 US cities (R's datasets::precip,
// from the Statistical Abstract of the United States 1975): the 70 points and the reference
// line, with no error box.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, NormalProbabilityPlotOfPrecipitation) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("precip.tsv"), "--select", "A1:A70",
                                 "--command", "Plot>Normal probability plot", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\ngraph: 71 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains(">Normal order statistic medians</text>"));
    EXPECT_EQ(svg.count("<circle "), 70);  // the rows' dots
}
