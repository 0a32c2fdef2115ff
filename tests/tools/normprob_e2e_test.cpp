// Normal probability plot of the annual precipitation of 70 US cities (R's datasets::precip,
// from the Statistical Abstract of the United States 1975): the 70 points and the reference
// line, with no error box. The rainfalls run from 7 to 67 inches (range(precip)), Filliben's
// normal order statistic medians of 70 values from -2.3319 to 2.3319, and their correlation is
// 0.98401, in R:
//   n <- 70; m <- c(1 - 0.5^(1/n), (2:(n - 1) - 0.3175) / (n + 0.365), 0.5^(1/n))
//   qnorm(m[1]); cor(qnorm(m), sort(precip))
#include "plote2ekit.h"

TEST_F(PlotE2eTest, NormalProbabilityPlotOfPrecipitation) {
    QTemporaryDir dir;
    const PlotRun r = drivePlot({"--paste", plotData("precip.tsv"), "--select", "A1:A70",
                                 "--command", "Plot>Normal probability plot", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: Normal order statistic medians",
                                           "graph y axis: Sample values"}));
    EXPECT_TRUE(r.texts.contains("label: PPCClabel: 0.984\n")) << r.texts.toStdString();
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    // The ticks lie symmetrically about 0 over the medians, and from 0 in. over the rainfalls.
    EXPECT_EQ(svgTexts(svg, "middle"), QStringList({"-2.4", "-1.6", "-0.8", "0.0", "0.8", "1.6",
                                                    "2.4", "Normal order statistic medians"}));
    EXPECT_EQ(svgTexts(svg, "end"),
              QStringList({"0", "8", "16", "24", "32", "40", "48", "56", "64"}));
    EXPECT_EQ(svg.count("<circle "), 70);  // the rows' dots
}
