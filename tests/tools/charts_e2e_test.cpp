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
    // The colour bar's labels: nicescale's ticks for five over the rates 8.4 .. 71.1, by hand:
    // raw step 15.675, table entry 1.6, step 16, start 0; 16, 32, 48 and 64 lie on the bar.
    QStringList labels;
    for (const QString& line : svg.split('\n'))
        if (line.contains("text-anchor=\"leading\""))
            labels << line.section('>', 1, 1).section('<', 0, 0);
    EXPECT_EQ(labels, QStringList({"16", "32", "48", "64"}));
}
