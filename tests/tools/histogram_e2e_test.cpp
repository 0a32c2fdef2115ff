// Histogram of the 272 eruption durations of the Old Faithful geyser (Azzalini and Bowman 1990,
// R's datasets::faithful): Scott's rule with the robust spread gives 6 bins (R, in
// tests/core/plotstats_reference.R), so six bars, and the kernel density adds one curve. The
// bars' counts, in R: x <- faithful$eruptions
//   hist(x, breaks = seq(min(x), max(x), length.out = 7), right = FALSE, include.lowest = TRUE,
//        plot = FALSE)$counts   # 71 23 7 29 85 57
#include "plote2ekit.h"

TEST_F(PlotE2eTest, HistogramOfOldFaithfulEruptions) {
    QTemporaryDir dir;
    const PlotRun r =
        drivePlot({"--paste", plotData("faithful.tsv"), "--select", "A1:A272", "--command",
                   "Plot>Histogram", "--set", "kernelCheck=1", "--svg", dir.path()});
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.out, "=== Plot\n");
    EXPECT_EQ(r.graphTexts(), QStringList({"graph y axis: Frequency"}));
    bool ok = false;
    const QString svg = firstPageSvg(dir, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(svg.count("<rect "), 7);  // the frame and six bars
    EXPECT_TRUE(svg.contains(">Frequency</text>"));
    // The bars' heights in proportion to the counts.
    const QRegularExpression bar("<rect width=\"[^\"]*\" height=\"([^\"]*)\"[^>]*fill=\"rgb\\(");
    std::vector<double> heights;
    for (const QRegularExpressionMatch& m : bar.globalMatch(svg))
        heights.push_back(m.captured(1).toDouble());
    const double counts[] = {71, 23, 7, 29, 85, 57};
    ASSERT_EQ(heights.size(), 6u);
    for (std::size_t i = 0; i < heights.size(); ++i)
        EXPECT_NEAR(heights[i] / heights[0] * counts[0], counts[i], 1e-6) << i;
    // The ticks over the durations (1.6 to 5.1 minutes) and the tallest bar.
    EXPECT_EQ(svgTexts(svg, "middle"), QStringList({"1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0",
                                                    "4.5", "5.0", "5.5", "6.0"}));
    EXPECT_EQ(svgTexts(svg, "end"),
              QStringList({"10", "20", "30", "40", "50", "60", "70", "80", "90"}));
}
