// The windows that rank values they have computed (distances, differences) give the same
// statistics and p for the same data written as whole numbers, as tenths and as tenths + 0.3:
// values equal in exact arithmetic, such as |0.3 - 0.1| and |0.5 - 0.3|, share their rank and
// their place in the order however they were rounded. The expected values are those of the whole
// numbers in exact arithmetic, the random steps replayed on ports of the generators, and the
// orders of analogs, nearest points and contributions those of the core's heap sort on the exact
// values (rank_ties_reference.py beside this file prints them).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/geometry/griddingCalc.h"
#include "analyses/multivariate/MATCalc.h"
#include "analyses/multivariate/anosimCalc.h"
#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/simperCalc.h"
#include "analyses/multivariate/twowayanosimCalc.h"
#include "analyses/multivariate/twowayanosimNorepCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "core/random.h"
#include "support/tablekit.h"

namespace {

// The same data as whole numbers, tenths, tenths + 0.3, at another magnitude (v E-6) and as
// tenths near an offset (v/10 + 1000, v/10 + 100000).
enum class Form { Whole, Tenths, ShiftedTenths, Millionths, TenthsPlus1000, TenthsPlus100000 };
constexpr Form tenthsForms[] = {Form::Tenths, Form::ShiftedTenths};
constexpr Form offsetForms[] = {Form::Whole, Form::Millionths, Form::TenthsPlus1000,
                                Form::TenthsPlus100000};

// v >= 0 as the user types it in each form, read as the grid reads a cell.
double written(int v, Form form) {
    switch (form) {
        case Form::Whole:
            return QString::number(v).toDouble();
        case Form::Millionths:
            return QString("%1E-6").arg(v).toDouble();
        case Form::Tenths:
        case Form::ShiftedTenths:
        case Form::TenthsPlus1000:
        case Form::TenthsPlus100000: {
            const int w = v + (form == Form::ShiftedTenths      ? 3
                               : form == Form::TenthsPlus1000   ? 10000
                               : form == Form::TenthsPlus100000 ? 1000000
                                                                : 0);
            return QString("%1.%2").arg(w / 10).arg(w % 10).toDouble();
        }
    }
    return NAN;
}

using Rows = std::vector<std::vector<int>>;

// The rows as a selection, with up to two group columns.
Tmyarray selection(const Rows& rows, Form form, const std::vector<int>& g1,
                   const std::vector<int>& g2 = {}) {
    Tmyarray a = tablekit::table(rows, [form](auto v) { return written(v, form); });
    const auto groups = [&a](const std::vector<int>& g, TarrayI& nums, int& count) {
        nums.assign(std::size_t(a.numrows) + 1, 0);
        for (int i = 1; i <= a.numrows; ++i) nums[std::size_t(i)] = g[std::size_t(i - 1)];
        count = *std::max_element(g.begin(), g.end());
    };
    a.numgroups = g2.empty() ? 1 : 2;
    groups(g1, a.group1nums, a.numgroups1);
    for (int k = 1; k <= a.numgroups1; ++k) a.group1names << QString::number(k);
    if (!g2.empty()) {
        groups(g2, a.group2nums, a.numgroups2);
        for (int k = 1; k <= a.numgroups2; ++k) a.group2names << QString::number(k);
        a.group1name = "A";
        a.group2name = "B";
    }
    return a;
}

Rows column(const std::vector<int>& v) {
    Rows r;
    for (int x : v) r.push_back({x});
    return r;
}

TarrayD cellsOf(const std::vector<int>& v, Form form) {
    TarrayD c{0.0};
    for (int x : v) c.push_back(written(x, form));
    return c;
}

Tcolumn columnOf(const std::vector<int>& v, Form form) {
    Tcolumn c;
    c.firstrow = 1;
    c.vec = cellsOf(v, form);
    c.nall = c.n = int(v.size());
    return c;
}

constexpr int P = 999;

}  // namespace

// ---- The same data at another magnitude and near an offset ----

namespace {

std::vector<double> onewayAnosim(const Tmyarray& a, SimilarityIndex index) {
    setseed(-2);
    const anosim::AnosimResult r = anosim::anosim(a, index, P, {});
    return {r.R, r.rw, r.rb, r.p};
}

}  // namespace

// Distances, mean ranks and tie blocks are computed values whose rounding is that of the data
// they were measured from: a gap of 0.1 between values near 1000 carries the rounding of 1000.
// Whole numbers, tenths, shifted tenths, millionths and tenths near 1000 and near 100000 give
// the statistics and p of exact arithmetic (rank_ties_reference.py).
TEST(ComputedRankTies, AnotherMagnitudeAndAnOffsetGiveOneResult) {
    struct Window {
        const char* name;
        std::function<std::vector<double>(Form)> statistics;
        std::vector<double> expected;
    };
    const Window windows[] = {
        {"one-way ANOSIM, Euclidean (R, mean rank within, between, p)",
         [](Form f) {
             return onewayAnosim(selection(column({1, 3, 4, 6, 2, 5, 7, 10, 8, 9, 11, 12}), f,
                                           {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}),
                                 SimilarityIndex::Euclidean);
         },
         {1.0 / 3, 25.5, 36.5, 0.058}},
        {"one-way ANOSIM, Correlation (R, mean rank within, between, p)",
         [](Form f) {
             return onewayAnosim(selection({{1, 2, 3, 5},
                                            {5, 3, 2, 1},
                                            {6, 2, 5, 1},
                                            {2, 4, 6, 10},
                                            {1, 4, 2, 3},
                                            {2, 5, 1, 4},
                                            {7, 5, 4, 3},
                                            {3, 1, 4, 2},
                                            {4, 10, 2, 8}},
                                           f, {1, 1, 1, 2, 2, 2, 3, 3, 3}),
                                 SimilarityIndex::Correlation);
         },
         {2.0 / 81, 109.0 / 6, 335.0 / 18, 0.481}},
        {"two-way ANOSIM (R_A, p_A, R_B, p_B)",
         [](Form f) {
             setseed(-2);
             const Tmyarray a = selection({{1, 2},
                                           {2, 4},
                                           {4, 3},
                                           {3, 5},
                                           {5, 6},
                                           {6, 6},
                                           {2, 1},
                                           {4, 2},
                                           {3, 4},
                                           {6, 3},
                                           {7, 5},
                                           {9, 6}},
                                          f, {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
                                          {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2});
             const twowayanosim::TwowayAnosimResult r =
                 twowayanosim::twowayanosim(a, SimilarityIndex::Euclidean, P, {});
             return std::vector<double>{r.RA, r.pA, r.RB, r.pB};
         },
         {1.0 / 18, 0.342, 25.0 / 36, 0.007}},
        {"two-way ANOSIM without replication (R_A, p_A, R_B, p_B)",
         [](Form f) {
             setseed(-2);
             const Tmyarray a =
                 selection({{1, 1}, {2, 3}, {4, 2}, {2, 2}, {3, 5}, {5, 5}, {3, 3}, {6, 4}, {7, 6}},
                           f, {1, 1, 1, 2, 2, 2, 3, 3, 3}, {1, 2, 3, 1, 2, 3, 1, 2, 3});
             const twowayanosimnorep::NorepResult r =
                 twowayanosimnorep::twowayanosimNorep(a, SimilarityIndex::Euclidean, P, {});
             return std::vector<double>{r.RA, r.pA, r.RB, r.pB};
         },
         {0.75, 0.12, 11.0 / 12, 0.079}},
        {"non-metric MDS (stress)",
         [](Form f) {
             rtlRandSeed(1);
             const Tmyarray a =
                 selection({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, f, {1, 1, 1, 1, 1, 1});
             return std::vector<double>{nmds::nmdscompute(a, nmds::NmdsOptions{}).beststress};
         },
         {std::sqrt(107.0 / 1240)}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const std::vector<double> whole = w.statistics(Form::Whole);
        ASSERT_EQ(whole.size(), w.expected.size());
        for (std::size_t k = 0; k < whole.size(); ++k)
            EXPECT_NEAR(whole[k], w.expected[k], 1e-9 * std::fabs(w.expected[k])) << k;
        for (Form form : {Form::Tenths, Form::ShiftedTenths, Form::Whole, Form::Millionths,
                          Form::TenthsPlus1000, Form::TenthsPlus100000}) {
            const std::vector<double> other = w.statistics(form);
            for (std::size_t k = 0; k < whole.size(); ++k)
                EXPECT_EQ(other[k], whole[k]) << "form " << int(form) << ", statistic " << k;
        }
    }
}

// Distances of the form 1 - x carry the rounding of 1, however small: the Horn distances of
// duplicate rows of counts and 1 - r of a perfectly correlated pair written as tenths come out
// some units in the last place away from 0 and tie with the exact zeros all the same
// (rank_ties_reference.py; the Horn distances at 60 digits).
TEST(ComputedRankTies, OneMinusXAtIdenticalRowsTiesAtTheRoundingOfOne) {
    const Tmyarray horn = selection({{5, 0, 3, 8},
                                     {2, 7, 1, 0},
                                     {10, 4, 4, 1},
                                     {0, 3, 9, 2},
                                     {6, 6, 1, 3},
                                     {5, 0, 3, 8},
                                     {2, 7, 1, 0},
                                     {10, 4, 4, 1},
                                     {0, 3, 9, 2},
                                     {1, 2, 8, 8}},
                                    Form::Whole, {1, 1, 2, 2, 1, 2, 1, 2, 2, 1});
    const std::vector<double> h = onewayAnosim(horn, SimilarityIndex::Horn);
    EXPECT_NEAR(h[0], -0.05, 1e-12);
    EXPECT_NEAR(h[3], 0.475, 1e-12);

    const Tmyarray corr =
        selection({{1, 3, 5}, {3, 6, 9}, {2, 1, 4}, {5, 4, 1}, {4, 2, 8}, {1, 5, 3}}, Form::Tenths,
                  {1, 1, 1, 2, 2, 2});
    const std::vector<double> c = onewayAnosim(corr, SimilarityIndex::Correlation);
    EXPECT_NEAR(c[0], 11.0 / 54, 1e-12);
    EXPECT_NEAR(c[3], 0.372, 1e-12);
}

// Rho fills a missing cell with the mean of the row's known values, a computed value: the mean
// of 0.1, 0.2 and 0.3 ties with the 0.2 beside it, as the mean 2 of the whole numbers does.
// By hand: the rows rank (1, 2.5, 4, 2.5) and (2, 4, 1, 3), whose Pearson correlation is
// -1.5/sqrt(4.5 * 5) = -1/sqrt(10).
TEST(ComputedRankTies, RhoRanksTheImputedMeanUnderTheTieRule) {
    const Rows rows = {{1, 2, 3, 0}, {2, 4, 1, 3}};
    std::vector<Tmyarray> forms = {selection(rows, Form::Tenths, {1, 1})};
    for (Form form : offsetForms) forms.push_back(selection(rows, form, {1, 1}));
    for (Tmyarray& a : forms) {
        SCOPED_TRACE(a.arr[1][1]);
        a.arr[1][4] = missing;
        TarrayDD d;
        int err = 0;
        distrho(a, d, 2, 4, err, true);
        ASSERT_EQ(err, 0);
        EXPECT_NEAR(d[1][2], 1.0 + 1.0 / std::sqrt(10.0), 1e-14);
        EXPECT_EQ(d[2][1], d[1][2]);
    }
}

TEST(ComputedRankTies, WholeNumbersTenthsAndShiftedTenthsGiveOneResult) {
    struct Window {
        const char* name;
        std::function<std::vector<double>(Form)> statistics;
        std::vector<double> expected;  // of the whole numbers
        // How far the other forms may stand from the whole numbers, relative: 0 where the
        // statistics come from ranks alone, the rounding of one division where a value is
        // weighted by its rounded distance.
        double slack = 0;
    };
    const Window windows[] = {
        {"paired signed-rank test (W, z, p, Monte Carlo p, exact p)",
         [](Form f) {
             rtlRandSeed(7);
             const twosamplepaired::PairedSamples s =
                 twosamplepaired::pairByRow(columnOf({5, 8, 3, 9, 12, 7, 6, 10, 4, 11, 14, 9}, f),
                                            columnOf({3, 6, 5, 6, 9, 10, 9, 4, 1, 5, 13, 10}, f));
             const twosamplepaired::WilcoxonResult r = twosamplepaired::wilcoxontest(s);
             return std::vector<double>{r.W, r.z, r.p, r.monteCarloP, r.exactP};
         },
         // z and its p by hand: |d| are 1 (twice), 2 (3 times), 3 (5 times) and 6 (twice), so
         // the tie sum is 6 + 24 + 120 + 6 = 156 and z = (56.5 - 39)/sqrt(162.5 - 156/48).
         {56.5, 17.5 / std::sqrt(159.25), std::erfc(17.5 / std::sqrt(159.25) / std::sqrt(2.0)),
          0.19256, 397.0 / 2048}},
        {"Modern Analog Technique (reconstructions by two analogs, inverse rank)",
         [](Form f) {
             const std::vector<int> modern = {12, 6, 3, 15, 0, 14}, fossil = {12, 13};
             TarrayDD mod = newMatrix(6, 1), pal = newMatrix(2, 1);
             for (int i = 1; i <= 6; ++i) mod[i][1] = written(modern[std::size_t(i - 1)], f);
             for (int i = 1; i <= 2; ++i) pal[i][1] = written(fossil[std::size_t(i - 1)], f);
             const TarrayDD d = mat::dissimilarities(mat::Measure::Manhattan, pal, 2, mod, 6, 1);
             mat::ReconOptions o;
             o.weighting = mat::Weighting::InverseRank;
             o.nretain = 2;
             o.dist_threshold = 1e9;
             const TarrayD r = mat::recon(d, {0, 10, 20, 30, 40, 50, 60}, 6, 2, false, o);
             return std::vector<double>{r[1], r[2]};
         },
         {10, 80.0 / 3}},
        {"gridding by inverse distance (z of the nearest point)",
         [](Form f) {
             gridding::Points p;
             p.n = 5;
             p.x = TarrayD{0.0};
             p.y = p.z = p.x;
             for (const auto& xyz : std::vector<std::array<int, 3>>{
                      {0, 0, 1}, {2, 0, 2}, {1, 1, 3}, {0, 2, 4}, {2, 2, 5}}) {
                 p.x.push_back(written(xyz[0], f));
                 p.y.push_back(written(xyz[1], f));
                 p.z.push_back(xyz[2]);
             }
             TarrayD dist(6), res(6);
             std::vector<double> z;
             for (const auto& q : std::vector<std::array<int, 2>>{{1, 0}, {1, 2}, {0, 1}})
                 z.push_back(
                     gridding::idwAt(p, 1, written(q[0], f), written(q[1], f), 0, dist, res));
             return z;
         },
         {1, 5, 1},
         1e-15},
        {"SIMPER (columns by decreasing contribution, Euclidean)",
         [](Form f) {
             const Tmyarray a = selection({{3, 7, 7, 6}, {2, 3, 3, 4}, {7, 8, 9, 6}, {3, 7, 4, 5}},
                                          f, {1, 1, 2, 2});
             const simper::SimperResult r =
                 simper::simper(a, simper::Measure::Euclidean, 1, 2, false);
             return std::vector<double>(r.order.begin(), r.order.end());
         },
         {3, 1, 2, 4}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const std::vector<double> whole = w.statistics(Form::Whole);
        ASSERT_EQ(whole.size(), w.expected.size());
        for (std::size_t k = 0; k < whole.size(); ++k)
            EXPECT_NEAR(whole[k], w.expected[k], 1e-6 * std::fabs(w.expected[k])) << k;
        for (Form form : tenthsForms) {
            const std::vector<double> other = w.statistics(form);
            for (std::size_t k = 0; k < whole.size(); ++k)
                EXPECT_NEAR(other[k], whole[k], w.slack * std::fabs(whole[k]))
                    << "form " << int(form) << ", statistic " << k;
        }
    }
}

// ---- The same data as whole numbers, x 1E-6, tenths + 1000 and tenths + 100 000 ----
//
// A distance or difference of two values near 1000 carries the rounding of 1000, however small
// it is: two gaps of exactly 0.1 between values written 1000.x can come out more than 1E-12 of
// themselves apart. Inverse-distance gridding and the paired window's exact p give the same
// numbers for all four forms. The expected values are those of the whole numbers in exact
// arithmetic (rank_ties_reference.py, its "offset forms" block), the nearest points in the
// core's heapsort2 order on the exact squared distances.
TEST(OffsetRankTies, InverseDistanceGriddingAndPairedExactP) {
    struct Window {
        const char* name;
        std::function<std::vector<double>(Form)> statistics;
        std::vector<double> expected;  // exact arithmetic on the whole numbers
        double slack;                  // relative: the estimates weigh by rounded distances
    };
    const Window windows[] = {
        {"gridding, inverse distance from 3 neighbours, cross-validated (z estimates)",
         [](Form f) {
             // Two clusters of five points; in each, the left-out point's third neighbour is
             // one of two points exactly sqrt(2) away (the first cluster's contest splits at
             // tenths + 1000, the second's at tenths + 100 000). z as written.
             const std::vector<std::array<int, 3>> xyz = {
                 {3, 3, 10}, {4, 3, 14},  {3, 4, 13}, {4, 4, 20},  {2, 2, 5},
                 {2, 22, 7}, {3, 22, 12}, {2, 23, 9}, {3, 23, 16}, {1, 21, 3}};
             Tmyarray a;
             a.numrows = int(xyz.size());
             a.numcolumns = 3;
             a.arr = newMatrix(a.numrows, 3);
             for (int i = 1; i <= a.numrows; ++i) {
                 a.arr[i][1] = written(xyz[std::size_t(i - 1)][0], f);
                 a.arr[i][2] = written(xyz[std::size_t(i - 1)][1], f);
                 a.arr[i][3] = xyz[std::size_t(i - 1)][2];
             }
             const gridding::Points p = gridding::prepare(a);
             gridding::Options o;
             o.method = gridding::inverseDistance;
             o.K = 3;
             const gridding::CrossValidation cv = gridding::crossvalidate(p, o);
             return std::vector<double>(cv.zjack.begin() + 1, cv.zjack.end());
         },
         {11.497807467430194, 17.987792792497945, 11.228595582610831, 16.285804157461033,
          4.4488195997153746, 8.2366035924664516, 14.357190855016073, 8.1204013950564438,
          13.285804157461031, 1.4488195997153737},
         1e-9},
        {"paired tests (exact sign-flip p, W, exact signed-rank p)",
         [](Form f) {
             const twosamplepaired::PairedSamples s = twosamplepaired::pairByRow(
                 columnOf({6, 6, 9, 10, 8, 5, 7, 2}, f), columnOf({2, 9, 6, 9, 7, 3, 2, 9}, f));
             const twosamplepaired::PairedTResult t = twosamplepaired::pairedttest(s);
             const twosamplepaired::WilcoxonResult w = twosamplepaired::wilcoxontest(s);
             return std::vector<double>{t.exactP, w.W, w.exactP};
         },
         {85.0 / 128, 23.5, 61.0 / 128},
         0},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        for (Form form : offsetForms) {
            const std::vector<double> got = w.statistics(form);
            ASSERT_EQ(got.size(), w.expected.size());
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR(got[k], w.expected[k], w.slack * std::fabs(w.expected[k]))
                    << "form " << int(form) << ", statistic " << k;
        }
    }
}
