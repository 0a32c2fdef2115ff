// The discriminant analysis against R's MASS::lda with equal priors on Anderson's iris
// measurements (equal group sizes, so the scores are centred alike): eigenvalue proportions,
// scores (axis 1 with lda's sign, which the eigenanalysis of the data themselves gives; axis 2 up
// to its sign), loadings, and the resubstitution and leave-one-out classifications
// (discrim_reference.R beside this file); the jackknifed classes against a direct leave-one-out
// in R (discrim_jackknife_reference.R).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/multivariate/discrimCalc.h"
#include "irisdata.h"

namespace discrim {

namespace {

// Column k of a result equals the reference, up to one sign for the whole axis unless signed.
void expectAxis(const TarrayDD& m, int k, const std::vector<std::pair<int, double>>& expected,
                bool signed_ = false) {
    const double sign =
        signed_ || (m[expected[0].first][k] < 0) == (expected[0].second < 0) ? 1 : -1;
    for (const auto& [row, value] : expected)
        EXPECT_NEAR(sign * m[row][k], value, 1e-7 * std::max(1.0, std::abs(value))) << row;
}

// The minimal standard generator's uniforms s/(2^31 - 1), s <- 16807 s mod (2^31 - 1), from
// seed 12345, as discrim_jackknife_reference.R draws them.
std::vector<double> minimalStandard(int count) {
    std::vector<double> u;
    double s = 12345;
    for (int i = 0; i < count; ++i) {
        s = std::fmod(16807 * s, 2147483647.0);
        u.push_back(s / 2147483647.0);
    }
    return u;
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
    expectAxis(r.scores, 1, {{1, 8.061799783}, {51, -1.459275451}, {150, -4.683154257}}, true);
    expectAxis(r.scores, 2, {{1, -0.3004206214}, {51, -0.02854376433}, {150, -0.3320338108}});
    expectAxis(r.CV, 1,
               {{1, 0.8293776423}, {2, 1.5344730677}, {3, -2.2012116556}, {4, -2.8104603088}},
               true);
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

// Columns in other units (one column times 1E-8 and another times 1E8, or 1E-100 and 1E100)
// give iris's eigenvalues and the same classifications, with and without each row: the
// analysis does not depend on any column's units.
TEST(DiscrimCalc, ColumnUnitsDoNotChangeTheResult) {
    const irisdata::Data plain = irisdata::iris();
    irisdata::Data copy = plain;
    const CvaResult ref = cva(copy.x, copy.N, copy.n, copy.groups, copy.G);
    ASSERT_EQ(ref.errtype, 0);
    for (double s : {1e8, 1e100}) {
        for (int small = 1; small <= 4; ++small) {
            const int large = small % 4 + 1;
            SCOPED_TRACE(std::to_string(s) + " " + std::to_string(small));
            irisdata::Data d = plain;
            for (int i = 1; i <= d.N; ++i) {
                d.x[i][small] /= s;
                d.x[i][large] *= s;
            }
            const CvaResult r = cva(d.x, d.N, d.n, d.groups, d.G);
            ASSERT_EQ(r.errtype, 0);
            ASSERT_EQ(r.K, 2);
            EXPECT_NEAR(r.eig[1], 32.1919292, 1e-6);
            EXPECT_NEAR(r.eig[2], 0.2853910426, 1e-8);
            for (int i = 1; i <= d.N; ++i) {
                EXPECT_EQ(r.classified[i], ref.classified[i]) << i;
                EXPECT_EQ(r.jackknifed[i], ref.jackknifed[i]) << i;
            }
            // Coefficients, loadings and means in each column's units (axis 1 up to its sign).
            const double sign = (r.CV[1][1] < 0) == (ref.CV[1][1] < 0) ? 1 : -1;
            for (int j = 1; j <= 4; ++j) {
                const double f = j == small ? 1 / s : j == large ? s : 1;
                EXPECT_NEAR(sign * r.CV[j][1] * f, ref.CV[j][1], 1e-9 * std::fabs(ref.CV[j][1]));
                EXPECT_NEAR(sign * r.loadings[j][1] / f, ref.loadings[j][1],
                            1e-9 * std::fabs(ref.loadings[j][1]));
                EXPECT_NEAR(r.Gmeans[2][j] / f, ref.Gmeans[2][j],
                            1e-9 * std::fabs(ref.Gmeans[2][j]));
            }
        }
    }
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

// Each row left out by the rank-one update of the pooled covariance and its inverse classifies
// as the means and covariance recomputed without it: ten flowers of each species with one
// flower alone in a fourth group (left out, that group takes the other rows' mean) and one of
// unknown group; and 90 generated rows in 5 groups, 16 of whose jackknifed classes differ from
// their classes.
TEST(DiscrimCalc, JackknifedAgainstDirectLeaveOneOut) {
    const irisdata::Data all = irisdata::iris();
    std::vector<int> rows;
    for (int i = 1; i <= 10; ++i) rows.insert(rows.end(), {i, 50 + i, 100 + i});
    std::sort(rows.begin(), rows.end());
    rows.insert(rows.end(), {150, 75});
    TarrayDD x = newMatrix(32, 4);
    TarrayI groups(33, 0);
    for (int i = 1; i <= 32; ++i) {
        x[i] = all.x[rows[i - 1]];
        groups[i] = i <= 30 ? all.groups[rows[i - 1]] : i == 31 ? 4 : missinggroup;
    }
    const CvaResult subset = cva(x, 32, 4, groups, 4);
    ASSERT_EQ(subset.errtype, 0);
    const int subsetJackknifed[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 4,
                                      2, 2, 2, 2, 3, 3, 3, 4, 3, 3, 4, 3, 3, 3, 3, 0};
    const int subsetClassified[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2,
                                      2, 2, 2, 2, 3, 3, 3, 4, 3, 3, 4, 3, 3, 3, 4, 2};
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(subset.classified[i], subsetClassified[i - 1]) << i;
        EXPECT_EQ(subset.jackknifed[i], i == 32 ? missinggroup : subsetJackknifed[i - 1]) << i;
    }

    const std::vector<double> u = minimalStandard(90 * 6);
    TarrayDD y = newMatrix(90, 6);
    TarrayI g(91, 0);
    for (int i = 1; i <= 90; ++i) {
        g[i] = (i - 1) % 5 + 1;
        for (int j = 1; j <= 6; ++j)
            y[i][j] = u[std::size_t((i - 1) * 6 + j - 1)] + (j == g[i] || j == g[i] + 1 ? 0.35 : 0);
    }
    const CvaResult generated = cva(y, 90, 6, g, 5);
    ASSERT_EQ(generated.errtype, 0);
    const int jackknifed[90] = {2, 3, 3, 4, 1, 4, 1, 3, 4, 5, 1, 3, 3, 5, 5, 1, 2, 3, 3, 1, 5, 5, 3,
                                5, 5, 2, 4, 3, 4, 3, 1, 2, 2, 4, 4, 1, 1, 1, 1, 5, 5, 3, 2, 1, 4, 1,
                                2, 3, 5, 1, 5, 5, 3, 4, 5, 5, 3, 3, 4, 4, 1, 2, 3, 1, 4, 2, 2, 3, 4,
                                5, 1, 1, 3, 1, 5, 1, 2, 2, 3, 5, 2, 3, 4, 4, 2, 4, 4, 1, 2, 4};
    const int classified[90] = {2, 2, 3, 4, 1, 4, 1, 3, 4, 5, 1, 3, 3, 4, 5, 1, 2, 3, 3, 1, 1, 5, 3,
                                5, 5, 1, 2, 3, 4, 3, 1, 2, 3, 4, 4, 1, 1, 1, 1, 5, 5, 3, 3, 4, 5, 1,
                                2, 3, 5, 1, 5, 5, 3, 4, 5, 5, 3, 3, 4, 4, 1, 2, 3, 1, 5, 2, 2, 3, 4,
                                5, 1, 2, 3, 4, 5, 1, 2, 2, 4, 5, 2, 3, 3, 4, 5, 4, 4, 1, 4, 4};
    for (int i = 1; i <= 90; ++i) {
        EXPECT_EQ(generated.classified[i], classified[i - 1]) << i;
        EXPECT_EQ(generated.jackknifed[i], jackknifed[i - 1]) << i;
    }
}

// A variable constant within every group but at one row: the pooled covariance is regular, and
// singular once that row is left out, which the jackknifing reports after classifying the rows
// before it (each lies on its group's value of that variable, one unit from the other groups').
TEST(DiscrimCalc, SingularWithOneRowLeftOut) {
    irisdata::Data s = irisdata::subset({1, 3});
    for (int i = 1; i <= 15; ++i) s.x[i][2] = s.groups[i] + (i == 8 ? 0.5 : 0.0);
    const CvaResult r = cva(s.x, s.N, s.n, s.groups, s.G);
    EXPECT_EQ(r.errtype, 2);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(r.jackknifed[i], s.groups[i]) << i;
    for (int i = 8; i <= 15; ++i) EXPECT_EQ(r.jackknifed[i], 0) << i;
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(r.classified[i], s.groups[i]) << i;
}

// The computation tells its progress through its three passes over the rows, to the end.
TEST(DiscrimCalc, Progress) {
    const int N = 1200;
    const std::vector<double> u = minimalStandard(N * 3);
    TarrayDD x = newMatrix(N, 3);
    TarrayI g(N + 1, 0);
    for (int i = 1; i <= N; ++i) {
        g[i] = (i - 1) % 3 + 1;
        for (int j = 1; j <= 3; ++j) x[i][j] = u[std::size_t((i - 1) * 3 + j - 1)] + (j == g[i]);
    }
    std::vector<long long> done;
    long long total = 0;
    cva(x, N, 3, g, 3, [&](long long d, long long all) {
        done.push_back(d);
        total = all;
    });
    EXPECT_EQ(total, 3 * N);
    ASSERT_GE(done.size(), 3u);
    EXPECT_TRUE(std::is_sorted(done.begin(), done.end()));
    EXPECT_EQ(done.back(), 3 * N);
}

TEST(DiscrimCalc, RefusedSelections) {
    EXPECT_EQ(checkSelection(3, 2, 2), "Must have at least 4 rows and 2 columns");
    EXPECT_EQ(checkSelection(5, 1, 2), "Must have at least 4 rows and 2 columns");
    EXPECT_EQ(checkSelection(5, 5, 2), "Need more cases than variables");
    EXPECT_EQ(checkSelection(5, 2, 1), "Must have at least two groups");
    EXPECT_EQ(checkSelection(5, 2, 2), "");
}

}  // namespace discrim
