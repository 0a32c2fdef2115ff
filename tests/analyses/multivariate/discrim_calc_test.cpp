// The discriminant analysis against R's MASS::lda with equal priors on Anderson's iris
// measurements (equal group sizes, so the scores are centred alike): eigenvalue proportions,
// scores up to the sign of each axis, loadings, and the resubstitution and leave-one-out
// classifications (discrim_reference.R beside this file).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/discrimCalc.h"
#include "irisdata.h"

namespace discrim {

namespace {

// Column k of a result equals the reference up to one sign for the whole axis.
void expectAxis(const TarrayDD& m, int k, const std::vector<std::pair<int, double>>& expected) {
    const double sign = (m[expected[0].first][k] < 0) == (expected[0].second < 0) ? 1 : -1;
    for (const auto& [row, value] : expected)
        EXPECT_NEAR(sign * m[row][k], value, 1e-7 * std::max(1.0, std::abs(value))) << row;
}

}  // namespace

TEST(DiscrimCalc, IrisAgainstLda) {
    irisdata::Data d = irisdata::iris();
    const CvaResult r = cva(d.x, d.N, d.n, d.groups, d.G);
    EXPECT_EQ(r.errtype, 0);
    ASSERT_EQ(r.K, 2);
    EXPECT_NEAR(r.eig[1], 32.1919292, 1e-6);
    EXPECT_NEAR(r.eig[2], 0.2853910426, 1e-8);
    EXPECT_NEAR(r.percent[1], 99.1212605, 1e-6);
    EXPECT_NEAR(r.percent[2], 0.8787395035, 1e-8);
    expectAxis(r.scores, 1, {{1, 8.061799783}, {51, -1.459275451}, {150, -4.683154257}});
    expectAxis(r.scores, 2, {{1, -0.3004206214}, {51, -0.02854376433}, {150, -0.3320338108}});
    expectAxis(r.CV, 1,
               {{1, 0.8293776423}, {2, 1.5344730677}, {3, -2.2012116556}, {4, -2.8104603088}});
    expectAxis(
        r.loadings, 2,
        {{1, -0.16000259158}, {2, -0.29338181348}, {3, -0.07216768613}, {4, -0.15087660562}});
    // Rows 71 and 84 (versicolor) go to virginica, row 134 (virginica) to versicolor, both with
    // and without the row itself.
    for (int i = 1; i <= d.N; ++i) {
        const int expected = i == 71 || i == 84 ? 3 : i == 134 ? 2 : d.groups[i];
        EXPECT_EQ(r.classified[i], expected) << i;
        EXPECT_EQ(r.jackknifed[i], expected) << i;
    }
    const TarrayII c = confusion(r, d.groups, r.jackknifed);
    EXPECT_EQ(c[1][1], 50);
    EXPECT_EQ(c[2][3], 2);
    EXPECT_EQ(c[3][2], 1);
}

TEST(DiscrimCalc, TwoGroupsOneAxis) {
    const irisdata::Data all = irisdata::iris();
    irisdata::Data d;
    d.N = 100;
    d.G = 2;
    d.x = newMatrix(100, 4);
    d.groups.assign(101, 0);
    for (int i = 1; i <= 100; ++i) {
        d.x[i] = all.x[i + 50];
        d.groups[i] = all.groups[i + 50] - 1;
    }
    const CvaResult r = cva(d.x, d.N, d.n, d.groups, d.G);
    ASSERT_EQ(r.K, 1);
    EXPECT_DOUBLE_EQ(r.percent[1], 100);
    expectAxis(r.scores, 1, {{1, -2.468640062}, {100, 0.9179478375}});
    for (int i = 1; i <= 100; ++i) {
        const bool wrong = i == 21 || i == 34 || i == 84;
        EXPECT_EQ(r.jackknifed[i] != d.groups[i], wrong) << i;
    }
}

TEST(DiscrimCalc, UnknownGroupRowsAndSingularCovariance) {
    irisdata::Data d = irisdata::subset({1, 2, 3});
    d.groups[15] = missinggroup;
    const TarrayDD original = d.x;
    const CvaResult r = cva(d.x, d.N, d.n, d.groups, d.G);
    EXPECT_EQ(r.Nk, 14);
    EXPECT_EQ(r.counts[3], 4);
    EXPECT_EQ(r.jackknifed[15], missinggroup);
    EXPECT_GE(r.classified[15], 1);
    // Centred on the 14 known rows only.
    double mean = 0;
    for (int i = 1; i <= 14; ++i) mean += original[i][1];
    EXPECT_NEAR(d.x[15][1], original[15][1] - mean / 14, 1e-12);
    const TarrayII c = confusion(r, d.groups, r.classified);
    int total = 0;
    for (int g = 1; g <= 3; ++g)
        for (int h = 1; h <= 3; ++h) total += c[g][h];
    EXPECT_EQ(total, 14);

    // A variable constant within every group: the classification fails.
    irisdata::Data s = irisdata::subset({1, 3});
    for (int i = 1; i <= 15; ++i) s.x[i][2] = s.groups[i];
    EXPECT_EQ(cva(s.x, s.N, s.n, s.groups, s.G).errtype, 1);
}

TEST(DiscrimCalc, RefusedSelections) {
    EXPECT_EQ(checkSelection(3, 2, 2), "Must have at least 4 rows and 2 columns");
    EXPECT_EQ(checkSelection(5, 1, 2), "Must have at least 4 rows and 2 columns");
    EXPECT_EQ(checkSelection(5, 5, 2), "Need more cases than variables");
    EXPECT_EQ(checkSelection(5, 2, 1), "Must have at least two groups");
    EXPECT_EQ(checkSelection(5, 2, 2), "");
}

}  // namespace discrim
