// Statistical plot builders: box plots, histograms with their curves, rose diagrams. Curve
// heights against R (the calls are beside each value); positions worked out by hand.
#include <cmath>

#include "graphics/graphstats.h"
#include "graphtestkit.h"
#include "support/numkit.h"

namespace {

using numkit::vec;

class StatsBuilderTest : public GraphTest {
protected:
    std::vector<const grobject*> of(otype kind) const {
        std::vector<const grobject*> list;
        for (const auto& o : grc->grobjects)
            if (o->otyp == kind) list.push_back(o.get());
        return list;
    }
    std::vector<otype> kinds() const {
        std::vector<otype> k;
        for (const auto& o : grc->grobjects) k.push_back(o->otyp);
        return k;
    }
};

void expectLine(const grobject* o, double x1, double y1, double x2, double y2) {
    EXPECT_DOUBLE_EQ(o->x1, x1);
    EXPECT_DOUBLE_EQ(o->y1, y1);
    EXPECT_DOUBLE_EQ(o->x2, x2);
    EXPECT_DOUBLE_EQ(o->y2, y2);
}

// The first 13 eruption durations of R's faithful data.
const TarrayD eruptions13 =
    vec({3.6, 1.8, 3.333, 2.283, 4.533, 2.883, 4.7, 3.6, 1.95, 4.35, 1.833, 3.917, 4.2});

}  // namespace

TEST_F(StatsBuilderTest, BoxPlotWithRoundedRanks) {
    TarrayD x = vec({9, 2, 7, 4, 5, 6, 3, 8, 1});
    plotboxplot(grc.get(), x, 3, 2, false, false);
    // Sorted in place; ranks 2.5, 5 and 7.5 round to 2, 5 and 8.
    EXPECT_EQ(x, vec({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(kinds(), std::vector<otype>({otype::Line, otype::Line, otype::Line, otype::Line,
                                           otype::Line, otype::Rec}));
    const auto lines = of(otype::Line);
    expectLine(lines[0], 2.9, 1, 3.1, 1);    // lower cap at the minimum
    expectLine(lines[1], 2.9, 9, 3.1, 9);    // upper cap at the maximum
    expectLine(lines[2], 2.75, 5, 3.25, 5);  // median
    expectLine(lines[3], 3, 8, 3, 9);        // upper whisker from Q3
    expectLine(lines[4], 3, 2, 3, 1);        // lower whisker from Q1
    for (const grobject* l : lines) {
        EXPECT_EQ(l->tag, 2);
        EXPECT_EQ(l->Color, 0xFF000000u);
    }
    const grobject* box = of(otype::Rec)[0];
    expectLine(box, 2.75, 2, 3.25, 8);
    EXPECT_EQ(box->tag, 1);
    EXPECT_EQ(box->Color, 0xFF00FFFFu);

    // Interpolated: Q1 = x2 + 0.5 (x3 - x2) = 2.5, Q3 = 7.5. Flipped: (a, b) becomes (b, a).
    cleargraph(grc.get());
    plotboxplot(grc.get(), x, 1, 1, false, true);
    const grobject* flipped = of(otype::Rec)[0];
    expectLine(flipped, 2.5, 0.75, 7.5, 1.25);
    expectLine(of(otype::Line)[2], 5, 0.75, 5, 1.25);
}

TEST_F(StatsBuilderTest, BoxPlotOutliers) {
    // Q1 = 2 and Q3 = 9 (ranks 3.25 and 9.75 rounded); IQR 7, inner fences -8.5 and 19.5,
    // outer -19 and 30: 20 and -10 within the outer fences, 40 beyond.
    TarrayD x = vec({40, -10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20});
    plotboxplot(grc.get(), x, 1, 0, true, false);
    const auto circles = of(otype::Circle), stars = of(otype::Star);
    ASSERT_EQ(circles.size(), 2u);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0]->y1, -10);
    EXPECT_DOUBLE_EQ(circles[1]->y1, 20);
    EXPECT_DOUBLE_EQ(stars[0]->y1, 40);
    EXPECT_EQ(stars[0]->tag, 1);
    // The outlier symbols come first; the whiskers stop at 1 and 9.
    EXPECT_EQ(grc->grobjects[0]->otyp, otype::Circle);
    const auto lines = of(otype::Line);
    expectLine(lines[0], 0.9, 1, 1.1, 1);
    expectLine(lines[1], 0.9, 9, 1.1, 9);

    // One value: a box of zero height; an empty sample: nothing.
    cleargraph(grc.get());
    TarrayD one = vec({4});
    plotboxplot(grc.get(), one, 1, 1, true, false);
    expectLine(of(otype::Rec)[0], 0.75, 4, 1.25, 4);
    cleargraph(grc.get());
    TarrayD none = vec({});
    plotboxplot(grc.get(), none, 1, 0, true, false);
    EXPECT_TRUE(grc->grobjects.empty());
}

TEST_F(StatsBuilderTest, HistogramBarsAndRangeHandedBack) {
    double start = missing, end = missing;
    plothistogram(grc.get(), eruptions13, 0, 1, 0, 5, start, end, false, false, false);
    EXPECT_DOUBLE_EQ(start, 1.8);
    EXPECT_DOUBLE_EQ(end, 4.7);
    const auto bars = of(otype::Rec);
    ASSERT_EQ(bars.size(), 5u);
    // Counts 4, 1, 1, 3, 4 (R: hist(..., right = FALSE, include.lowest = TRUE)).
    const double counts[] = {4, 1, 1, 3, 4};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(bars[std::size_t(k)]->x1, 1.8 + k * 0.58, 1e-12);
        EXPECT_NEAR(bars[std::size_t(k)]->x2, 1.8 + (k + 1) * 0.58, 1e-12);
        EXPECT_EQ(bars[std::size_t(k)]->y1, 0);
        EXPECT_EQ(bars[std::size_t(k)]->y2, counts[k]);
        EXPECT_EQ(bars[std::size_t(k)]->Color, 0xFF0000FFu);  // series 0: blue
        EXPECT_EQ(bars[std::size_t(k)]->tag, 1);
    }

    // Series 1 of 2, given range and colour 0: the red right half of each bin; flipped.
    cleargraph(grc.get());
    start = 0;
    end = 10;
    plothistogram(grc.get(), vec({1, 2, 9}), 1, 2, 0, 2, start, end, false, false, true);
    const auto half = of(otype::Rec);
    ASSERT_EQ(half.size(), 2u);
    expectLine(half[0], 0, 2.5, 2, 5);
    expectLine(half[1], 0, 7.5, 1, 10);
    EXPECT_EQ(half[0]->Color, 0xFFFF0000u);
    EXPECT_EQ(histogramcolor(6), 0xFF0000FFu);
}

TEST_F(StatsBuilderTest, HistogramCurvesAgreeWithR) {
    double start = missing, end = missing;
    plothistogram(grc.get(), eruptions13, 0, 1, 0xFF123456, 5, start, end, true, true, false);
    const auto curves = of(otype::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    const grobject& normal = *curves[0];
    const grobject& kernel = *curves[1];
    EXPECT_EQ(of(otype::Rec)[0]->Color, 0xFF123456u);
    EXPECT_EQ(normal.Color, 0xFF000000u);
    EXPECT_EQ(kernel.Color, 0xFF800000u);
    EXPECT_EQ(normal.tag, 2);
    ASSERT_EQ(normal.pointlistx.size(), 101u);
    ASSERT_EQ(kernel.pointlistx.size(), 101u);
    // lo = 1.1 * 1.8 - 0.1 * 4.7, hi = 1.1 * 4.7 - 0.1 * 1.8, w = 0.58 (R):
    //   13 * w * dnorm(xs, mean(x), sd(x)) and 13 * w * sum(dnorm((x0 - x)/bw))/(13 * bw)
    EXPECT_NEAR(normal.pointlistx[0], 1.5100000000000002, 1e-14);
    EXPECT_NEAR(normal.pointlistx[50], 3.2500000000000009, 1e-14);
    EXPECT_NEAR(normal.pointlistx[100], 4.9900000000000011, 1e-14);
    const double ny[] = {0.67057371117634035, 2.84391244005906163, 0.79933868476011416};
    const double ky[] = {1.1919058905457176, 1.9818147825170751, 1.1390132044217629};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(normal.pointlisty[std::size_t(50 * i)], ny[i], 1e-13);
        EXPECT_NEAR(kernel.pointlisty[std::size_t(50 * i)], ky[i], 1e-13);
    }
}

TEST_F(StatsBuilderTest, HistogramWithoutSpread) {
    double start = missing, end = missing;
    const TarrayD ten = vec({5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
    plothistogram(grc.get(), ten, 0, 1, 0, 4, start, end, true, true, false);
    EXPECT_EQ(dialogs().errors(), QStringList({"No spread in data"}));
    EXPECT_TRUE(grc->grobjects.empty());
    EXPECT_EQ(start, 5);
    // A start above the end adds nothing, quietly.
    dialogs().clear();
    start = 6;
    end = 2;
    plothistogram(grc.get(), ten, 0, 1, 0, 4, start, end, false, false, false);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(grc->grobjects.empty());
}

TEST_F(StatsBuilderTest, RoseSectorsAndKernel) {
    const TarrayD a = vec({10, 20, 30, 350, 90, 100, 200, 45, 60, 360, -50});
    int maxcount = -1;
    plotrose(grc.get(), a, 12, false, false, false, true, true, maxcount);
    // 30 counts in sector 2, 360 in sector 12; -50 is not counted. Nothing drawn.
    EXPECT_EQ(maxcount, 2);
    EXPECT_TRUE(grc->grobjects.empty());

    plotrose(grc.get(), a, 12, false, true, true, true, false, maxcount);
    const auto sectors = of(otype::Sector);
    ASSERT_EQ(sectors.size(), 12u);
    const double counts[] = {2, 2, 1, 2, 0, 0, 1, 0, 0, 0, 0, 2};
    for (int k = 0; k < 12; ++k) {
        EXPECT_DOUBLE_EQ(sectors[std::size_t(k)]->a1, 30.0 * k);
        EXPECT_DOUBLE_EQ(sectors[std::size_t(k)]->a2, 30.0 * (k + 1));
        EXPECT_DOUBLE_EQ(sectors[std::size_t(k)]->r, counts[k]) << k;
        EXPECT_EQ(sectors[std::size_t(k)]->Color, 0xFF00FFFFu);
    }
    // Half labels: only the first six sectors (those with a count) are labelled.
    const auto labels = of(otype::Txt);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2]->text, "1");
    EXPECT_EQ(labels[3]->text, "2");

    // The kernel curve of the nine angles within 0..360 (R, with the rule's bandwidth
    // 0.9 * min(sd, IQR/1.34) * n^-0.2 / 1.5 = bw.nrd0 / 1.5 for n = 9):
    //   A * sum(exp(-0.5 * (d/h)^2)) / (sqrt(2 pi) n h), d the arc distance in degrees.
    cleargraph(grc.get());
    const TarrayD nine = vec({10, 20, 30, 350, 90, 100, 200, 45, 60});
    plotrose(grc.get(), nine, 12, false, false, true, false, true, maxcount);
    const auto curve = of(otype::Polyline);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0]->Color, 0xFF800000u);
    ASSERT_EQ(curve[0]->pointlistx.size(), 50u);
    EXPECT_NEAR(curve[0]->pointlistx[0], 1.6647142293913952, 1e-12);
    EXPECT_NEAR(curve[0]->pointlisty[0], 0, 1e-12);
    const double t = 12 * 2 * M_PI / 49;
    EXPECT_NEAR(std::hypot(curve[0]->pointlistx[12], curve[0]->pointlisty[12]), 1.3854245736003055,
                1e-12);
    EXPECT_NEAR(std::atan2(curve[0]->pointlisty[12], curve[0]->pointlistx[12]), t, 1e-12);

    // Equal-area rose: radii are square roots.
    cleargraph(grc.get());
    plotrose(grc.get(), nine, 4, true, false, true, true, false, maxcount);
    EXPECT_EQ(maxcount, 5);
    EXPECT_DOUBLE_EQ(of(otype::Sector)[0]->r, std::sqrt(5.0));
}
