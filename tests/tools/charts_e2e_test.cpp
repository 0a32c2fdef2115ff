// Pie chart, stacked chart and matrix plot of the death rates per 1000 in Virginia in 1940 by
// age group (rows) and population group (columns) (Molyneaux, Gilliam and Florant 1947, R's
// datasets::VADeaths).
#include "plote2ekit.h"

TEST_F(PlotE2eTest, PieChartOfRuralMaleDeathRates) {
    const PlotRun r = drivePlot(
        {"--paste", plotData("vadeaths.tsv"), "--select", "A1:A5", "--command", "Plot>Pie chart"});
    EXPECT_EQ(r.rc, 0);
    // The age groups' names beside their sectors, under the column's name. Clockwise from the
    // top, the sectors of 11.7, 18.1, 26.9 and 41 of the total 163.7 have their middles right of
    // the centre (names after a space), the last one of 66 (from -124.9 to -270 degrees) left of
    // it (names before two spaces, right-aligned).
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph text:  50-54", "graph text:  55-59",
                                           "graph text:  60-64", "graph text:  65-69",
                                           "graph text: 70-74  ", "graph title: Rural Male"}));
}

TEST_F(PlotE2eTest, StackedChartOfDeathRates) {
    const PlotRun r = drivePlot({"--paste", plotData("vadeaths.tsv"), "--select", "A1:D5",
                                 "--command", "Plot>Stacked chart", "--set", "percCheck=1"});
    EXPECT_EQ(r.rc, 0);
    // A bar per age group, stacked from the four population groups.
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph category: 50-54", "graph category: 55-59",
                                           "graph category: 60-64", "graph category: 65-69",
                                           "graph category: 70-74", "graph legend: Rural Male",
                                           "graph legend: Rural Female", "graph legend: Urban Male",
                                           "graph legend: Urban Female"}));
}

TEST_F(PlotE2eTest, MatrixPlotOfDeathRates) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("vadeaths.tsv"), "--select", "A1:D5",
                                 "--command", "Plot>Matrix plot", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(svg.count("<image "), 1);
    // The colour bar's labels over the rates 8.4 .. 71.1: the ends and, by hand,
    // 2/3 * 8.4 + 1/3 * 71.1 = 29.3 and 1/3 * 8.4 + 2/3 * 71.1 = 50.2.
    EXPECT_EQ(svgTexts(svg, "leading"), QStringList({"8.4", "29.3", "50.2", "71.1"}));
}
