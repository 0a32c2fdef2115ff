// Percentiles of the Old Faithful eruption durations (R's datasets::faithful) by interpolation
// between order statistics at h = (n + 1)p, which is R's quantile type 6:
//   quantile(faithful$eruptions, c(.1, .25, .5, .75, .9), type = 6)
//   -> 1.85, 2.15425, 4, 4.46275, 4.7
#include "plote2ekit.h"

TEST_F(PlotE2eTest, PercentilesOfOldFaithfulEruptions) {
    const PlotRun r = drivePlot({"--paste", plotData("faithful.tsv"), "--select", "A1:A272",
                                 "--command", "Plot>Percentiles", "--set", "interpolRadio=1"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.graphTexts(), QStringList({"graph x axis: Percentile", "graph y axis: Value"}));
    const QStringList lines = r.lines();
    ASSERT_EQ(lines.size(), 102);  // two page titles and 100 table rows
    EXPECT_EQ(lines[0], "=== Graph");
    EXPECT_EQ(lines[1], "=== Numbers");
    EXPECT_EQ(lines[2 + 9], "10\t1.85");
    EXPECT_EQ(lines[2 + 24], "25\t2.15425");
    EXPECT_EQ(lines[2 + 49], "50\t4");
    EXPECT_EQ(lines[2 + 74], "75\t4.46275");
    EXPECT_EQ(lines[2 + 89], "90\t4.7");
}
