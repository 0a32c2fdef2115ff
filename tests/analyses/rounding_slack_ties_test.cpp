// Ties whose slack is the rounding the values carry: a difference, a distance or a sum of
// squared distances formed from values near 1.7E9, 1E6 or 1E5 carries some units in the last
// place of those values, not a fixed fraction of them (1E-12 of 1.7E9 is wider than a
// millisecond) and not a fraction of its own size (too narrow near 1E5). The same data written
// as whole numbers, tenths, tenths + 1000, + 100 000, + 1E6 and x 1E-7 give what the whole
// numbers give, and time stamps with milliseconds keep their milliseconds apart.
//
// References: the paired tests by R (rounding_slack_ties_paired.R beside this file), the
// permutation tests in exact arithmetic with the random steps replayed on the port of ran1
// (rounding_slack_ties_reference.py), the SIMPER order and the tree by hand (below).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "analyses/multivariate/anosimCalc.h"
#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/simperCalc.h"
#include "analyses/multivariate/twowaypermanovaCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/tablekit.h"

// Everything in a namespace of its own: the unity build puts this file beside the other rank-tie
// tests, whose helpers have the same names.
namespace slackties {

// The written forms of the test kit: whole numbers, tenths, tenths + 1000, + 100 000 and
// + 1 000 000, and times 1E-7.
using Form = offsetforms::Written;
constexpr auto& allForms = offsetforms::allWritten;
using offsetforms::written;

Tcolumn columnOf(const std::vector<QString>& cells) {
    Tcolumn c;
    c.firstrow = 1;
    c.vec = {0.0};
    for (const QString& s : cells) c.vec.push_back(s.toDouble());
    c.nall = c.n = int(cells.size());
    return c;
}

Tcolumn columnOf(const std::vector<int>& v, Form f) {
    Tcolumn c;
    c.firstrow = 1;
    c.vec = {0.0};
    for (int x : v) c.vec.push_back(written(x, f));
    c.nall = c.n = int(v.size());
    return c;
}

// Rows of whole numbers as a selection in form f, group columns g1 (and g2).
Tmyarray selection(const std::vector<std::vector<int>>& rows, Form f, const std::vector<int>& g1,
                   const std::vector<int>& g2 = {}) {
    Tmyarray a = tablekit::table(rows, [f](auto v) { return written(v, f); });
    const auto groups = [&a](const std::vector<int>& g, TarrayI& nums, int& count,
                             QStringList& names) {
        nums.assign(std::size_t(a.numrows) + 1, 0);
        for (int i = 1; i <= a.numrows; ++i) nums[std::size_t(i)] = g[std::size_t(i - 1)];
        count = *std::max_element(g.begin(), g.end());
        for (int k = 1; k <= count; ++k) names << QString::number(k);
    };
    a.numgroups = g2.empty() ? 1 : 2;
    groups(g1, a.group1nums, a.numgroups1, a.group1names);
    if (!g2.empty()) groups(g2, a.group2nums, a.numgroups2, a.group2names);
    return a;
}

std::vector<std::vector<int>> column(const std::vector<int>& v) {
    std::vector<std::vector<int>> r;
    for (int x : v) r.push_back({x});
    return r;
}

// The paired table: differences -45, 46, 32, 14, -2, 34, 43, 3 (as whole numbers), whose
// |d| 2 and 3 lie on either side of the signs' majority.
const std::vector<int> pairedA = {112, 171, 133, 190, 154, 118, 177, 139};
const std::vector<int> pairedB = {157, 125, 101, 176, 156, 84, 134, 136};

// Exact sign-flip p, t, its p, W and the exact signed-rank p of two columns.
std::vector<double> pairedStatistics(const Tcolumn& a, const Tcolumn& b) {
    const twosamplepaired::PairedSamples s = twosamplepaired::pairByRow(a, b);
    const twosamplepaired::PairedTResult t = twosamplepaired::pairedttest(s);
    rtlRandSeed(7);
    const twosamplepaired::WilcoxonResult w = twosamplepaired::wilcoxontest(s);
    return {t.exactP, t.t, t.p, w.W, w.exactP};
}
// R (rounding_slack_ties_paired.R): 46 of 256 sign patterns reach |sum d|; t.test and
// wilcox.test(exact = TRUE) of the differences.
const std::vector<double> pairedExpected = {46.0 / 256, 1.45863927448809, 0.188027050783907, 28,
                                            50.0 / 256};

// The leaf sets of a tree's internal nodes with their levels, in a fixed order.
std::set<std::pair<std::vector<int>, double>> clusters(const cluster::ClusterTree& tree) {
    std::set<std::pair<std::vector<int>, double>> out;
    for (const cluster::ClusterNode& node : tree.nodes) {
        if (node.isLeaf()) continue;
        std::vector<int> leaves;
        std::vector<int> stack = {node.left, node.right};
        while (!stack.empty()) {
            const cluster::ClusterNode& n = tree[stack.back()];
            stack.pop_back();
            if (n.isLeaf())
                leaves.push_back(n.indx);
            else
                stack.insert(stack.end(), {n.left, n.right});
        }
        std::sort(leaves.begin(), leaves.end());
        out.insert({leaves, node.level});
    }
    return out;
}

constexpr int P = 999;

// Every window of the table on the same whole numbers in six written forms. Counts, ranks,
// orders and permutation p are those of the whole numbers exactly; F and t to the digits the
// forms keep (relative 1E-8: tenths + 1E6 keep about 10 digits of differences near 1).
TEST(RoundingSlackTies, WrittenFormsGiveWhatTheIntegersGive) {
    struct Window {
        const char* name;
        std::function<std::vector<double>(Form)> statistics;
        std::vector<double> expected;   // the whole numbers in exact arithmetic
        std::vector<bool> approximate;  // F or t: within 1E-8, relative
    };
    const std::vector<int> onewayG = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const Window windows[] = {
        {"paired tests (exact sign-flip p, t, p, W, exact signed-rank p)",
         [](Form f) { return pairedStatistics(columnOf(pairedA, f), columnOf(pairedB, f)); },
         pairedExpected,
         {false, true, true, false, false}},
        {"one-way PERMANOVA, Euclidean (F, p, pairs 2-1, 3-1, 3-2: F, p)",
         [&onewayG](Form f) {
             setseed(-2);
             const permanova::PermanovaResult r = permanova::permanova(
                 selection(column({1, 3, 4, 6, 2, 5, 7, 10, 8, 9, 11, 12}), f, onewayG),
                 SimilarityIndex::Euclidean, P, {});
             return std::vector<double>{r.F,
                                        r.p,
                                        r.pairs.stat[2][1],
                                        r.pairs.p[2][1],
                                        r.pairs.stat[3][1],
                                        r.pairs.p[3][1],
                                        r.pairs.stat[3][2],
                                        r.pairs.p[3][2]};
         },
         {129.0 / 19, 0.037, 75.0 / 47, 0.305, 507.0 / 23, 0.033, 48.0 / 11, 0.116},
         {true, false, true, false, true, false, true, false}},
        {"two-way PERMANOVA, Euclidean (F and p of A, B, AB)",
         [](Form f) {
             setseed(-2);
             const twowaypermanova::TwowayPermanovaResult r = twowaypermanova::twowaypermanova(
                 selection(column({3, 2, 3, 3, 1, 2, 1, 2, 3, 2, 2, 3}), f,
                           {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2},
                           {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2}),
                 SimilarityIndex::Euclidean, P, {});
             return std::vector<double>{r.A.F, r.B.F, r.AB.F, r.A.p, r.B.p, r.AB.p};
         },
         {0.125, 0.125, 1.125, 0.877, 0.877, 0.44},
         {true, true, true, false, false, false}},
        // Columns 1 and 2 contribute 22/4 each (4 + 1 + 16 + 1 and 1 + 16 + 4 + 1), column 3
        // 32/4; the core's heap sort leaves the tied columns in the order 2, 1 on the exact
        // values (rounding_slack_ties_reference.py). At tenths + 1E6 they come out 1E-10 apart.
        {"SIMPER, Euclidean (columns by decreasing contribution)",
         [](Form f) {
             const simper::SimperResult r = simper::simper(
                 selection({{6, 4, 9}, {4, 7, 9}, {8, 5, 5}, {5, 8, 9}}, f, {1, 1, 2, 2}),
                 simper::Measure::Euclidean, 1, 2, false);
             return std::vector<double>(r.order.begin(), r.order.end());
         },
         {3, 2, 1},
         {false, false, false}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        for (Form f : allForms) {
            const std::vector<double> got = w.statistics(f);
            ASSERT_EQ(got.size(), w.expected.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                if (w.approximate[k])
                    EXPECT_NEAR(got[k], w.expected[k], 1e-8 * std::fabs(w.expected[k]))
                        << offsetforms::name(f) << ", statistic " << k;
                else
                    EXPECT_EQ(got[k], w.expected[k]) << offsetforms::name(f) << ", statistic " << k;
            }
        }
    }
}

// The mixed measure on continuous columns ties as Gower's does, at the rounding of the values
// in units of their column's range. Values 0, 1, 2 give Gower distances 0.5, 0.5 and 1, the
// tree's levels their similarities 1 - d: the tied pairs (1, 2) and (2, 3) join in the order the
// exact values give (the first found) at 0.5, then object 3 at 1 minus the mean distance 0.75
// (by hand). Written as tenths + 100 000 the two gaps come out 7E-11 apart in units of the
// range, and must still tie.
TEST(RoundingSlackTies, MixedMeasureTreeKeepsItsTiesAtAnOffset) {
    const std::set<std::pair<std::vector<int>, double>> expected = {{{1, 2}, 0.5},
                                                                    {{1, 2, 3}, 0.25}};
    for (Form f : allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        cluster::ClusterOptions o;
        o.index = SimilarityIndex::Mixed;
        const cluster::ClusterResult r =
            cluster::clusterCompute(selection(column({0, 1, 2}), f, {1, 1, 1}), o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        const auto got = clusters(r.rows);
        ASSERT_EQ(got.size(), expected.size());
        auto e = expected.begin();
        for (const auto& c : got) {
            EXPECT_EQ(c.first, e->first);
            EXPECT_NEAR(c.second, e->second, 1e-9);
            ++e;
        }
    }
}

// Time stamps in seconds with milliseconds near 1.7E9 carry about 2.4E-7 each. The paired
// table's differences in milliseconds (-45, 46, 32, 14, -2, 34, 43, 3) keep their exact
// sign-flip p 46/256 and their signed ranks (W 28, exact p 50/256; |d| 0.002 and 0.003 are not
// tied), and three pairs near 1E9 with differences 0.301, 0.3 and 0.3 have a variance (t 901).
// t is free of the scale: that of the milliseconds, to the digits the time stamps keep.
TEST(RoundingSlackTies, TimeStampsKeepTheirMilliseconds) {
    const Tcolumn a =
        columnOf({"1700000012.345", "1700000071.802", "1700000133.017", "1700000190.555",
                  "1700000254.431", "1700000318.960", "1700000377.208", "1700000439.674"});
    const Tcolumn b =
        columnOf({"1700000012.390", "1700000071.756", "1700000132.985", "1700000190.541",
                  "1700000254.433", "1700000318.926", "1700000377.165", "1700000439.671"});
    const std::vector<double> got = pairedStatistics(a, b);
    EXPECT_EQ(got[0], pairedExpected[0]);
    EXPECT_NEAR(got[1], pairedExpected[1], 1e-4 * pairedExpected[1]);
    EXPECT_NEAR(got[2], pairedExpected[2], 1e-4 * pairedExpected[2]);
    EXPECT_EQ(got[3], pairedExpected[3]);
    EXPECT_EQ(got[4], pairedExpected[4]);

    // R: t.test(c(301, 300, 300)) gives t 901, p 1.23182670661938E-6; doubles near 1E9 keep
    // the differences' spread of 0.001 to about 1E-4 (a unit in the last place is 1.2E-7).
    const twosamplepaired::PairedTResult t = twosamplepaired::pairedttest(
        twosamplepaired::pairByRow(columnOf({"1000000000.701", "1000000123.4", "1000000456.9"}),
                                   columnOf({"1000000000.4", "1000000123.1", "1000000456.6"})));
    EXPECT_FALSE(t.zeroVariance);
    EXPECT_NEAR(t.t, 901.0, 2e-4 * 901.0);
    EXPECT_NEAR(t.p, 1.23182670661938e-6, 1e-3 * 1.23182670661938e-6);
}

// The paired table times 1E155 (squares beyond the double range) and times 1E-300 (squares
// below it) gives the table's t, p, exact p and W; the mean difference 15.625 comes out in the
// data's units.
TEST(RoundingSlackTies, PairedTestsBeyondTheSquaresRange) {
    for (const char* exponent : {"E155", "E-300"}) {
        SCOPED_TRACE(exponent);
        std::vector<QString> ca, cb;
        for (std::size_t i = 0; i < pairedA.size(); ++i) {
            ca.push_back(QString::number(pairedA[i]) + exponent);
            cb.push_back(QString::number(pairedB[i]) + exponent);
        }
        const std::vector<double> got = pairedStatistics(columnOf(ca), columnOf(cb));
        for (std::size_t k = 0; k < got.size(); ++k)
            // t to the last digits; its p as betai gives it (some 1E-11).
            EXPECT_NEAR(got[k], pairedExpected[k], (k == 2 ? 1e-9 : 1e-12) * pairedExpected[k])
                << k;
        const twosamplepaired::PairedTResult t =
            twosamplepaired::pairedttest(twosamplepaired::pairByRow(columnOf(ca), columnOf(cb)));
        const double unit = QString(QString("1") + exponent).toDouble();
        EXPECT_NEAR(t.meanDiff / unit, 15.625, 1e-12);
        // R: t.test(d)$conf.int = (-9.70494591421776, 40.9549459142178) about -15.625.
        EXPECT_NEAR(t.confHi / unit, 15.625 + 25.3299459142178, 1e-9);
    }
}

// Bray-Curtis is a ratio: its distances carry some units in the last place of 1, not 1E-12.
// Counts 1000000 and 1000001 in one group, 999999 and 1000003 in the other: the distances
// 1/2000001 and 1/1999999 are 5E-13 apart and different, the ranks 1 .. 6 have no tie, and R is
// 0 (rounding_slack_ties_reference.py, which replays the p).
TEST(RoundingSlackTies, BrayCurtisOfLargeCountsIsNoTie) {
    setseed(-2);
    const anosim::AnosimResult r = anosim::anosim(
        selection(column({1000000, 1000001, 999999, 1000003}), Form::Integers, {1, 1, 2, 2}),
        SimilarityIndex::BrayCurtis, P, {});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.R, 0.0);
    EXPECT_EQ(r.rw, 3.5);
    EXPECT_EQ(r.rb, 3.5);
    EXPECT_EQ(r.p, 0.674);
}

}  // namespace slackties
