// The computations of the repeated-measures window: the ANOVA with its error stratum, Friedman's
// test with its exact table, and the pairwise Wilcoxon signed-rank tests. Reference values from
// R 4.2: tests/analyses/univariate/onewayrepmeas_reference.R (aov with Error(subj/treat),
// friedman.test, brute-force sign patterns and brute-force Friedman distributions).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/friedmanTables.h"
#include "analyses/univariate/onewayRepmeasCalc.h"
#include "analyses/univariate/onewayRepmeasReport.h"
#include "support/reportvalues.h"
#include "support/testkit.h"

namespace onewayrepmeas {

namespace {

// Hollander & Wolfe (1973, p. 140): times of 22 players rounding first base by three methods.
const double roundingTimes[22][3] = {
    {5.40, 5.50, 5.55}, {5.85, 5.70, 5.75}, {5.20, 5.60, 5.50}, {5.55, 5.50, 5.40},
    {5.90, 5.85, 5.70}, {5.45, 5.55, 5.60}, {5.40, 5.40, 5.35}, {5.45, 5.50, 5.35},
    {5.25, 5.15, 5.00}, {5.85, 5.80, 5.70}, {5.25, 5.20, 5.10}, {5.65, 5.55, 5.45},
    {5.60, 5.35, 5.45}, {5.05, 5.00, 4.95}, {5.50, 5.50, 5.40}, {5.45, 5.55, 5.50},
    {5.55, 5.55, 5.35}, {5.45, 5.50, 5.55}, {5.50, 5.45, 5.25}, {5.65, 5.60, 5.40},
    {5.70, 5.65, 5.55}, {6.30, 6.30, 6.25}};

TarrayDD rows(int n) {
    TarrayDD x = newMatrix(n, 3);
    for (int s = 1; s <= n; ++s)
        for (int j = 1; j <= 3; ++j) x[s][j] = roundingTimes[s - 1][j - 1];
    return x;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << "expected " << expected;
}

}  // namespace

TEST(RepeatedMeasuresAnova, MatchesAovWithSubjectStrata) {
    struct Case {
        int n;
        double SSB, SSerr, SSsubj, F, p;
    } cases[] = {{22, 0.0937121212121212, 0.312954545454546, 4.21863636363636, 6.28830791575888,
                  0.00408410072219738},
                 {7, 0.00928571428571431, 0.147380952380952, 0.504761904761905, 0.378029079159937,
                  0.693088243885736}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const RepmeasResult r = repmeasanova(rows(c.n), c.n, 3);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.dfb, 2);
        EXPECT_EQ(r.dfw, 3 * c.n - 3);
        EXPECT_EQ(r.dfsubj, c.n - 1);
        EXPECT_EQ(r.dferr, 2 * (c.n - 1));
        expectRel(r.SSB, c.SSB, 1e-9);
        expectRel(r.SSerr, c.SSerr, 1e-9);
        expectRel(r.SSsubj, c.SSsubj, 1e-9);
        expectRel(r.SSW, c.SSerr + c.SSsubj, 1e-9);
        expectRel(r.F, c.F, 1e-9);
        expectRel(r.p, c.p, 1e-7);
        // Tukey's Q uses the error mean square and the n subjects.
        const double mse = c.SSerr / (2 * (c.n - 1));
        double m1 = 0, m2 = 0;
        for (int s = 0; s < c.n; ++s) {
            m1 += roundingTimes[s][0] / c.n;
            m2 += roundingTimes[s][1] / c.n;
        }
        expectRel(r.tukey.q[1][2], std::fabs(m1 - m2) / std::sqrt(mse / c.n), 1e-9);
    }
}

TEST(RepeatedMeasuresAnova, ColumnWithoutVarianceAndPerfectlyAdditiveData) {
    TarrayDD x = newMatrix(3, 2);
    const double v[3][2] = {{1, 4}, {1, 5}, {1, 7}};
    for (int s = 1; s <= 3; ++s)
        for (int j = 1; j <= 2; ++j) x[s][j] = v[s - 1][j - 1];
    const RepmeasResult r = repmeasanova(x, 3, 2);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.error, "Column contains all equal values (no variance)");
    EXPECT_EQ(anovaReport(r), "");

    // Column 2 = column 1 + 3 in every row: no error variance, so no F.
    const double a[3][2] = {{1, 4}, {2, 5}, {4, 7}};
    for (int s = 1; s <= 3; ++s)
        for (int j = 1; j <= 2; ++j) x[s][j] = a[s - 1][j - 1];
    const RepmeasResult e = repmeasanova(x, 3, 2);
    ASSERT_TRUE(e.error.isEmpty());
    EXPECT_TRUE(std::isnan(e.F));
    EXPECT_TRUE(std::isnan(e.tukey.p[1][2]));
    const testkit::ReportValues values(anovaReport(e));
    EXPECT_EQ(values.text("Between groups", 0), "13.5");
}

TEST(Friedman, MatchesFriedmanTest) {
    struct Case {
        int n;
        double chi2, chi2t, chi2cc, pAsymptotic;
    } cases[] = {{22, 10.6363636363636, 11.1428571428571, 11.0723613156603, 0.00394155226319457},
                 {7, 0.214285714285714, 0.222222222222222, 0.0725925925925926, 0.964354516476331}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const FriedmanResult f = friedman(rows(c.n), c.n, 3);
        expectRel(f.chi2, c.chi2, 1e-12);
        expectRel(f.chi2t, c.chi2t, 1e-12);
        EXPECT_GT(f.chi2t, f.chi2);  // tied rows lower C below 1
        expectRel(f.chi2cc, c.chi2cc, 1e-12);
        expectRel(f.pAsymptotic, c.pAsymptotic, 1e-7);
    }
    // Seven rows and three columns have a table: the exact p is interpolated at chi2t.
    const FriedmanResult small = friedman(rows(7), 7, 3);
    EXPECT_TRUE(small.exactTable);
    EXPECT_NEAR(small.pExact, 0.971993598535408, 1e-10);  // R's statistics rounded to 1e-10
    EXPECT_FALSE(friedman(rows(22), 22, 3).exactTable);
    EXPECT_FALSE(friedmanReport(friedman(rows(22), 22, 3)).contains("exact"));
    const testkit::ReportValues v(friedmanReport(small));
    EXPECT_EQ(v.text("chi2"), "0.21429");
    EXPECT_EQ(v.text("Degrees of freedom"), "2");
    EXPECT_EQ(v.text("p (same), exact"), "0.97199");
}

// The tables against brute-force enumeration in R; the lists hold every value of the statistic.
TEST(Friedman, ExactTables) {
    EXPECT_NEAR(friedmanExactP(4, 3, 2.2), 0.607638888888889, 1e-12);
    EXPECT_NEAR(friedmanExactP(4, 3, 5.0), 0.206597222222222, 1e-12);
    EXPECT_NEAR(friedmanExactP(4, 3, 3.0), 0.485243055555556, 1e-12);  // between 2.6 and 3.4
    EXPECT_NEAR(friedmanExactP(4, 3, 9.5), 1.0 / 576, 1e-15);          // beyond the last value
    EXPECT_NEAR(friedmanExactP(3, 3, 6.0), 6.0 / 216, 1e-15);
    EXPECT_NEAR(friedmanExactP(3, 9, 18.0), 6.0 / 10077696, 1e-18);
    EXPECT_TRUE(std::isnan(friedmanExactP(5, 3, 2.0)));
    EXPECT_TRUE(std::isnan(friedmanExactP(3, 10, 2.0)));
    const int sizes[2][7] = {{6, 9, 12, 16, 20, 24, 29}, {18, 36, 46, 78, 86}};
    for (const friedmantables::Table& t : friedmantables::tables()) {
        EXPECT_EQ(t.size, sizes[t.k - 3][t.n - 3]) << t.k << " " << t.n;
        EXPECT_EQ(t.values[0].s4, 0);
        EXPECT_EQ(t.values[0].tail, t.total);
        // Where 0 is not attained (k = 4, n odd) the smallest value also has p = 1.
        for (int i = 2; i < t.size; ++i) EXPECT_LT(t.values[i].tail, t.values[i - 1].tail);
    }
}

TEST(Friedman, PairwiseWilcoxon) {
    // The 22 players: the first pair has 18 non-zero differences (exact), the others 22.
    const FriedmanResult f = friedman(rows(22), 22, 3);
    // Differences equal in decimal arithmetic (|5.50 - 5.40| and |5.55 - 5.45|) are tied.
    EXPECT_EQ(f.wilcoxon.stat[2][1], 103.0);
    EXPECT_NEAR(f.wilcoxon.p[2][1], 0.449249267578125, 1e-12);
    EXPECT_NEAR(f.wilcoxon.p[3][1], 0.0179075374507049, 1e-6);
    EXPECT_NEAR(f.wilcoxon.p[1][3], 0.0179075374507049, 1e-6);
    EXPECT_NEAR(f.wilcoxon.p[3][2], 0.00161336866279846, 1e-6);
    EXPECT_NEAR(f.wilcoxon.bonfP[3][1], 3 * 0.0179075374507049, 3e-6);
    // Holm: 0.0016 < 0.05/3, 0.018 < 0.05/2, 0.45 is not below 0.05.
    EXPECT_TRUE(f.wilcoxon.seqbonf[3][2]);
    EXPECT_TRUE(f.wilcoxon.seqbonf[1][3]);
    EXPECT_FALSE(f.wilcoxon.seqbonf[2][1]);

    // 19 non-zero differences are enumerated, 20 use the normal approximation.
    for (const int m : {19, 20}) {
        TarrayDD x = newMatrix(20, 2);
        for (int i = 1; i <= 20; ++i) {
            x[i][1] = i;
            x[i][2] = i + (i == 20 ? (m == 20 ? 2.0 : 0.0) : (i % 3 == 0 ? -0.1 : 0.1) * i);
        }
        const FriedmanResult g = friedman(x, 20, 2);
        EXPECT_NEAR(g.wilcoxon.p[2][1], m == 19 ? 0.210117340087891 : 0.116887637809533, 1e-6) << m;
    }
    // Two equal columns have no differences.
    TarrayDD same = newMatrix(3, 2);
    for (int i = 1; i <= 3; ++i) same[i][1] = same[i][2] = i;
    const FriedmanResult e = friedman(same, 3, 2);
    EXPECT_EQ(e.wilcoxon.p[2][1], 1.0);
    EXPECT_EQ(e.wilcoxon.stat[2][1], 0.0);
    // Every row tied: no tie-corrected statistic.
    EXPECT_TRUE(std::isnan(e.chi2t));
    EXPECT_TRUE(friedmanReport(e).contains("tie corrected:</b><ind x=\"200\">?<br>"));
}

TEST(Friedman, PairwiseWilcoxonTiesDifferencesEqualInDecimal) {
    // R's USJudgeRatings, judges 1-20, CONT and INTG: absolute differences equal in decimal
    // arithmetic share their mid-rank although rounding makes them differ (19 non-zero
    // differences, exact p). Reference: twosamplepaired_calc_test.cpp's test of the same pairs.
    const double cont[] = {5.7, 6.8, 7.2, 6.8, 7.3, 6.2, 10.6, 7,   7.3, 8.2,
                           7,   6.5, 6.7, 7,   6.5, 7.3, 8,    7.7, 8.3, 9.6};
    const double intg[] = {7.9, 8.9, 8.1, 8.8, 6.4, 8.8, 9,   5.9, 8.9, 7.9,
                           8,   8,   8.6, 7.5, 8.1, 8,   7.6, 7.7, 8.2, 6.9};
    TarrayDD x = newMatrix(20, 2);
    for (int i = 1; i <= 20; ++i) {
        x[i][1] = cont[i - 1];
        x[i][2] = intg[i - 1];
    }
    const FriedmanResult f = friedman(x, 20, 2);
    EXPECT_EQ(f.wilcoxon.stat[2][1], 137.5);
    EXPECT_DOUBLE_EQ(f.wilcoxon.p[2][1], 46772.0 / 524288.0);
}

}  // namespace onewayrepmeas
