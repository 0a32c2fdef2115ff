// Histogram of the 272 eruption durations of the Old Faithful geyser (Azzalini and Bowman 1990,
// R's datasets::faithful): Scott's rule with the robust spread gives 6 bins (R, in
// tests/core/plotstats_reference.R), so six bars, and the kernel density adds one curve.
#include "plote2ekit.h"

TEST_F(PlotE2eTest, HistogramOfOldFaithfulEruptions) {
    QTemporaryDir dir;
    const PlotRun r =
        drivePlot({"--paste", plotData("faithful.tsv"), "--select", "A1:A272", "--command",
                   "Plot>Histogram", "--set", "kernelCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\ngraph: 7 objects\n");
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(svg.count("<rect "), 7);  // the frame and six bars
    EXPECT_TRUE(svg.contains(">Frequency</text>"));
}
