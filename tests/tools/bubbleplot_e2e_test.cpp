// Bubble plot of the 31 black cherry trees (Ryan, Joiner and Ryan 1976, R's datasets::trees):
// girth against height with the volume as bubble size.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, BubblePlotOfCherryTrees) {
    const PlotRun r = drivePlot({"--paste", plotData("trees.tsv"), "--select", "A1:C31",
                                 "--command", "Plot>Bubble plot", "--set", "mstCheck=1"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: Girth", "graph y axis: Height"}));
}
