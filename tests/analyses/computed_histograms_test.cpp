// The histograms of computed values: the one-way ANOVA's residuals, the linear model's residuals,
// the two-group discriminant scores and the nearest-neighbour distances. The same data written
// as integers, tenths, tenths near 1000, 100 000 and 1E6, and as integers x 1E-7 give the same
// values in exact arithmetic, up to a scale (and for the scores a sign), so the same bars; once
// computed, a value on a bin edge carries the rounding of the data it was formed from (a
// residual of tenths near 1000 that of 1000), and each bar must count what exact arithmetic
// counts. The windows form their bars as below: the range from the smallest to the largest
// value (0 to the largest for the distances), the slacks from the magnitudes behind each value.
//
// Exact counts from fractions: computed_histograms_reference.py (every fixture below has values
// on edges; "on edge" in its output).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "analyses/fitting/fastltsCalc.h"
#include "analyses/fitting/linmodCalc.h"
#include "analyses/geometry/neighbourCalc.h"
#include "analyses/multivariate/discrimCalc.h"
#include "analyses/univariate/anovaCalc.h"
#include "core/plotstats.h"
#include "support/offsetforms.h"

namespace {

using Form = offsetforms::Written;
using offsetforms::written;

std::vector<int> bars(const TarrayI& counts) {
    return std::vector<int>(counts.begin() + 1, counts.end());
}

// The bars of values[1..n] over their own range, as the residual windows draw them.
std::vector<int> ownRange(const TarrayD& values, const TarrayD& magnitude, int nbins) {
    const double lo = *std::min_element(values.begin() + 1, values.end());
    const double hi = *std::max_element(values.begin() + 1, values.end());
    return bars(histogramcounts(values, nbins, lo, hi, histogramslacks(values, magnitude, lo, hi)));
}

// PlantGrowth (R's datasets) in hundredths of a gram: 0.149 g lies on the second edge of four.
const std::vector<std::vector<long long>> plantGrowth{
    {417, 558, 518, 611, 450, 461, 517, 453, 533, 514},
    {481, 417, 441, 359, 587, 383, 603, 489, 432, 469},
    {631, 512, 554, 550, 537, 529, 492, 615, 580, 526}};

std::vector<int> anovaBars(Form f, int nbins) {
    anova::Samples samples;
    for (const auto& g : plantGrowth) {
        TarrayD x(1, 0.0);
        for (long long v : g) x.push_back(written(v, f));
        samples.push_back(x);
    }
    const anova::OnewayResult r = anova::oneway(samples);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return ownRange(anova::residuals(r), anova::residualMagnitudes(r), nbins);
}

// y = 27/5 + 2 x + e by least squares; e from -2.4 to 2.6, eight of ten on edges of five bins.
std::vector<int> linmodBars(Form f) {
    const long long y[10] = {8, 11, 10, 12, 17, 17, 18, 19, 26, 26};
    linmod::Pairs p;
    p.n = 10;
    p.x = p.y = TarrayD(1, 0.0);
    p.rows = TarrayI(1, 0);
    for (int i = 0; i < 10; ++i) {
        p.x.push_back(written(i + 1, f));
        p.y.push_back(written(y[i], f));
        p.rows.push_back(i + 1);
    }
    lts::LtsWork work;
    const linmod::Regression r = linmod::oneregress(p, linmod::Options{}, work);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    TarrayD e(1, 0.0), magnitude(1, 0.0);
    for (int i = 1; i <= r.n; ++i) {
        double m = 0.0;
        e.push_back(linmod::residual(r, i, &m));
        magnitude.push_back(m);
    }
    return ownRange(e, magnitude, 5);
}

// Two groups of x1 (0 2 3 5 6 and 8 9 12 14 20), each row twice with x2 = 4 and 6: x2 neither
// separates the groups nor varies with x1 within them, so the scores are c (x1 - mean), c > 0 or
// c < 0 as the axis points. Both groups' bars over the range of all scores.
struct DiscrimBars {
    std::vector<int> group1, group2;
    bool reversed = false;
};
DiscrimBars discrimBars(Form f, int nbins) {
    const long long x1[10] = {0, 2, 3, 5, 6, 8, 9, 12, 14, 20};
    const int N = 20;
    TarrayDD B(N + 1, TarrayD(3, 0.0));
    TarrayI groups(N + 1, 0);
    for (int i = 0; i < 10; ++i)
        for (int t = 0; t < 2; ++t) {
            const int row = 2 * i + t + 1;
            B[row][1] = written(x1[i], f);
            B[row][2] = written(t == 0 ? 4 : 6, f);
            groups[row] = i < 5 ? 1 : 2;
        }
    const discrim::CvaResult r = discrim::cva(B, N, 2, groups, 2);
    DiscrimBars d;
    if (r.K != 1) {
        ADD_FAILURE() << "K = " << r.K;
        return d;
    }
    d.reversed = r.scores[1][1] > r.scores[N][1];
    TarrayD all(1, 0.0), magnitude(1, 0.0);
    for (int i = 1; i <= N; ++i) {
        all.push_back(r.scores[i][1]);
        magnitude.push_back(r.scoreMagnitudes[i][1]);
    }
    const double lo = *std::min_element(all.begin() + 1, all.end());
    const double hi = *std::max_element(all.begin() + 1, all.end());
    const TarrayD slack = histogramslacks(all, magnitude, lo, hi);
    for (int grp = 1; grp <= 2; ++grp) {
        TarrayD s(1, 0.0), gs(1, 0.0);
        for (int i = 1; i <= N; ++i)
            if (groups[i] == grp) {
                s.push_back(all[i]);
                gs.push_back(slack[i]);
            }
        (grp == 1 ? d.group1 : d.group2) = bars(histogramcounts(s, nbins, lo, hi, gs));
    }
    return d;
}

// Fourteen points whose nearest neighbours (default options: hull, wrap-around) lie at 1 to 5,
// all of them on the edges of five bins from 0 to 5.
std::vector<int> neighbourBars(Form f) {
    const long long pts[14][2] = {{0, 0},   {1, 0},  {0, 5}, {2, 5},  {10, 0}, {13, 0},  {10, 10},
                                  {14, 10}, {5, 14}, {5, 9}, {20, 3}, {20, 8}, {16, 16}, {19, 20}};
    TarrayD x(1, 0.0), y(1, 0.0);
    for (const auto& p : pts) {
        x.push_back(written(p[0], f));
        y.push_back(written(p[1], f));
    }
    const neighbour::NeighbourResult r = neighbour::neighbours(x, y, {});
    EXPECT_FALSE(r.zeroArea);
    const double D = *std::max_element(r.nndists.begin() + 1, r.nndists.end());
    return bars(
        histogramcounts(r.nndists, 5, 0.0, D, histogramslacks(r.nndists, r.magnitude, 0.0, D)));
}

TEST(ComputedHistograms, ResidualsCountAsInExactArithmeticInEveryWrittenForm) {
    for (Form f : offsetforms::allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        EXPECT_EQ(anovaBars(f, 4), (std::vector<int>{7, 13, 6, 4}));
        EXPECT_EQ(anovaBars(f, 8), (std::vector<int>{3, 4, 6, 7, 4, 2, 1, 3}));
        EXPECT_EQ(linmodBars(f), (std::vector<int>{1, 3, 1, 2, 3}));
    }
}

TEST(ComputedHistograms, ScoresAndDistancesCountAsInExactArithmeticInEveryWrittenForm) {
    // The scores' bars by the axis's direction (x1 increasing or decreasing along it).
    const struct {
        int nbins;
        std::vector<int> up1, up2, down1, down2;
    } discrim[] = {
        {5, {6, 4, 0, 0, 0}, {0, 0, 4, 4, 2}, {0, 0, 0, 4, 6}, {2, 2, 4, 2, 0}},
        {10,
         {2, 4, 2, 2, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 4, 0, 2, 2, 0, 2},
         {0, 0, 0, 0, 0, 0, 0, 4, 2, 4},
         {2, 0, 0, 2, 2, 2, 2, 0, 0, 0}},
    };
    for (Form f : offsetforms::allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        for (const auto& c : discrim) {
            SCOPED_TRACE(c.nbins);
            const DiscrimBars d = discrimBars(f, c.nbins);
            EXPECT_EQ(d.group1, d.reversed ? c.down1 : c.up1);
            EXPECT_EQ(d.group2, d.reversed ? c.down2 : c.up2);
        }
        EXPECT_EQ(neighbourBars(f), (std::vector<int>{0, 3, 3, 3, 5}));
    }
}

// An edge that is one of the values carries the magnitude behind that value, an edge typed by
// the user only its own: residuals formed from data near 1000 (magnitude 2000 each) between
// their own extremes take 8 units in the last place of 6000, between typed edges 0 and 2 those
// of 2002.
TEST(ComputedHistograms, SlacksComeFromTheMagnitudesBehindValuesAndEdges) {
    const TarrayD v{0, -0.5, 0.25, 0.5, 1.0};
    const TarrayD m{0, 2000, 2000, 2000, 2000};
    const TarrayD own = histogramslacks(v, m, -0.5, 1.0);
    const TarrayD typed = histogramslacks(v, m, 0.0, 2.0);
    for (std::size_t i = 1; i < v.size(); ++i) {
        EXPECT_DOUBLE_EQ(own[i], 8 * 2.220446049250313e-16 * 6000);
        EXPECT_DOUBLE_EQ(typed[i], 8 * 2.220446049250313e-16 * 2002);
    }
    EXPECT_EQ(histogramslacks(v, TarrayD(2, 0.0), 0, 1), TarrayD(v.size(), 0.0));
}

}  // namespace
