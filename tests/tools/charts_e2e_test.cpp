// Pie chart, stacked chart and matrix plot of the death rates per 1000 in Virginia in 1940 by
// age group (rows) and population group (columns) (Molyneaux, Gilliam and Florant 1947, R's
// datasets::VADeaths).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, PieChartOfRuralMaleDeathRates) {
    const PlotRun r = drivePlot(
        {"--paste", plotData("vadeaths.tsv"), "--select", "A1:A5", "--command", "Plot>Pie chart"});
    EXPECT_EQ(r.rc, 0);
    // Five sectors, each with its label and leader line.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 15 objects\n");
}

TEST_F(PlotE2eTest, StackedChartOfDeathRates) {
    const PlotRun r = drivePlot({"--paste", plotData("vadeaths.tsv"), "--select", "A1:D5",
                                 "--command", "Plot>Stacked chart", "--set", "percCheck=1"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\ngraph: 20 objects\n");
}

TEST_F(PlotE2eTest, MatrixPlotOfDeathRates) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("vadeaths.tsv"), "--select", "A1:D5",
                                 "--command", "Plot>Matrix plot", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\ngraph: 1 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(svg.count("<image "), 1);
    // The colour bar's top label: the largest rate, 71.1 (Urban Male, 70-74), to 3 digits.
    EXPECT_TRUE(svg.contains(">71.1</text>"));
}
