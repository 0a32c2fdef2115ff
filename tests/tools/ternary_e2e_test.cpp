// Ternary plot of the eye colours of 592 statistics students by hair colour (Snee 1974, R's
// datasets::HairEyeColor summed over sex): brown, blue and hazel eyes as the composition, green
// as bubbles.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, TernaryPlotOfEyeColours) {
    PlotRun r = drivePlot({"--paste", plotData("haireyecolor.tsv"), "--select", "A1:C4",
                           "--command", "Plot>Ternary plot"});
    EXPECT_EQ(r.rc, 0);
    // The triangle, three grey 50 % lines with their texts, four points and four labels.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 17 objects\n");
    QTemporaryDir dir;
    r = drivePlot({"--paste", plotData("haireyecolor.tsv"), "--select", "A1:D4", "--command",
                   "Plot>Ternary plot", "--set", "mapRadio=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    // The same and the gridded map of the green-eyed counts.
    EXPECT_EQ(r.out, "=== Plot\ngraph: 18 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(svg.contains("clip-path=\"url(#MYCLIP)\""));
    EXPECT_TRUE(svg.contains(">Hazel</text>"));
}
