// The computations of the several-sample window: one-way ANOVA, Levene's, Welch's and Tukey's
// tests, the residuals' Shapiro-Wilk test, Kruskal-Wallis with the pairwise Mann-Whitney table.
// Reference values from R 4.2: tests/analyses/univariate/anova_reference.R prints every number
// used here (aov, oneway.test, Levene by hand, TukeyHSD, kruskal.test, wilcox.test).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/anovaReport.h"
#include "support/numkit.h"
#include "support/reportvalues.h"
#include "support/testkit.h"

namespace anova {

namespace {

using numkit::vec;

// R's PlantGrowth: dried plant weights under a control and two treatments.
const TarrayD ctrl = vec({4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14});
const TarrayD trt1 = vec({4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69});
const TarrayD trt2 = vec({6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26});
// trt2 without its first three values: sizes 10, 10, 7.
const TarrayD trt2short = vec({5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26});
// R's InsectSprays, sprays C, D and E: insect counts with many ties.
const TarrayD sprayC = vec({0, 1, 7, 2, 3, 1, 2, 1, 3, 0, 1, 4});
const TarrayD sprayD = vec({3, 5, 12, 6, 4, 3, 5, 5, 5, 5, 2, 4});
const TarrayD sprayE = vec({3, 5, 3, 5, 3, 6, 1, 1, 3, 2, 6, 4});

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << "expected " << expected;
}

}  // namespace

TEST(OnewayAnova, MatchesAovWelchAndLevene) {
    struct Case {
        const char* name;
        Samples samples;
        double SSB, SSW, F, p, omega2, levMeansP, levMediansP, welchF, welchDf, welchP;
    } cases[] = {
        {"PlantGrowth",
         {ctrl, trt1, trt2},
         3.76634,
         10.49209,
         4.84608786238014,
         0.0159099583256229,
         0.204078845989971,
         0.306194922991448,
         0.341226624125474,
         5.18097240811319,
         17.1284186166441,
         0.01739282149017},
        {"unbalanced",
         {ctrl, trt1, trt2short},
         2.70395740740741,
         9.69044999999999,
         3.34839856651538,
         0.05216967504908,
         0.148178918939929,
         0.284592381490184,
         0.305931573932064,
         4.12433896384757,
         15.8758280898231,
         0.0360999044312651},
        {"InsectSprays",
         {sprayC, sprayD, sprayE},
         48.1666666666667,
         144.833333333333,
         5.4873417721519,
         0.00876264225426873,
         0.199549676329862,
         0.998927056172058,
         0.98895408741771,
         4.71244733153499,
         21.5634423353773,
         0.0200489958437425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OnewayResult r = oneway(c.samples);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.dfb, 2);
        expectRel(r.SSB, c.SSB, 1e-12);
        expectRel(r.SSW, c.SSW, 1e-12);
        expectRel(r.F, c.F, 1e-12);
        expectRel(r.p, c.p, 1e-7);
        expectRel(r.omega2, c.omega2, 1e-12);
        expectRel(r.leveneMeans.p, c.levMeansP, 1e-7);
        expectRel(r.leveneMedians.p, c.levMediansP, 1e-7);
        expectRel(r.welchF, c.welchF, 1e-12);
        expectRel(r.welchDf, c.welchDf, 1e-12);
        expectRel(r.welchP, c.welchP, 1e-7);
    }
}

// TukeyHSD(aov(weight ~ group, PlantGrowth)) on the balanced design, where the one harmonic-mean
// n is every pair's n. The studentized range probability (AS 190) is good to about 1e-4 and is
// being refined; the tolerance on p allows for it.
TEST(OnewayAnova, TukeyMatchesTukeyHSDOnABalancedDesign) {
    const OnewayResult r = oneway({ctrl, trt1, trt2});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_DOUBLE_EQ(r.nh, 10.0);
    const double q[4][4] = {
        {}, {0, 0, 1.88202239968845, 2.50598130848004}, {0, 0, 0, 4.38800370816849}};
    const double p[4][4] = {
        {}, {0, 0, 0.390871144202125, 0.197995991299708}, {0, 0, 0, 0.0120064239794527}};
    for (int i = 1; i <= 3; ++i)
        for (int j = i + 1; j <= 3; ++j) {
            expectRel(r.tukey.q[i][j], q[i][j], 1e-12);
            EXPECT_EQ(r.tukey.q[j][i], r.tukey.q[i][j]);
            EXPECT_NEAR(r.tukey.p[i][j], p[i][j], 5e-4);
        }
}

TEST(OnewayAnova, UnequalSizesShareTheHarmonicMeanSize) {
    const OnewayResult r = oneway({ctrl, trt1, trt2short});
    ASSERT_TRUE(r.error.isEmpty());
    const double nh = 3.0 / (0.1 + 0.1 + 1.0 / 7.0);
    EXPECT_DOUBLE_EQ(r.nh, nh);
    // The same scale for every pair: Q ratios equal the ratios of the mean differences.
    const double d12 = std::fabs(r.means[1] - r.means[2]), d13 = std::fabs(r.means[1] - r.means[3]);
    EXPECT_NEAR(r.tukey.q[1][2] / r.tukey.q[1][3], d12 / d13, 1e-12);
    expectRel(r.tukey.q[1][2], d12 / std::sqrt(r.MSW / nh), 1e-12);
}

TEST(OnewayAnova, ResidualsAndShapiroWilk) {
    const OnewayResult r = oneway({ctrl, trt1, trt2});
    const TarrayD e = residuals(r);
    ASSERT_EQ(e.size(), 31u);
    EXPECT_NEAR(e[1], 4.17 - 5.032, 1e-12);   // first control value minus the control mean
    EXPECT_NEAR(e[30], 5.26 - 5.526, 1e-12);  // last of trt2
    // shapiro.test(residuals(aov(weight ~ group, PlantGrowth)))
    const ShapiroResult s = shapiro(e);
    EXPECT_NEAR(s.W, 0.966068118874185, 1e-6);
    EXPECT_NEAR(s.p, 0.43789859550621, 1e-4);
}

TEST(OnewayAnova, RefusesTooSmallOrConstantSamples) {
    struct Case {
        Samples samples;
        const char* error;
    } cases[] = {
        {{ctrl, vec({3.0})}, "More than one value must be given in each column"},
        {{ctrl, vec({})}, "More than one value must be given in each column"},
        {{vec({2, 2, 2}), ctrl}, "Column contains all equal values (no variance)"},
    };
    for (const Case& c : cases) {
        const OnewayResult r = oneway(c.samples);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(onewayReport(r), "ANOVA failed");
    }
}

TEST(OnewayAnova, NegativeOmegaSquaredIsZeroAndLeveneWithoutSpreadIsNA) {
    // Equal means: SSB = 0 < MSW, so the estimate is negative. Every deviation from the
    // sample's mean is 1: the deviations have no within spread.
    const OnewayResult r = oneway({vec({1, 3, 1, 3}), vec({0, 2, 0, 2, 4, 2, 0, 4})});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.omega2, 0.0);
    const OnewayResult s = oneway({vec({1, 3}), vec({5, 7})});
    ASSERT_TRUE(s.error.isEmpty());
    EXPECT_TRUE(std::isnan(s.leveneMeans.p));
    EXPECT_TRUE(
        onewayReport(s).contains("from means<ind x=\"350\"><i>p</i> (same):</b>"
                                 "<ind x=\"450\">N/A<br>"));
}

TEST(OnewayAnova, DataNearTheEndsOfTheRange) {
    // PlantGrowth times 1E-300 or 1E300: the sums of squares lie beyond the double range, so
    // they are undefined ("?"), never 0 or 1. The F test, omega squared, Welch's test, Tukey's
    // table, the ranks and the residuals' W (its value on the plain data, R's shapiro.test) do
    // not depend on the scale (magnitude_anova_test.cpp checks them against R).
    const OnewayResult plain = oneway({ctrl, trt1, trt2});
    for (const double factor : {1e-300, 1e300}) {
        SCOPED_TRACE(factor);
        Samples samples = {ctrl, trt1, trt2};
        for (TarrayD& x : samples)
            for (std::size_t j = 1; j < x.size(); ++j) x[j] *= factor;
        const OnewayResult r = oneway(samples);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        for (double v : {r.SSB, r.SSW, r.MSB, r.MSW}) EXPECT_TRUE(std::isnan(v)) << v;
        expectRel(r.F, plain.F, 1e-12);
        expectRel(r.omega2, plain.omega2, 1e-12);
        expectRel(r.welchF, plain.welchF, 1e-12);
        expectRel(r.tukey.q[1][2], plain.tukey.q[1][2], 1e-12);
        const testkit::ReportValues v(onewayReport(r));
        EXPECT_EQ(v.text("omega2"), testkit::ReportValues(onewayReport(plain)).text("omega2"));
        const ShapiroResult s = shapiro(residuals(r));
        EXPECT_NEAR(s.W, 0.966068118874185, 1e-6);
        EXPECT_NEAR(s.p, 0.43789859550621, 1e-4);
        EXPECT_NEAR(kruskal(samples).Hc, kruskal({ctrl, trt1, trt2}).Hc, 1e-12);
    }
}

TEST(Kruskal, MatchesKruskalTestAndWilcoxTest) {
    struct Case {
        const char* name;
        Samples samples;
        double H, Hc, p;
        double U[3], mwP[3];  // pairs (1,2), (1,3), (2,3)
        int flagged;          // the one pair flagged by Holm's procedure
    } cases[] = {
        {"PlantGrowth",
         {ctrl, trt1, trt2},
         7.98645161290324,
         7.98822874944372,
         0.018423755731472,
         {32.5, 25, 16},
         {0.198595758633215, 0.0640221012830269, 0.0113296966844747},
         2},
        {"InsectSprays",
         {sprayC, sprayD, sprayE},
         9.84271771771772,
         10.102763099956,
         0.00640048474564333,
         {20, 38.5, 48.5},
         {0.00265108155998616, 0.0525734598923918, 0.174445088591417},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KruskalResult r = kruskal(c.samples);
        expectRel(r.H, c.H, 1e-12);
        expectRel(r.Hc, c.Hc, 1e-12);
        EXPECT_GT(r.Hc, r.H);
        expectRel(r.p, c.p, 1e-7);
        const int pairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
        for (int q = 0; q < 3; ++q) {
            const int i = pairs[q][0], j = pairs[q][1];
            EXPECT_EQ(r.mannwhitney.stat[i][j], c.U[q]);
            EXPECT_EQ(r.mannwhitney.stat[j][i], c.U[q]);
            EXPECT_NEAR(r.mannwhitney.p[i][j], c.mwP[q], 1e-6);
            EXPECT_NEAR(r.mannwhitney.bonfP[i][j], std::min(1.0, 3 * c.mwP[q]), 3e-6);
            // Holm: the smallest p is below 0.05/3, the next one not below 0.05/2.
            EXPECT_EQ(r.mannwhitney.seqbonf[j][i], q == c.flagged);
        }
    }
}

TEST(Kruskal, ReportVerdictFollowsTheCorrectedP) {
    const KruskalResult r = kruskal({ctrl, trt1, trt2});
    const QString text = kruskalReport(r);
    const testkit::ReportValues v(text);
    EXPECT_EQ(v.text("H (chi2)"), "7.986");
    EXPECT_EQ(v.text("Hc (tie corrected)"), "7.988");
    EXPECT_EQ(v.text("p (same)"), "0.01842");
    EXPECT_TRUE(text.endsWith("There is a significant difference between sample medians<br>"));
    const KruskalResult same = kruskal({vec({2, 2, 2}), vec({2, 2})});
    EXPECT_TRUE(std::isnan(same.Hc));
    EXPECT_EQ(same.p, 1.0);
    EXPECT_TRUE(
        kruskalReport(same).endsWith("There is no significant difference between "
                                     "sample medians<br>"));
}

// Both rank sums equal their expectation 13 * 27/2 = 175.5 (the tied 25s take rank 25.5 each):
// H = 0 by hand and in kruskal.test, not the residue of 12/(N(N + 1)) sum R^2/n - 3(N + 1).
TEST(Kruskal, EqualMeanRanksGiveZero) {
    const KruskalResult r = kruskal({vec({1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25}),
                                     vec({2, 3, 6, 7, 10, 11, 14, 15, 18, 19, 22, 23, 25})});
    EXPECT_EQ(r.H, 0.0);
    EXPECT_EQ(r.Hc, 0.0);
    EXPECT_EQ(r.p, 1.0);
}

TEST(PairTable, SequentialBonferroniIsHolmsStepDown) {
    // Holm with four samples (six pairs): 0.001 < 0.05/6, 0.009 < 0.05/5, 0.0124 < 0.05/4,
    // 0.02 is not below 0.05/3; stops there although 0.021 < 0.05/2 would pass.
    pairwise::PairTable t = pairwise::newPairTable(4);
    const double p[5][5] = {{}, {}, {0, 0.02}, {0, 0.009, 0.3}, {0, 0.001, 0.0124, 0.021}};
    for (int i = 2; i <= 4; ++i)
        for (int j = 1; j < i; ++j) pairwise::setPair(t, i, j, p[i][j], 0);
    pairwise::seqbonferroni(t);
    for (int i = 2; i <= 4; ++i)
        for (int j = 1; j < i; ++j) {
            const bool flagged = p[i][j] <= 0.0124;
            EXPECT_EQ(t.seqbonf[i][j], flagged) << i << "," << j;
            EXPECT_EQ(t.seqbonf[j][i], flagged);
        }
    EXPECT_DOUBLE_EQ(t.bonfP[2][1], 0.12);
    EXPECT_EQ(t.bonfP[3][2], 1.0);
}

}  // namespace anova
