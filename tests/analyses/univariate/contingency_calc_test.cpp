// Fisher's exact test and the chi-square tests of the contingency table window, against R
// (contingency_reference.R): fisher.test, chisq.test(correct = FALSE), its residuals and
// stdres, and chisq.test(simulate.p.value = TRUE) within Monte Carlo error.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "analyses/univariate/contingencyCalc.h"
#include "analyses/univariate/fisherCalc.h"
#include "core/random.h"

namespace {

TarrayII table(const std::vector<std::vector<int>>& rows) {
    const int r = int(rows.size()), c = int(rows[0].size());
    TarrayII t(r + 1, TarrayI(c + 1, 0));
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) t[i + 1][j + 1] = rows[i][j];
    return t;
}

// Job satisfaction by income (Agresti, Categorical Data Analysis; R's fisher.test example).
const std::vector<std::vector<int>> job = {
    {1, 3, 10, 6}, {2, 3, 10, 7}, {1, 6, 14, 12}, {0, 1, 9, 11}};

}  // namespace

TEST(FisherExact, AgreesWithR) {
    struct Case {
        std::vector<std::vector<int>> t;
        double p;
    } cases[] = {
        {{{3, 1}, {1, 3}}, 0.4857142857},                                        // tea tasting
        {{{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}}, 0.008256142415},  // 2 x 8
        {{{2, 5, 3, 6, 4}, {7, 1, 4, 3, 5}, {3, 6, 2, 8, 4}, {5, 4, 9, 2, 3}}, 0.1274859081},
        {{{1, 7, 3}, {4, 0, 2}, {0, 3, 5}, {6, 1, 1}}, 0.001497638977},  // 4 x 3: transposed
        {{{12, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 11}}, 0.2692860423},
        {job, 0.782684939},
        // An empty row or column drops out: the p of the table without it.
        {{{5, 0, 3}, {0, 0, 0}, {2, 4, 6}}, 0.07778042391},
        {{{3, 0, 1}, {1, 0, 3}}, 0.4857142857},
    };
    for (const Case& c : cases) {
        const int r = int(c.t.size()), k = int(c.t[0].size());
        const fisher::FisherResult f = fisher::fexact(table(c.t), r, k);
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.p, c.p, 1e-7 * c.p) << r << " x " << k;
    }
    // The probability of the observed tea-tasting table: 16/70.
    EXPECT_NEAR(fisher::fexact(table({{3, 1}, {1, 3}}), 2, 2).prt, 16.0 / 70, 1e-9);
}

TEST(FisherExact, RefusalsAndLimits) {
    struct Case {
        TarrayII t;
        int r, c;
        const char* error;
        bool warning;
    } cases[] = {
        {table({{1, -1}, {2, 3}}), 2, 2, "Exact: All elements of table must be positive.", false},
        {table({{0, 0}, {0, 0}}), 2, 2, "Exact: All elements of table are zero", false},
        {table({{1}, {2}, {3}}), 3, 1, "Exact: NCOL must be greater than 1", false},
        {table({{61, 20}, {20, 20}}), 2, 2, "Table too large for Fisher\u00b4s exact test", true},
        {TarrayII(8, TarrayI(10, 1)), 7, 9, "Table too large for Fisher\u00b4s exact test", true},
        // A single row: no second factor, refused with a text no box shows (no indexing past
        // it).
        {table({{1, 2, 3}}), 1, 3, "Exact: a single row has no second factor", false},
    };
    for (const Case& c : cases) {
        const fisher::FisherResult f = fisher::fexact(c.t, c.r, c.c);
        EXPECT_TRUE(std::isnan(f.p));
        EXPECT_EQ(f.error, QString::fromUtf8(c.error));
        EXPECT_EQ(f.warning, c.warning);
    }
    // 60 cells with a total of 120 is at the limit and still tested.
    TarrayII big(7, TarrayI(11, 2));
    const fisher::FisherResult f = fisher::fexact(big, 6, 10);
    EXPECT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_NEAR(f.p, 1.0, 1e-9);  // the all-equal table is the most probable one
}

TEST(FisherExact, StopsWhenAsked) {
    std::atomic<bool> stop{false};
    long long calls = 0;
    const Progress progress = [&](long long, long long) {
        if (++calls == 2) stop = true;
    };
    const fisher::FisherResult f =
        fisher::fexact(table({{2, 5, 3, 6, 4}, {7, 1, 4, 3, 5}, {3, 6, 2, 8, 4}, {5, 4, 9, 2, 3}}),
                       4, 5, progress, &stop);
    EXPECT_TRUE(f.timedOut);
    EXPECT_TRUE(f.warning);
    EXPECT_EQ(f.error, "Exact test timed out after 60 seconds");
    EXPECT_TRUE(std::isnan(f.p));
}

TEST(ChiSquareTable, AgreesWithR) {
    const contingency::ChiSquare c = contingency::cntab1(table(job), 4, 4);
    EXPECT_NEAR(c.chisq, 5.9655145888, 1e-8);
    EXPECT_EQ(c.df, 9);
    EXPECT_NEAR(c.p, 0.7433647251, 1e-8);
    EXPECT_NEAR(c.cramrv, 0.1439221745, 1e-8);
    EXPECT_NEAR(c.ccc, 0.2418785177, 1e-8);

    // An all-zero row: df counts only the non-empty rows (R on the table without it).
    const contingency::ChiSquare z =
        contingency::cntab1(table({{5, 0, 3}, {0, 0, 0}, {2, 4, 6}}), 3, 3);
    EXPECT_NEAR(z.chisq, 5.71428571429, 1e-7);
    EXPECT_EQ(z.df, 2);
    EXPECT_NEAR(z.p, 0.05743261927, 1e-7);

    // One column: df 0, p 1, V 0.
    const contingency::ChiSquare one = contingency::cntab1(table({{3}, {4}}), 2, 1);
    EXPECT_EQ(one.df, 0);
    EXPECT_EQ(one.p, 1.0);
    EXPECT_EQ(one.cramrv, 0.0);
}

TEST(ChiSquareTable, ResidualsAgreeWithR) {
    using contingency::Residual;
    const TarrayII t = table(job);
    const TarrayDD e = contingency::residuals(t, 4, 4, Residual::Expected);
    const TarrayDD raw = contingency::residuals(t, 4, 4, Residual::Raw);
    const TarrayDD st = contingency::residuals(t, 4, 4, Residual::Standardized);
    const TarrayDD adj = contingency::residuals(t, 4, 4, Residual::Adjusted);
    EXPECT_NEAR(e[1][1], 0.8333333333, 1e-9);
    EXPECT_NEAR(e[3][3], 14.78125, 1e-9);
    EXPECT_NEAR(raw[4][4], 11 - 7.875, 1e-9);
    EXPECT_NEAR(st[2][1], 1.1315047637, 1e-9);
    EXPECT_NEAR(st[4][2], -1.09334274208, 1e-9);
    EXPECT_NEAR(adj[2][1], 1.3164908537, 1e-9);
    EXPECT_NEAR(adj[4][4], 1.5936381458, 1e-9);
    // An empty row has no defined standardized residual.
    const TarrayDD z =
        contingency::residuals(table({{5, 0}, {0, 0}, {2, 4}}), 3, 2, Residual::Standardized);
    EXPECT_TRUE(std::isnan(z[2][1]));
}

TEST(ChiSquareTable, MonteCarloWithinErrorOfR) {
    // R: set.seed(1); chisq.test(Job, simulate.p.value = TRUE, B = 99999)$p.value = 0.77165.
    rtlRandSeed(7);
    const TarrayII t = table(job);
    const double chi = contingency::cntab1(t, 4, 4).chisq;
    const contingency::MonteCarlo mc = contingency::montecarl(t, 4, 4, chi, 9999);
    EXPECT_TRUE(mc.error.isEmpty());
    EXPECT_NEAR(mc.p, 0.77165, 4 * std::sqrt(0.77 * 0.23 / 9999));

    // An all-zero row is refused by the table drawer.
    const contingency::MonteCarlo zero =
        contingency::montecarl(table({{5, 0, 3}, {0, 0, 0}, {2, 4, 6}}), 3, 3, 1.0, 99);
    EXPECT_TRUE(std::isnan(zero.p));
    EXPECT_EQ(zero.error, "Error in Monte Carlo: zero row total");
    // One column: no p, without a message.
    const contingency::MonteCarlo one = contingency::montecarl(table({{3}, {4}}), 2, 1, 0, 99);
    EXPECT_TRUE(std::isnan(one.p));
    EXPECT_TRUE(one.error.isEmpty());
}

// Margins the table drawer refuses give no p (never -1 or another impossible value) and the
// reason the report writes; totals past the int range are refused as too large instead of
// overflowing into a "zero row total".
TEST(ChiSquareTable, MonteCarloRefusalsKeepThePUnknown) {
    const int top = std::numeric_limits<int>::max();
    const struct {
        std::vector<std::vector<int>> t;
        const char* error;
        const char* reason;
    } cases[] = {
        {{{7}}, "", "fewer than two rows or columns"},
        {{{3, 4}}, "", "fewer than two rows or columns"},
        {{{0, 0}, {2, 4}}, "Error in Monte Carlo: zero row total", "zero row total"},
        {{{0, 3}, {0, 4}}, "Error in Monte Carlo: zero column total", "zero column total"},
        {{{20000, 10001}, {1, 1}},
         "Error in Monte Carlo: total count > 30000",
         "total count > 30000"},
        {{{top, top}, {top, top}},
         "Error in Monte Carlo: total count > 30000",
         "total count > 30000"},
    };
    for (const auto& c : cases) {
        const int ni = int(c.t.size()), nj = int(c.t[0].size());
        const contingency::MonteCarlo mc = contingency::montecarl(table(c.t), ni, nj, 0, 99);
        EXPECT_TRUE(std::isnan(mc.p)) << c.reason;
        EXPECT_EQ(mc.error, c.error);
        EXPECT_EQ(mc.reason, c.reason);
    }
    // No replicate: the observed table alone, p = 1 whatever the margins.
    EXPECT_EQ(contingency::montecarl(table({{7}}), 1, 1, 0, 0).p, 1.0);
}

// Counts past the int range: 2 x 2 table (3e9, 1e9 / 1e9, 3e9) by hand: every expected count
// is 2e9, raw residuals +-1e9, standardized 1e9 / sqrt(2e9); chi-square
// N (ad - bc)^2 / (r1 r2 c1 c2) = 8e9 (8e18)^2 / (4e9)^4 = 2e9; Cramer's V = sqrt(2e9 / 8e9).
TEST(ChiSquareTable, CountsPastTheIntRange) {
    const TarrayDD t = {{}, {0, 3e9, 1e9}, {0, 1e9, 3e9}};
    const contingency::ChiSquare c = contingency::cntab1(t, 2, 2);
    EXPECT_NEAR(c.chisq, 2e9, 1e-6 * 2e9);
    EXPECT_EQ(c.df, 1);
    EXPECT_EQ(c.p, 0.0);
    EXPECT_NEAR(c.cramrv, 0.5, 1e-9);
    using contingency::Residual;
    const struct {
        Residual kind;
        double diagonal, offDiagonal;
    } kinds[] = {{Residual::Raw, 1e9, -1e9},
                 {Residual::Standardized, 1e9 / std::sqrt(2e9), -1e9 / std::sqrt(2e9)},
                 {Residual::Expected, 2e9, 2e9}};
    for (const auto& k : kinds) {
        const TarrayDD r = contingency::residuals(t, 2, 2, k.kind);
        EXPECT_NEAR(r[1][1], k.diagonal, 1e-9 * std::fabs(k.diagonal));
        EXPECT_NEAR(r[2][2], k.diagonal, 1e-9 * std::fabs(k.diagonal));
        EXPECT_NEAR(r[1][2], k.offDiagonal, 1e-9 * std::fabs(k.offDiagonal));
    }
}

TEST(ChiSquareExpected, ResidualsAgreeWithR) {
    // R: r <- chisq.test(c(10, 20, 30), p = c(12, 18, 30) / 60); r$residuals is
    // -0.5773502691896258 0.4714045207910317 0 and r$observed - r$expected is -2 2 0. A fourth
    // row with expected value 0 has no standardized residual.
    const TarrayDD t = {{}, {0, 10, 12}, {0, 20, 18}, {0, 30, 30}, {0, 5, 0}};
    using contingency::Residual;
    const TarrayD raw = contingency::expectedResiduals(t, 4, Residual::Raw);
    const TarrayD st = contingency::expectedResiduals(t, 4, Residual::Standardized);
    const double rawR[] = {-2, 2, 0, 5}, stR[] = {-0.5773502691896258, 0.4714045207910317, 0};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(raw[i], rawR[i - 1]) << i;
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(st[i], stR[i - 1], 1e-15) << i;
    EXPECT_TRUE(std::isnan(st[4]));
    // Only these two kinds exist for a sample against expected values.
    EXPECT_TRUE(contingency::hasExpectedResiduals(Residual::Raw));
    EXPECT_TRUE(contingency::hasExpectedResiduals(Residual::Standardized));
    EXPECT_FALSE(contingency::hasExpectedResiduals(Residual::Adjusted));
    EXPECT_FALSE(contingency::hasExpectedResiduals(Residual::Expected));
}

TEST(ChiSquareExpected, AgreesWithRAndBoundsItsDraws) {
    // R: chisq.test(c(30,20,25,25), p = rep(0.25, 4)): X-squared = 2, p = 0.5724067.
    const TarrayD o = {0, 30, 20, 25, 25}, e = {0, 25, 25, 25, 25};
    const contingency::GoodnessOfFit g = contingency::chiExpected(o, e, 4);
    EXPECT_NEAR(g.chisq, 2.0, 1e-12);
    EXPECT_EQ(g.df, 3);
    EXPECT_NEAR(g.p, 0.5724067, 1e-6);
    rtlRandSeed(3);
    const contingency::MonteCarlo mc = contingency::montecarl_exp(o, e, 4, 9999);
    // The multinomial p of the same statistic, R: chisq.test(..., simulate.p.value = TRUE,
    // B = 1e6) gives 0.5964 (the discrete distribution's p is above the asymptotic one).
    EXPECT_NEAR(mc.p, 0.5964, 4 * std::sqrt(0.25 / 9999));

    // Draws per replicate are bounded.
    const TarrayD bigO = {0, 20000, 20000}, bigE = {0, 20000, 20000};
    const contingency::MonteCarlo big = contingency::montecarl_exp(bigO, bigE, 2, 10);
    EXPECT_TRUE(std::isnan(big.p));
    EXPECT_EQ(big.error, "Error in Monte Carlo: total count > 30000");
}
