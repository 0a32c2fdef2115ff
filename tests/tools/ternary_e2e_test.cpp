// Ternary plot of the eye colours of 592 statistics students by hair colour (Snee 1974, R's
// datasets::HairEyeColor summed over sex): brown, blue and hazel eyes as the composition, green
// as bubbles.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, TernaryPlotOfEyeColours) {
    PlotRun r = drivePlot({"--paste", plotData("haireyecolor.tsv"), "--select", "A1:C4",
                           "--command", "Plot>Ternary plot"});
    EXPECT_EQ(r.rc, 0);
    // The corners named after the three columns, and the 50 % lines' texts.
    const QStringList texts = {"graph text: 50",
                               "graph text: 50",
                               "graph text: 50",
                               "graph ternary label: Brown",
                               "graph ternary label: Blue",
                               "graph ternary label: Hazel"};
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), texts);
    QTemporaryDir dir;
    r = drivePlot({"--paste", plotData("haireyecolor.tsv"), "--select", "A1:D4", "--command",
                   "Plot>Ternary plot", "--set", "mapRadio=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    // The same and the gridded map of the green-eyed counts.
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), texts);
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains("clip-path=\"url(#MYCLIP)\""));
    EXPECT_TRUE(svg.contains(">Hazel</text>"));
    // The colour bar's labels over the green counts, 5 to 29, in thirds.
    EXPECT_EQ(svgTexts(svg, "leading"), QStringList({"5", "13", "21", "29"}));
}
