// svdright: singular values and right singular vectors without U, on tall matrices (reduced to
// R first), moderately tall and square ones, and wide ones (decomposed as their transpose).
// Identities: V orthonormal, |A v_k| = w_k, A^T A v_k = w_k^2 v_k, the singular values of
// svdcmp; and two matrices checked against R.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/linalg.h"
#include "core/svdright.h"
#include "support/testkit.h"

namespace {

TarrayDD randomMatrix(int m, int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal;
    TarrayDD a = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = normal(gen);
    return a;
}

TarrayDD fromRows(const std::vector<std::vector<double>>& rows) {
    const int m = int(rows.size()), n = int(rows[0].size());
    TarrayDD a = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = rows[i - 1][j - 1];
    return a;
}

std::vector<double> sortedDescending(const TarrayD& w, int r) {
    std::vector<double> s(w.begin() + 1, w.begin() + 1 + r);
    std::sort(s.rbegin(), s.rend());
    return s;
}

// Checks the decomposition of a (m x n) by the identities; tol relative to the largest value.
void checkDecomposition(const TarrayDD& a, int m, int n, const TarrayD& w, const TarrayDD& v,
                        double tol) {
    const int r = std::min(m, n);
    double wmax = 0.0;
    for (int k = 1; k <= r; ++k) wmax = std::max(wmax, w[k]);
    for (int k = 1; k <= r; ++k) {
        EXPECT_GE(w[k], 0.0);
        for (int l = 1; l <= r; ++l) {
            double s = 0.0;
            for (int j = 1; j <= n; ++j) s += v[j][k] * v[j][l];
            EXPECT_NEAR(s, k == l ? 1.0 : 0.0, 1e-12) << "columns " << k << ", " << l;
        }
        // A v_k has length w_k, and A^T (A v_k) = w_k^2 v_k.
        std::vector<double> av(std::size_t(m) + 1, 0.0);
        double len = 0.0;
        for (int i = 1; i <= m; ++i) {
            for (int j = 1; j <= n; ++j) av[i] += a[i][j] * v[j][k];
            len += av[i] * av[i];
        }
        EXPECT_NEAR(std::sqrt(len), w[k], tol * wmax) << "component " << k;
        for (int j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int i = 1; i <= m; ++i) s += a[i][j] * av[i];
            EXPECT_NEAR(s, w[k] * w[k] * v[j][k], tol * wmax * wmax) << "component " << k;
        }
    }
}

}  // namespace

using SvdRight = VornTest;

TEST_F(SvdRight, MatchesSvdcmpAndTheIdentitiesOnEveryShape) {
    struct Shape {
        int m, n;
    };
    // Tall enough for the triangular reduction (narrower than one panel of its columns, and
    // across full panels and a partial one), moderately tall, square, wide, very wide.
    for (const Shape s : {Shape{60, 7}, Shape{90, 40}, Shape{30, 20}, Shape{12, 12}, Shape{7, 30},
                          Shape{3, 40}, Shape{2, 2}, Shape{5, 1}, Shape{1, 5}}) {
        SCOPED_TRACE(testing::Message() << s.m << " x " << s.n);
        const TarrayDD a = randomMatrix(s.m, s.n, unsigned(s.m * 100 + s.n));
        TarrayDD work = a;
        TarrayD w;
        TarrayDD v;
        SvdWork sw;
        int error = 0;
        svdright(work, s.m, s.n, w, v, error, sw);
        ASSERT_EQ(error, 0);
        const int r = std::min(s.m, s.n);
        ASSERT_GE(int(w.size()), r + 1);
        ASSERT_GE(int(v.size()), s.n + 1);
        ASSERT_GE(int(v[1].size()), r + 1);
        checkDecomposition(a, s.m, s.n, w, v, 1e-12);

        // The singular values svdcmp finds (its zeros beyond the rank left out).
        TarrayDD b = a;
        TarrayD w0 = newVector(s.n);
        TarrayDD v0 = newMatrix(s.n, s.n);
        int error0 = 0;
        svdcmp(b, s.m, s.n, w0, v0, error0);
        const std::vector<double> ours = sortedDescending(w, r);
        const std::vector<double> theirs = sortedDescending(w0, s.n);
        for (int k = 0; k < r; ++k)
            EXPECT_NEAR(ours[std::size_t(k)], theirs[std::size_t(k)], 1e-12 * theirs[0]);
    }
}

TEST_F(SvdRight, AgreesWithR) {
    // R: a <- matrix(c(4,2,0,1, 3,-1,2,5, 1,1,1,1), 4, 3); s <- svd(a); s$d; s$v
    const TarrayDD a = fromRows({{4, 3, 1}, {2, -1, 1}, {0, 2, 1}, {1, 5, 1}});
    const double d[] = {7.0886321476058587, 3.5677427637203780, 1.0111903123792323};
    const double v[3][3] = {{-0.48766422960605249, -0.84054610434122068, 0.23593610499356121},
                            {-0.84016039204382464, 0.52529911858359934, 0.13487531892848434},
                            {-0.23730595189228262, -0.13245030197055352, -0.96236313453103906}};
    TarrayDD x = a;
    TarrayD w;
    TarrayDD vv;
    SvdWork sw;
    int error = 0;
    svdright(x, 4, 3, w, vv, error, sw);
    ASSERT_EQ(error, 0);
    for (int k = 0; k < 3; ++k) {
        // The column of that singular value, signed like R's.
        int c = 1;
        for (int j = 2; j <= 3; ++j)
            if (std::fabs(w[j] - d[k]) < std::fabs(w[c] - d[k])) c = j;
        EXPECT_NEAR(w[c], d[k], 1e-13);
        const double sign = vv[1][c] * v[0][k] < 0 ? -1.0 : 1.0;
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(sign * vv[j + 1][c], v[j][k], 1e-13);
    }

    // A wide matrix: b <- matrix(c(1,2,3, 4,5,6, 7,8,10, 2,0,1, -1,3,2), 3, 5); svd(b)$d
    TarrayDD b = fromRows({{1, 4, 7, 2, -1}, {2, 5, 8, 0, 3}, {3, 6, 10, 1, 2}});
    const TarrayDD b0 = b;
    svdright(b, 3, 5, w, vv, error, sw);
    ASSERT_EQ(error, 0);
    const std::vector<double> s = sortedDescending(w, 3);
    EXPECT_NEAR(s[0], 17.67869839550496991, 1e-12);
    EXPECT_NEAR(s[1], 3.17700541611050813, 1e-13);
    EXPECT_NEAR(s[2], 0.60848962749966329, 1e-13);
    checkDecomposition(b0, 3, 5, w, vv, 1e-13);
}

TEST_F(SvdRight, RankDeficientAndZeroMatrices) {
    // Column 3 = column 1 + column 2, column 4 = 2 x column 1: rank 2 of 4.
    TarrayDD a = randomMatrix(40, 4, 7);
    for (int i = 1; i <= 40; ++i) {
        a[i][3] = a[i][1] + a[i][2];
        a[i][4] = 2 * a[i][1];
    }
    TarrayDD x = a;
    TarrayD w;
    TarrayDD v;
    SvdWork sw;
    int error = 0;
    svdright(x, 40, 4, w, v, error, sw);
    ASSERT_EQ(error, 0);
    const std::vector<double> s = sortedDescending(w, 4);
    EXPECT_GT(s[1], 1.0);
    EXPECT_LT(s[2], 1e-13 * s[0]);
    EXPECT_LT(s[3], 1e-13 * s[0]);
    checkDecomposition(a, 40, 4, w, v, 1e-12);

    // Columns of zeros among the others of a tall matrix (the triangular reduction skips their
    // reflections: one right after an active column, one in the middle, the last one), against
    // the singular values of svdcmp.
    TarrayDD g = randomMatrix(40, 6, 11);
    for (int i = 1; i <= 40; ++i) g[i][2] = g[i][4] = g[i][6] = 0.0;
    x = g;
    svdright(x, 40, 6, w, v, error, sw);
    ASSERT_EQ(error, 0);
    checkDecomposition(g, 40, 6, w, v, 1e-12);
    TarrayDD g0 = g;
    TarrayD w0 = newVector(6);
    TarrayDD v0 = newMatrix(6, 6);
    svdcmp(g0, 40, 6, w0, v0, error);
    ASSERT_EQ(error, 0);
    const std::vector<double> ours = sortedDescending(w, 6), theirs = sortedDescending(w0, 6);
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(ours[std::size_t(k)], theirs[std::size_t(k)], 1e-12 * theirs[0]);

    // The same across panels of the reduction: zero columns first in a panel, last in one and
    // right after a panel boundary.
    TarrayDD p = randomMatrix(70, 36, 12);
    for (int i = 1; i <= 70; ++i) p[i][16] = p[i][17] = p[i][33] = 0.0;
    x = p;
    svdright(x, 70, 36, w, v, error, sw);
    ASSERT_EQ(error, 0);
    checkDecomposition(p, 70, 36, w, v, 1e-12);
    // Three zero columns leave three zero singular values; the smallest of the other 33 is near
    // sqrt(70) - sqrt(33) = 2.6 for a Gaussian 70 x 33 matrix (the edge of its spectrum).
    const std::vector<double> panelled = sortedDescending(w, 36);
    EXPECT_LT(panelled[33], 1e-13 * panelled[0]);
    EXPECT_GT(panelled[32], 1.0);

    TarrayDD z = newMatrix(6, 3);
    svdright(z, 6, 3, w, v, error, sw);
    ASSERT_EQ(error, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(w[k], 0.0);
    checkDecomposition(newMatrix(6, 3), 6, 3, w, v, 0.0);
}

TEST_F(SvdRight, OneWorkSpaceServesMatricesOfSeveralSizes) {
    SvdWork sw;
    svdreserve(sw, 50, 10);
    TarrayD w;
    TarrayDD v;
    for (const auto& [m, n] :
         std::vector<std::pair<int, int>>{{50, 10}, {100, 40}, {8, 20}, {50, 10}, {9, 9}}) {
        SCOPED_TRACE(testing::Message() << m << " x " << n);
        const TarrayDD a = randomMatrix(m, n, unsigned(m + n));
        TarrayDD x = a;
        int error = 0;
        svdright(x, m, n, w, v, error, sw);
        ASSERT_EQ(error, 0);
        checkDecomposition(a, m, n, w, v, 1e-12);
    }
}

TEST_F(SvdRight, ReportsAStepPerColumnOfEachPhase) {
    struct Case {
        int m, n;
        long long total;
    };
    // Four phases with the triangular reduction, three without; a wide matrix counts its rows.
    for (const Case c : {Case{60, 7, 28}, Case{12, 12, 36}, Case{5, 9, 15}}) {
        SCOPED_TRACE(testing::Message() << c.m << " x " << c.n);
        TarrayDD a = randomMatrix(c.m, c.n, 1);
        TarrayD w;
        TarrayDD v;
        SvdWork sw;
        int error = 0;
        std::vector<long long> done;
        svdright(a, c.m, c.n, w, v, error, sw, [&](long long d, long long total) {
            EXPECT_EQ(total, c.total);
            done.push_back(d);
        });
        ASSERT_EQ(done.size(), std::size_t(c.total));
        EXPECT_EQ(done.front(), 1);
        EXPECT_EQ(done.back(), c.total);
    }
}
