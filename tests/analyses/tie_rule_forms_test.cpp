// One tie rule in every written form: the same whole numbers written as integers, tenths,
// millionths, tenths + 1E5, tenths + 1E6 and time stamps 1.7E9 + milliseconds give the counts,
// choices and intervals that exact arithmetic gives. A value formed from data near an offset
// carries the rounding of the offset, however small the value is; a tie or a zero within that
// rounding is one in exact arithmetic, and one fraction of the value's own size is not that
// rounding (at 1.7E9 it is 1.7E-3, wider than a millisecond; near 0 it ties nothing).
//
// References: tie_rule_forms_reference.R beside this file (R's lm, mahalanobis and rank), and for
// the random steps the integers themselves, whose sums are exact in doubles: their counts are the
// exact-arithmetic counts of the same draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/fitting/linmodCalc.h"
#include "analyses/multivariate/MATCalc.h"
#include "analyses/multivariate/anosimCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/tablekit.h"
#include "support/testkit.h"

namespace tieforms {

// The six written forms of one whole number v (the test kit's).
using Form = offsetforms::Stamped;
constexpr auto& allForms = offsetforms::allStamped;
using offsetforms::name;
using offsetforms::written;

// The unit of form f: a statistic in the data's units is that of the integers times it.
constexpr auto unit = offsetforms::stampedUnit;

// g3's x and y.
const std::vector<long long> gx = {3, 0, 8, 0, 2, 3, 0, 0, 2, 5, 3, 1};
const std::vector<long long> gy = {5, 7, 5, 4, 6, 4, 5, 3, 3, 5, 5, 3};

linmod::Pairs pairsOf(Form f) {
    linmod::Pairs p;
    p.n = int(gx.size());
    p.x = {0.0};
    p.y = {0.0};
    for (std::size_t i = 0; i < gx.size(); ++i) {
        p.x.push_back(written(gx[i], f));
        p.y.push_back(written(gy[i], f));
    }
    p.rows.assign(std::size_t(p.n) + 1, 0);
    for (int i = 1; i <= p.n; ++i) p.rows[std::size_t(i)] = i;
    return p;
}

// One regression of the window as it runs after start-up (ran1 seeded by the main window).
linmod::Regression regress(Form f, linmod::Method m) {
    setseed(-2);
    linmod::Options o;
    o.method = m;
    lts::LtsWork work;
    return linmod::oneregress(pairsOf(f), o, work);
}

// The bivariate regression of g3's y on x. Of the permutations 3.4 % tie the observed
// covariance in exact arithmetic, and 1.5 % of the bootstrap resamples have a covariance of
// exactly 0 with x and y not constant (RMA's sign is then +, and MA redraws the resample, so
// that every later draw and the permutation test that follows shift when one is missed). Every
// form gives the integers' permutation count (p 0.7093), the integers' RMA and MA intervals with
// the draws after them, and the robust line's slope 0.070122; the least-squares slope is R's.
TEST(TieRuleForms, BivariateRegressionInEveryForm) {
    const linmod::Regression ols = regress(Form::Integers, linmod::Method::OLS);
    const linmod::Regression rma = regress(Form::Integers, linmod::Method::RMA);
    const linmod::Regression ma = regress(Form::Integers, linmod::Method::MA);
    const linmod::Regression lts = regress(Form::Integers, linmod::Method::Robust);
    ASSERT_TRUE(ols.error.isEmpty() && rma.error.isEmpty() && ma.error.isEmpty());
    ASSERT_TRUE(lts.error.isEmpty()) << lts.error.toStdString();
    // R: coef(lm(y ~ x)).
    EXPECT_NEAR(ols.slope, 0.06614786, 1e-8);
    EXPECT_NEAR(ols.ppermut, 0.7093, 5e-5);
    EXPECT_NEAR(lts.slope, 0.070122, 5e-7);
    ASSERT_TRUE(rma.boot.complete() && ma.boot.complete());
    for (Form f : allForms) {
        SCOPED_TRACE(name(f));
        // The slopes of y on x written alike do not depend on the form. At 1.7E9 + ms the data
        // keep fewer than 4 digits of a millisecond (a unit in the last place of 1.7E9 is
        // 2.4E-4 ms), and the slopes of their doubles differ from the decimals' in the fourth.
        const double tol = f == Form::StampMs ? 1e-3 : 1e-8;
        const linmod::Regression o = regress(f, linmod::Method::OLS);
        ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        EXPECT_EQ(o.ppermut, ols.ppermut);
        for (const auto& [m, ref] :
             {std::pair{linmod::Method::RMA, &rma}, std::pair{linmod::Method::MA, &ma}}) {
            const linmod::Regression r = regress(f, m);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            ASSERT_TRUE(r.boot.complete());
            EXPECT_NEAR(r.boot.slopeLo, ref->boot.slopeLo, tol * std::fabs(ref->boot.slopeHi))
                << int(m);
            EXPECT_NEAR(r.boot.slopeHi, ref->boot.slopeHi, tol * std::fabs(ref->boot.slopeHi))
                << int(m);
            EXPECT_EQ(r.ppermut, ref->ppermut) << int(m);
        }
        const linmod::Regression l = regress(f, linmod::Method::Robust);
        ASSERT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        EXPECT_TRUE(l.notices.isEmpty()) << l.notices.join("; ").toStdString();
        EXPECT_NEAR(l.slope, lts.slope, tol * std::fabs(lts.slope));
        if (f == Form::Integers || f == Form::Tenths || f == Form::Millionths) {
            EXPECT_NEAR(l.intercept / unit(f), lts.intercept, 1e-8 * std::fabs(lts.intercept));
        }
    }
}

// The analog reconstruction of fossils 12 and 13 from modern samples 12, 6, 3, 15, 0, 14 (one
// taxon, Manhattan, the two nearest analogs weighted by inverse rank), the dissimilarities with
// the rounding sizes the window passes (environment 10, 20, ..., 60). Fossil 13's analogs 12 and
// 14 are tied at 1 and keep the modern order, so it gets (10 + 60/2)/(1 + 1/2) = 80/3; fossil 12
// has an analog at 0, whose 10 it takes (by hand). At an offset the tie and the 0 come out a few
// units of the offset's rounding off.
TEST(TieRuleForms, AnalogReconstructionInEveryForm) {
    const std::vector<long long> modern = {12, 6, 3, 15, 0, 14}, fossil = {12, 13};
    for (Form f : allForms) {
        SCOPED_TRACE(name(f));
        TarrayDD mod = newMatrix(6, 1), pal = newMatrix(2, 1), rounding;
        for (int i = 1; i <= 6; ++i) mod[i][1] = written(modern[std::size_t(i - 1)], f);
        for (int i = 1; i <= 2; ++i) pal[i][1] = written(fossil[std::size_t(i - 1)], f);
        const TarrayDD d =
            mat::dissimilarities(mat::Measure::Manhattan, pal, 2, mod, 6, 1, &rounding);
        mat::ReconOptions o;
        o.weighting = mat::Weighting::InverseRank;
        o.nretain = 2;
        o.dist_threshold = 1e9;
        const TarrayD r = mat::recon(d, {0, 10, 20, 30, 40, 50, 60}, 6, 2, false, o, &rounding);
        EXPECT_NEAR(r[1], 10.0, 1e-12);
        EXPECT_NEAR(r[2], 80.0 / 3, 1e-12);
    }
}

// Rows of whole numbers in form f, group column g.
Tmyarray selection(const std::vector<std::vector<long long>>& rows, Form f,
                   const std::vector<int>& g) {
    Tmyarray a = tablekit::table(rows, [f](auto v) { return written(v, f); });
    a.numgroups = 1;
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    for (int i = 1; i <= a.numrows; ++i) a.group1nums[std::size_t(i)] = g[std::size_t(i - 1)];
    a.numgroups1 = *std::max_element(g.begin(), g.end());
    for (int k = 1; k <= a.numgroups1; ++k) a.group1names << QString::number(k);
    return a;
}

anosim::AnosimResult oneway(const Tmyarray& a, SimilarityIndex index) {
    setseed(-2);
    return anosim::anosim(a, index, 999, {});
}

// ANOSIM with Mahalanobis distances on a lattice of whole numbers: pairs of rows with the same
// difference vector are tied in exact arithmetic (15 tied runs). Near 1E5 a distance carries the
// rounding of the offset in units of the columns' spread, not 1E-12 of itself. R and its mean
// ranks are R's (tie_rule_forms_reference.R); p is the integers' in every form. Time stamps are
// left out: at 1.7E9 + ms the coordinates keep 2.4E-4 ms of a spread near 1.2 ms, so a distance
// carries up to some 1.6E-3 of rounding while distinct distances here lie 4E-3 apart.
TEST(TieRuleForms, AnosimMahalanobisInEveryForm) {
    const std::vector<std::vector<long long>> rows = {{0, 0}, {1, 0}, {0, 1}, {1, 1},
                                                      {2, 0}, {2, 1}, {0, 2}, {1, 2},
                                                      {2, 2}, {3, 0}, {3, 1}, {3, 3}};
    const std::vector<int> g = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const anosim::AnosimResult ints =
        oneway(selection(rows, Form::Integers, g), SimilarityIndex::Mahalanobis);
    ASSERT_TRUE(ints.error.isEmpty());
    EXPECT_NEAR(ints.R, 0.3090277778, 1e-10);
    EXPECT_NEAR(ints.rw, 26.0833333333, 1e-9);
    EXPECT_NEAR(ints.rb, 36.28125, 1e-9);
    for (Form f : allForms) {
        if (f == Form::StampMs) continue;
        SCOPED_TRACE(name(f));
        const anosim::AnosimResult r = oneway(selection(rows, f, g), SimilarityIndex::Mahalanobis);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_NEAR(r.R, ints.R, 1e-12);
        EXPECT_NEAR(r.rw, ints.rw, 1e-10);
        EXPECT_NEAR(r.rb, ints.rb, 1e-10);
        EXPECT_EQ(r.p, ints.p);
    }
}

// A random table of whole numbers 0-9 (12 rows, 3 columns; groups of four rows in order) as
// integers and as time stamps 1E9 + ms and 1.7E9 + ms: the computed Mahalanobis distances carry
// the rounding of the values as read (about 1E-4 of a distance at 1E9), which must tie the four
// pairs tied in exact arithmetic and nothing else (distinct distances lie 7E-4 apart at least).
// R and the mean ranks by exact arithmetic: the squared distances as the integers
// e' adj(S) e, S = sum over the rows of (12 x - T)(12 x - T)', ranked with ties by their mean
// rank (within pairs: rows in the same block of four). p is the integers' in every form.
TEST(TieRuleForms, AnosimMahalanobisOfARandomTableAtTimeStamps) {
    const std::vector<std::vector<long long>> rows = {{9, 5, 0}, {1, 9, 9}, {4, 8, 7}, {2, 4, 2},
                                                      {5, 5, 2}, {8, 4, 7}, {4, 7, 0}, {6, 2, 3},
                                                      {6, 4, 5}, {8, 4, 0}, {3, 0, 6}, {7, 0, 5}};
    const std::vector<int> g = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const auto stamped = [&](double offset) {
        Tmyarray a = tablekit::table(rows, [offset](auto v) {
            // The text 1000000000.00v (or 1700000000.00v) as the grid reads it.
            std::istringstream in(std::to_string((long long)offset) + ".00" + std::to_string(v));
            in.imbue(std::locale::classic());
            double d = NAN;
            in >> d;
            return d;
        });
        a.numgroups = 1;
        a.group1nums = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
        a.numgroups1 = 3;
        for (int k = 1; k <= 3; ++k) a.group1names << QString::number(k);
        return a;
    };
    const anosim::AnosimResult ints =
        oneway(selection(rows, Form::Integers, g), SimilarityIndex::Mahalanobis);
    ASSERT_TRUE(ints.error.isEmpty());
    EXPECT_NEAR(ints.R, 0.0081018519, 1e-10);
    EXPECT_NEAR(ints.rw, 33.3055555556, 1e-9);
    EXPECT_NEAR(ints.rb, 33.5729166667, 1e-9);
    for (double offset : {1e9, 1.7e9}) {
        SCOPED_TRACE(offset);
        const Tmyarray a = stamped(offset);
        ASSERT_NEAR(a.arr[1][1], offset + 0.009, 1e-6);
        const anosim::AnosimResult r = oneway(a, SimilarityIndex::Mahalanobis);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.R, ints.R);
        EXPECT_EQ(r.rw, ints.rw);
        EXPECT_EQ(r.rb, ints.rb);
        EXPECT_EQ(r.p, ints.p);
    }
}

// Bray-Curtis of counts C, C + 1 in one group and C - 1, C + 3 in the other: the distances
// 1/(2C + 1) and 1/(2C - 1) are 1/C^2 / 2 apart (5E-15 at C = 1E7, 5E-17 at 1E8) and different,
// so the ranks 1 .. 6 have no tie and R is 0 (by hand: within ranks 1 and 6, between 2 .. 5).
// Tied, they would give R -0.125. Whole counts carry no rounding in their sums: only the
// division's, a unit in the last place of each distance.
TEST(TieRuleForms, BrayCurtisOfLargeCountsIsNoTie) {
    for (long long C : {100000LL, 1000000LL, 10000000LL, 100000000LL, 1000000000LL}) {
        SCOPED_TRACE(C);
        const anosim::AnosimResult r =
            oneway(selection({{C}, {C + 1}, {C - 1}, {C + 3}}, Form::Integers, {1, 1, 2, 2}),
                   SimilarityIndex::BrayCurtis);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.R, 0.0);
        EXPECT_EQ(r.rw, 3.5);
        EXPECT_EQ(r.rb, 3.5);
    }
}

}  // namespace tieforms
