// The one-way MANOVA computation against R: summary(manova(...), test = "Wilks" / "Pillai") and
// the pairwise Hotelling's T-squared written out with the pooled covariance, on Anderson's iris
// measurements and on five flowers of each species (manova_reference.R beside this file).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/manovaCalc.h"
#include "analyses/multivariate/manovaReport.h"
#include "irisdata.h"

namespace manova {

namespace {

// The tolerance scales with the expected value, so that a p of 1E-112 is really compared; a fixed
// tolerance of 1E-8 would accept 0 in its place. An expected value of 0 would demand exact
// equality.
void expectRel(double actual, double expected, double rel = 1e-8) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << expected;
}

}  // namespace

// With N = 150, n = 4 and G = 3, Wilks' F has df1 = 4 * 2 = 8. Its a is 147 - 1.5 = 145.5 and b is
// sqrt(60 / 15) = 2, so df2 = 145.5 * 2 - 3 = 288. Pillai's df2 is s(N - G - n + s) = 2 * (150 - 3
// - 4 + 2) = 290.
TEST(ManovaCalc, IrisOverallTestsAndPairs) {
    const irisdata::Data d = irisdata::iris();
    const ManovaSetup s = setup(d.x, d.N, d.n, d.groups, d.G);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    EXPECT_FALSE(s.zeroEigenvalueSum);
    EXPECT_FALSE(s.singular);
    const Tests t = overall(s, 0);
    expectRel(t.wilks, 0.02343863065);
    expectRel(t.df1, 8);
    expectRel(t.df2, 288);
    expectRel(t.F, 199.1453435);
    expectRel(t.pW, 1.365005833e-112, 1e-6);
    expectRel(t.pillai, 1.191898825);
    expectRel(t.df2P, 290);
    expectRel(t.FP, 53.46648878);
    expectRel(t.pP, 9.742162719e-53, 1e-6);
    // V/s = 1.19 / 2 is about 0.6, below the limit of 1 at which Pillai's F is given up.
    EXPECT_FALSE(t.big);

    const pairwise::PairTable p = pairs(s, 0);
    // The indices are taken from both sides of the diagonal on purpose: a pair must read the same
    // in either order.
    expectRel(p.stat[2][1], 89.86418558);
    expectRel(p.stat[1][3], 179.3847125);
    expectRel(p.stat[3][2], 17.20106643);
    expectRel(p.p[2][1], 1.487718785e-64, 1e-6);
    expectRel(p.p[3][1], 2.274520836e-78, 1e-6);
    expectRel(p.p[2][3], 7.173032987e-34, 1e-6);
    // Three groups make three pairs, hence the factor 3.
    expectRel(p.bonfP[2][3], 3 * 7.173032987e-34, 1e-6);
    EXPECT_TRUE(p.seqbonf[1][2] && p.seqbonf[3][1] && p.seqbonf[2][3]);
}

TEST(ManovaCalc, SmallSampleAndTheReport) {
    // Two variables and five flowers of each species give N = 15: a = 12 - 0.5 = 11.5 and b = 2,
    // so Wilks' df2 = 23 - 1 = 22, and Pillai's is 2 * (15 - 3 - 2 + 2) = 24.
    const irisdata::Data d = irisdata::subset({1, 3});
    const ManovaSetup s = setup(d.x, d.N, d.n, d.groups, d.G);
    ASSERT_TRUE(s.error.isEmpty());
    const Tests t = overall(s, 0);
    expectRel(t.wilks, 0.007409852084);
    expectRel(t.df2, 22);
    expectRel(t.F, 58.39368262);
    expectRel(t.pW, 2.125382657e-11, 1e-6);
    expectRel(t.pillai, 1.284310441);
    expectRel(t.df2P, 24);
    expectRel(t.FP, 10.76704634);
    expectRel(t.pP, 3.838380638e-05, 1e-6);
    const pairwise::PairTable p = pairs(s, 0);
    expectRel(p.stat[2][1], 199.6642676);
    expectRel(p.p[3][1], 3.352213807e-08, 1e-6);
    expectRel(p.p[3][2], 6.419672532e-05, 1e-6);
    // The Bonferroni factor K = 3 is applied uncapped.
    expectRel(p.bonfP[3][2], 3 * 6.419672532e-05, 1e-6);

    // The report is built from the overall tests alone. The checks include the markup, so a change
    // of tag, column position or number of digits fails here.
    const QString r = manovaReport(t);
    EXPECT_TRUE(
        r.startsWith(QString::fromUtf8("<b>Wilks\u00b4 lambda:</b><ind x=\"100\">0.00741"
                                       "<ind x=\"200\"><b>Pillai trace:</b><ind "
                                       "x=\"300\">1.284<br>")))
        << r.toStdString();
    EXPECT_TRUE(r.contains("<b><i>F</i>:</b><ind x=\"100\">58.39")) << r.toStdString();
    EXPECT_TRUE(r.contains("<b><i>p</i>(same):</b><ind x=\"100\">2.125E-11")) << r.toStdString();
}

TEST(ManovaCalc, ConstraintsLowerTheDegreesOfFreedom) {
    // Constraint count n - 1 = 1: p = 1 variable, so with three groups s = 1.
    const irisdata::Data d = irisdata::subset({1, 3});
    const ManovaSetup s = setup(d.x, d.N, d.n, d.groups, d.G);
    // The constraint lowers the variable count in the degrees of freedom, while the trace still
    // comes from both variables. That is how V = 1.28 can exceed s = 1, where F has no usable
    // value and the result is flagged big with p = 0.
    const Tests t = overall(s, 1);
    // p = 1, G = 3, N = 15: a = 12 - 0 = 12; q = 4 + 1 - 5 = 0 so b = 1; c2 = 0; df2 = 12.
    EXPECT_DOUBLE_EQ(t.df1, 2);
    EXPECT_DOUBLE_EQ(t.df2, 12);
    EXPECT_DOUBLE_EQ(t.df1P, 2);
    EXPECT_DOUBLE_EQ(t.df2P, 1 * (15 - 3 - 1 + 1));
    EXPECT_TRUE(t.big);  // V = 1.28 over s = 1
    EXPECT_EQ(t.pP, 0);
}

TEST(ManovaCalc, EqualMeansFailAndTooSmallPairs) {
    // Two groups with identical means: B = 0, "MANOVA failed", Wilks' F "error", Pillai F 0, p 1.
    TarrayDD x = newMatrix(6, 2);
    // Both groups have the column sums 6 and 8, so their means agree exactly although the rows
    // differ.
    const double v[6][2] = {{1, 2}, {3, 1}, {2, 5}, {3, 2}, {1, 1}, {2, 5}};
    for (int r = 1; r <= 6; ++r)
        for (int j = 1; j <= 2; ++j) x[r][j] = v[r - 1][j - 1];
    // Rows and groups count from 1; the leading 0 only fills slot 0.
    const TarrayI g{0, 1, 1, 1, 2, 2, 2};
    const ManovaSetup s = setup(x, 6, 2, g, 2);
    ASSERT_TRUE(s.error.isEmpty());
    // Equal means are no setup error: the flag is raised, and overall() still returns values that
    // the report can show.
    EXPECT_TRUE(s.zeroEigenvalueSum);
    const Tests t = overall(s, 0);
    EXPECT_EQ(t.wilks, 1);
    EXPECT_TRUE(t.wilksError);
    EXPECT_EQ(t.pillai, 0);
    EXPECT_EQ(t.FP, 0);
    EXPECT_NEAR(t.pP, 1, 1e-12);
    EXPECT_TRUE(manovaReport(t).contains("<ind x=\"100\">error<ind x=\"200\">"));

    // Three groups of two rows and three variables: every pair has 4 <= n + 1 rows, no test.
    TarrayDD y = newMatrix(6, 3);
    const double w[6][3] = {{1, 2, 3}, {2, 2, 1}, {5, 4, 4}, {6, 3, 5}, {9, 9, 7}, {8, 7, 9}};
    for (int r = 1; r <= 6; ++r)
        for (int j = 1; j <= 3; ++j) y[r][j] = w[r - 1][j - 1];
    // Setup accepts this table, since six rows exceed three variables and each group has two rows.
    // The shortage shows up only pair by pair.
    const ManovaSetup s3 = setup(y, 6, 3, TarrayI{0, 1, 1, 2, 2, 3, 3}, 3);
    ASSERT_TRUE(s3.error.isEmpty());
    const pairwise::PairTable p = pairs(s3, 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (i != j) {
                // NaN marks a pair without a test. It equals nothing, itself included, so it has
                // to be checked with isnan.
                EXPECT_TRUE(std::isnan(p.p[i][j]));
                EXPECT_FALSE(p.seqbonf[i][j]);
            }
}

TEST(ManovaCalc, SingularPooledCovarianceGivesNoPairs) {
    // The second variable is twice the first: W is singular and no pair is tested.
    TarrayDD x = newMatrix(6, 2);
    const double v[6] = {1, 2, 4, 5, 7, 9};
    for (int r = 1; r <= 6; ++r) {
        x[r][1] = v[r - 1];
        x[r][2] = 2 * v[r - 1];
    }
    const ManovaSetup s = setup(x, 6, 2, TarrayI{0, 1, 1, 1, 2, 2, 2}, 2);
    ASSERT_TRUE(s.error.isEmpty());
    // Singularity is a flag beside an empty error, so callers must look at both. Here pairs()
    // answers with NaN instead of a p.
    EXPECT_TRUE(s.singular);
    EXPECT_TRUE(std::isnan(pairs(s, 0).p[2][1]));
}

TEST(ManovaCalc, RefusedSelections) {
    struct Case {
        int N, n, G;
        std::vector<int> groups;
        bool missingCell;
        const char* error;
    };
    // The order of the checks matters: the first case also has a group of one row, yet the message
    // about the table's size must win.
    const Case cases[] = {
        {3, 2, 2, {1, 1, 2}, false, "Must have at least 4 rows and 2 columns"},
        {5, 1, 2, {1, 1, 2, 2, 2}, false, "Must have at least 4 rows and 2 columns"},
        {4, 4, 2, {1, 1, 2, 2}, false, "Need more cases than variables"},
        {5, 2, 1, {1, 1, 1, 1, 1}, false, "Must have at least two groups"},
        {5, 2, 2, {1, 1, missinggroup, 2, 2}, false, "Group column can not contain unknown values"},
        {5, 2, 2, {1, 1, 1, 1, 2}, false, "Each group must have more than one row"},
        {5, 2, 2, {1, 1, 1, 2, 2}, true, "Missing values not supported"},
    };
    for (const Case& c : cases) {
        TarrayDD x = newMatrix(c.N, c.n);
        for (int r = 1; r <= c.N; ++r)
            for (int j = 1; j <= c.n; ++j) x[r][j] = r * r + j;
        if (c.missingCell) x[2][1] = missing;
        // Starts with one filler element, so that the groups appended after it count from 1 like
        // the rows of x.
        TarrayI g(1, 0);
        g.insert(g.end(), c.groups.begin(), c.groups.end());
        const ManovaSetup s = setup(x, c.N, c.n, g, c.G);
        EXPECT_FALSE(s.error.isEmpty());
        EXPECT_EQ(s.error, c.error);
    }
}

}  // namespace manova
