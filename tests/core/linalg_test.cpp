#include "core/linalg.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>

#include "support/testkit.h"

namespace {

// A 1-based matrix from its rows.
TarrayDD fromRows(std::initializer_list<std::initializer_list<double>> rows) {
    const int m = int(rows.size());
    const int n = int(rows.begin()->size());
    TarrayDD a = newMatrix(m, n);
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (double x : row) a[i][j++] = x;
        ++i;
    }
    return a;
}

TarrayD fromValues(std::initializer_list<double> values) {
    TarrayD x(1, 0.0);
    x.insert(x.end(), values.begin(), values.end());
    return x;
}

TarrayEE toExtended(const TarrayDD& a) {
    TarrayEE e(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) e[i].assign(a[i].begin(), a[i].end());
    return e;
}

// Largest |A - U diag(w) V^T| over the m x n elements.
double reconstructionError(const TarrayDD& a, const TarrayDD& u, const TarrayD& w,
                           const TarrayDD& v, int m, int n) {
    double worst = 0.0;
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int k = 1; k <= n; ++k) s += u[i][k] * w[k] * v[j][k];
            worst = std::max(worst, std::fabs(s - a[i][j]));
        }
    }
    return worst;
}

// Largest |Q^T Q - I| over the columns listed (rows 1..rows).
double orthogonalityError(const TarrayDD& q, int rows, std::initializer_list<int> cols) {
    double worst = 0.0;
    for (int c1 : cols) {
        for (int c2 : cols) {
            double s = 0.0;
            for (int r = 1; r <= rows; ++r) s += q[r][c1] * q[r][c2];
            worst = std::max(worst, std::fabs(s - (c1 == c2 ? 1.0 : 0.0)));
        }
    }
    return worst;
}

// Column col of q (rows 1..rows) equals the reference up to its sign.
void expectColumnUpToSign(const TarrayDD& q, int rows, int col, std::initializer_list<double> ref,
                          double tol) {
    double dot = 0.0;
    int r = 1;
    for (double x : ref) dot += q[r++][col] * x;
    const double sign = dot < 0.0 ? -1.0 : 1.0;
    r = 1;
    for (double x : ref) {
        EXPECT_NEAR(sign * q[r][col], x, tol) << "row " << r << " column " << col;
        ++r;
    }
    EXPECT_EQ(r - 1, rows);
}

// The symmetric 5 x 5 fixture of the eigen tests and its reference decomposition:
//   S <- matrix(c(4,1,-2,0.5,1, 1,3,0,1,-1, -2,0,5,2,0, 0.5,1,2,6,1.5, 1,-1,0,1.5,2), 5, 5,
//               byrow = TRUE)
//   e <- eigen(S, symmetric = TRUE)   # R 4.2
TarrayDD symmetricFixture() {
    return fromRows({{4, 1, -2, 0.5, 1},
                     {1, 3, 0, 1, -1},
                     {-2, 0, 5, 2, 0},
                     {0.5, 1, 2, 6, 1.5},
                     {1, -1, 0, 1.5, 2}});
}
const double kEigenvalues[] = {7.9496746803189211, 6.2806796327316885, 3.6140444507622878,
                               1.7746184534258234, 0.3809827827613006};
const std::initializer_list<double> kEigenvectors[] = {
    {0.15629042815004771, -0.09047061340352136, -0.61604481522162946, -0.75227546855044636,
     -0.14818493592406645},
    {0.70363651318991760, 0.26721443747860218, -0.43781910940488195, 0.42328350507213913,
     0.25027505565415370},
    {-0.001406875910003173, -0.812769061290865125, -0.104542324735324821, 0.071038631638563624,
     0.568708087565487630},
    {0.6068128810138639917, -0.0070355042242108423, 0.6453365860078827954, -0.4339154769056403627,
     0.1642762270610292896},
    {0.335030009865440737, -0.509674864204683331, 0.037613909356634556, 0.248160362402462809,
     -0.751656872277962851}};

void expectFixtureEigen(const TarrayD& d, const TarrayDD& v) {
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(d[k], kEigenvalues[k - 1], 1e-12) << k;
        expectColumnUpToSign(v, 5, k, kEigenvectors[k - 1], 1e-10);
    }
}

TarrayDD randomSymmetric(int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> unif(-1.0, 1.0);
    TarrayDD a = newMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) a[i][j] = a[j][i] = unif(gen);
    return a;
}

// Largest |A v_k - d_k v_k| over all eigenpairs.
double eigenResidual(const TarrayDD& a, const TarrayD& d, const TarrayDD& v, int n) {
    double worst = 0.0;
    for (int k = 1; k <= n; ++k) {
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int j = 1; j <= n; ++j) s += a[i][j] * v[j][k];
            worst = std::max(worst, std::fabs(s - d[k] * v[i][k]));
        }
    }
    return worst;
}

// The determinant from ludet's result.
double determinant(const TarrayDD& lu, int n, double d) {
    for (int i = 1; i <= n; ++i) d *= lu[i][i];
    return d;
}

}  // namespace

// ---- small helpers ------------------------------------------------------------------------------

TEST(Pythag, ValuesWithoutOverflow) {
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {{3, 4, 5},
                          {-3, 4, 5},
                          {0, 0, 0},
                          {0, -2.5, 2.5},
                          {1e200, 1e200, 1.4142135623730951e200},
                          {1e-200, 1e-200, 1.4142135623730951e-200}};
    for (const Case& c : cases) {
        EXPECT_NEAR(pythag(c.a, c.b), c.expected, 1e-15 * c.expected) << c.a << " " << c.b;
        EXPECT_NEAR(double(pythagext(c.a, c.b)), c.expected, 1e-15 * c.expected);
    }
    EXPECT_EQ(pythagext(1e3000L, 1e3000L) / 1e3000L, std::sqrt(2.0L));
}

TEST(SignAndMin, Table) {
    EXPECT_EQ(signab(3, 0), 3);
    EXPECT_EQ(signab(-3, -1), -3);
    EXPECT_EQ(signab(-3, 2), 3);
    EXPECT_EQ(signab2(3, -0.5), -3);
    EXPECT_EQ(signab2(-3, 0), 3);
    EXPECT_EQ(imin(2, -1), -1);
    EXPECT_EQ(imin2(4, 4), 4);
}

// ---- singular value decomposition
// ----------------------------------------------------------------

class Svd : public VornTest {};

TEST_F(Svd, DiagonalSignConvention) {
    // Worked by hand through the Householder steps: the negative diagonal element moves into V.
    TarrayDD a = fromRows({{3, 0}, {0, -2}});
    TarrayD w = newVector(2);
    TarrayDD v = newMatrix(2, 2);
    int error = 0;
    svdcmp(a, 2, 2, w, v, error);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(w[1], 3);
    EXPECT_DOUBLE_EQ(w[2], 2);
    EXPECT_DOUBLE_EQ(a[1][1], -1);
    EXPECT_DOUBLE_EQ(a[2][2], -1);
    EXPECT_DOUBLE_EQ(a[1][2], 0);
    EXPECT_DOUBLE_EQ(a[2][1], 0);
    EXPECT_DOUBLE_EQ(v[1][1], -1);
    EXPECT_DOUBLE_EQ(v[2][2], 1);
    EXPECT_DOUBLE_EQ(v[1][2], 0);
    EXPECT_DOUBLE_EQ(v[2][1], 0);
}

TEST_F(Svd, OneByOne) {
    TarrayDD a = fromRows({{-5}});
    TarrayD w = newVector(1);
    TarrayDD v = newMatrix(1, 1);
    int error = 0;
    svdcmp(a, 1, 1, w, v, error);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(w[1], 5);
    EXPECT_DOUBLE_EQ(a[1][1] * v[1][1], -1);
}

// Reference: R 4.2
//   A <- matrix(c(2,0,1, 1,3,-1, 0,1,4, 5,-2,1), 4, 3, byrow = TRUE); svd(A)
TEST_F(Svd, TallMatrixAgainstReference) {
    const TarrayDD original = fromRows({{2, 0, 1}, {1, 3, -1}, {0, 1, 4}, {5, -2, 1}});
    for (bool withProgress : {false, true}) {
        TarrayDD a = original;
        TarrayD w = newVector(3);
        TarrayDD v = newMatrix(3, 3);
        int error = 0;
        // One step per row or column of the four stages: 3n + min(m, n) = 12, counted up.
        long long calls = 0, lastDone = -1, lastTotal = -1;
        const Progress progress = [&](long long done, long long total) {
            ++calls;
            EXPECT_GT(done, lastDone);
            lastDone = done;
            lastTotal = total;
        };
        svdcmp(a, 4, 3, w, v, error, withProgress ? progress : Progress{});
        if (withProgress) {
            EXPECT_EQ(calls, 12);
            EXPECT_EQ(lastTotal, 12);
        }
        EXPECT_EQ(error, 0);
        EXPECT_LT(reconstructionError(original, a, w, v, 4, 3), 1e-13);
        EXPECT_LT(orthogonalityError(a, 4, {1, 2, 3}), 1e-14);
        EXPECT_LT(orthogonalityError(v, 3, {1, 2, 3}), 1e-14);

        svdreorder(a, v, w, 4, 3);
        EXPECT_NEAR(w[1], 5.9060481258463779, 1e-13);
        EXPECT_NEAR(w[2], 4.1196279488403356, 1e-13);
        EXPECT_NEAR(w[3], 3.3387514280521193, 1e-13);
        expectColumnUpToSign(
            a, 4, 1,
            {-0.35840013471988663, 0.06917961600338635, -0.18607125792190782, -0.91221763364766739},
            1e-13);
        expectColumnUpToSign(
            a, 4, 3,
            {-0.17999816040615307, -0.98253491011392713, -0.04682577873819882, 0.00575839416661855},
            1e-13);
        expectColumnUpToSign(
            v, 3, 2, {-0.25956670980733682, 0.30288351671716662, 0.91699874507048040}, 1e-13);
        EXPECT_LT(reconstructionError(original, a, w, v, 4, 3), 1e-13);
    }
}

// Fewer rows than columns: n - m singular values are zero.
// Reference: R 4.2
//   B <- matrix(c(1,2,3,4,5, 2,-1,0,3,1, 0,4,-2,1,3), 3, 5, byrow = TRUE); svd(B)$d
TEST_F(Svd, WideMatrixAgainstReference) {
    const TarrayDD original = fromRows({{1, 2, 3, 4, 5}, {2, -1, 0, 3, 1}, {0, 4, -2, 1, 3}});
    TarrayDD a = original;
    TarrayD w = newVector(5);
    TarrayDD v = newMatrix(5, 5);
    int error = 0;
    svdcmp(a, 3, 5, w, v, error);
    EXPECT_EQ(error, 0);
    EXPECT_LT(reconstructionError(original, a, w, v, 3, 5), 1e-13);
    EXPECT_LT(orthogonalityError(v, 5, {1, 2, 3, 4, 5}), 1e-14);

    svdreorder(a, v, w, 3, 5);
    EXPECT_NEAR(w[1], 8.4505396253978748, 1e-13);
    EXPECT_NEAR(w[2], 4.6584735324098387, 1e-13);
    EXPECT_NEAR(w[3], 2.6243102688930278, 1e-13);
    EXPECT_NEAR(w[4], 0.0, 1e-13);
    EXPECT_NEAR(w[5], 0.0, 1e-13);
    EXPECT_LT(orthogonalityError(a, 3, {1, 2, 3}), 1e-14);
    expectColumnUpToSign(v, 5, 1,
                         {-0.16545691508641108, -0.38043671820631431, -0.19725425562977050,
                          -0.55316939164252477, -0.69497215446108473},
                         1e-13);
    EXPECT_LT(reconstructionError(original, a, w, v, 3, 5), 1e-13);
}

// Any shape: A = U diag(w) V^T with w >= 0, V orthogonal and the columns of U belonging to
// non-zero singular values orthonormal defines the decomposition.
TEST_F(Svd, ShapesDecomposeExactly) {
    const int shapes[][2] = {{1, 3}, {3, 1}, {1, 1}, {2, 6}, {6, 2}, {7, 7}, {25, 9}, {9, 25}};
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> unif(-3.0, 3.0);
    for (const auto& shape : shapes) {
        const int m = shape[0], n = shape[1];
        TarrayDD a = newMatrix(m, n);
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) a[i][j] = unif(gen);
        const TarrayDD original = a;
        TarrayD w = newVector(n);
        TarrayDD v = newMatrix(n, n);
        int error = 0;
        svdcmp(a, m, n, w, v, error);
        EXPECT_EQ(error, 0);
        svdreorder(a, v, w, m, n);
        EXPECT_LT(reconstructionError(original, a, w, v, m, n), 1e-13) << m << "x" << n;
        double vError = 0.0, uError = 0.0;
        for (int c1 = 1; c1 <= n; ++c1) {
            EXPECT_GE(w[c1], 0.0);
            for (int c2 = 1; c2 <= n; ++c2) {
                double sv = 0.0, su = 0.0;
                for (int r = 1; r <= n; ++r) sv += v[r][c1] * v[r][c2];
                for (int r = 1; r <= m; ++r) su += a[r][c1] * a[r][c2];
                const double id = c1 == c2 ? 1.0 : 0.0;
                vError = std::max(vError, std::fabs(sv - id));
                if (c1 <= std::min(m, n) && c2 <= std::min(m, n))
                    uError = std::max(uError, std::fabs(su - id));
            }
        }
        EXPECT_LT(vError, 1e-14) << m << "x" << n;
        EXPECT_LT(uError, 1e-14) << m << "x" << n;
    }
}

TEST_F(Svd, ZeroMatrixAndUntouchedFlag) {
    TarrayDD a = newMatrix(3, 2);
    TarrayD w = newVector(2, 7.0);
    TarrayDD v = newMatrix(2, 2);
    int error = 1;  // set by an earlier failure: never cleared
    svdcmp(a, 3, 2, w, v, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(w[1], 0.0);
    EXPECT_EQ(w[2], 0.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) EXPECT_TRUE(std::isfinite(a[i][j]));
    EXPECT_LT(orthogonalityError(v, 2, {1, 2}), 1e-15);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// A NaN never converges: the pass limit ends the work with the message and the flag.
TEST_F(Svd, NonConvergenceStopsWithMessage) {
    TarrayDD a = fromRows({{1, 2, 3}, {4, std::nan(""), 6}, {7, 8, 10}});
    TarrayD w = newVector(3);
    TarrayDD v = newMatrix(3, 3);
    int error = 0;
    svdcmp(a, 3, 3, w, v, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(dialogs().errors(), QStringList{"SVD did not converge"});

    TarrayEE ae = toExtended(fromRows({{1, 2}, {std::nan(""), 3}}));
    TarrayE we(3);
    TarrayEE ve = newMatrixE(2, 2);
    int errorExt = 0;
    svdcmpext(ae, 2, 2, we, ve, errorExt);
    EXPECT_EQ(errorExt, 1);
    EXPECT_EQ(dialogs().errors().size(), 2);
}

TEST_F(Svd, QuietVariantReturnsTheMessage) {
    // Without a box: the same text returned; a decomposition that converges returns none and the
    // same numbers.
    TarrayDD a = fromRows({{1, 2, 3}, {4, std::nan(""), 6}, {7, 8, 10}});
    TarrayD w = newVector(3);
    TarrayDD v = newMatrix(3, 3);
    EXPECT_EQ(svdcmpError(a, 3, 3, w, v), "SVD did not converge");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    TarrayDD b = fromRows({{1, 2}, {3, 4}, {5, 7}}), c = b;
    TarrayD wb = newVector(2), wc = newVector(2);
    TarrayDD vb = newMatrix(2, 2), vc = newMatrix(2, 2);
    int error = 0;
    svdcmp(b, 3, 2, wb, vb, error);
    EXPECT_TRUE(svdcmpError(c, 3, 2, wc, vc).isEmpty());
    EXPECT_EQ(wc, wb);
    EXPECT_EQ(vc, vb);
    EXPECT_EQ(c, b);
}

TEST_F(Svd, ExtendedAgreesWithReference) {
    const TarrayDD original = fromRows({{2, 0, 1}, {1, 3, -1}, {0, 1, 4}, {5, -2, 1}});
    TarrayEE a = toExtended(original);
    TarrayE w(4, 0.0L);
    TarrayEE v = newMatrixE(3, 3);
    int error = 0;
    svdcmpext(a, 4, 3, w, v, error);
    EXPECT_EQ(error, 0);
    std::vector<double> sorted = {double(w[1]), double(w[2]), double(w[3])};
    std::sort(sorted.rbegin(), sorted.rend());
    EXPECT_NEAR(sorted[0], 5.9060481258463779, 1e-14);
    EXPECT_NEAR(sorted[1], 4.1196279488403356, 1e-14);
    EXPECT_NEAR(sorted[2], 3.3387514280521193, 1e-14);
    long double worst = 0;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 3; ++j) {
            long double s = 0;
            for (int k = 1; k <= 3; ++k) s += a[i][k] * w[k] * v[j][k];
            worst = std::max(worst, std::fabs(s - original[i][j]));
        }
    }
    EXPECT_LT(double(worst), 1e-17);
}

// Least squares by back-substitution. Reference: R 4.2, qr.solve(A, c(1, 2, 3, 4)).
TEST_F(Svd, BacksubstitutionSolvesLeastSquares) {
    const TarrayDD original = fromRows({{2, 0, 1}, {1, 3, -1}, {0, 1, 4}, {5, -2, 1}});
    const TarrayD b = fromValues({1, 2, 3, 4});
    const double expected[] = {0.80800121230489452, 0.51553265646310042, 0.56144870434914396};

    TarrayDD u = original;
    TarrayD w = newVector(3);
    TarrayDD v = newMatrix(3, 3);
    int error = 0;
    svdcmp(u, 4, 3, w, v, error);
    TarrayD x = newVector(3);
    svbksb(u, w, v, 4, 3, 4, 3, b, x);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(x[j], expected[j - 1], 1e-14) << j;

    TarrayEE ue = toExtended(original);
    TarrayE we(4, 0.0L), xe(4, 0.0L);
    TarrayEE ve = newMatrixE(3, 3);
    svdcmpext(ue, 4, 3, we, ve, error);
    svbksbext(ue, we, ve, 4, 3, 4, 3, TarrayE{0, 1, 2, 3, 4}, xe);
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(double(xe[j]), expected[j - 1], 1e-15) << j;
    EXPECT_EQ(error, 0);

    // Zero singular values drop out.
    TarrayD zeros = newVector(3);
    svbksb(u, zeros, v, 4, 3, 4, 3, b, x);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(x[j], 0.0);
}

// The extended variant exists for ill-conditioned normal equations: an exact quintic through 12
// points is recovered from its Vandermonde design (condition number about 1e8).
TEST_F(Svd, ExtendedRecoversIllConditionedFit) {
    const long double coef[] = {3, -2, 0.5L, 1, -0.25L, 0.125L};
    const int n = 12, p = 6;
    TarrayEE u = newMatrixE(n, p);
    TarrayE y(n + 1, 0.0L);
    for (int i = 1; i <= n; ++i) {
        long double xp = 1;
        for (int j = 1; j <= p; ++j) {
            u[i][j] = xp;
            y[i] += coef[j - 1] * xp;
            xp *= i;
        }
    }
    TarrayE w(p + 1, 0.0L), a(p + 1, 0.0L);
    TarrayEE v = newMatrixE(p, p);
    int error = 0;
    svdcmpext(u, n, p, w, v, error);
    EXPECT_EQ(error, 0);
    svbksbext(u, w, v, n, p, n, p, y, a);
    for (int j = 1; j <= p; ++j)
        EXPECT_NEAR(double(a[j]), double(coef[j - 1]), 1e-9) << "coefficient " << j;
}

TEST_F(Svd, ReorderSortsStablyAndIsIdempotent) {
    // Tagged columns: ties keep their order, all elements positive so no sign change.
    TarrayD w = fromValues({1, 2, 2, 3});
    TarrayDD u = fromRows({{1, 2, 3, 4}, {1, 1, 1, 1}});
    TarrayDD v = fromRows({{10, 20, 30, 40}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    svdreorder(u, v, w, 2, 4);
    EXPECT_EQ(w, fromValues({3, 2, 2, 1}));
    EXPECT_EQ(u[1], fromValues({4, 2, 3, 1}));
    EXPECT_EQ(v[1], fromValues({40, 20, 30, 10}));

    // Larger case: the Shell sort's coarse increments, the sign rule, and a second pass changes
    // nothing.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> unif(-1.0, 1.0);
    const int m = 30, n = 20;
    TarrayDD a = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = unif(gen);
    const TarrayDD original = a;
    TarrayD s = newVector(n);
    TarrayDD vv = newMatrix(n, n);
    int error = 0;
    svdcmp(a, m, n, s, vv, error);
    svdreorder(a, vv, s, m, n);
    for (int k = 1; k < n; ++k) EXPECT_GE(s[k], s[k + 1]);
    for (int k = 1; k <= n; ++k) {
        int negatives = 0;
        for (int i = 1; i <= m; ++i) negatives += a[i][k] < 0;
        for (int j = 1; j <= n; ++j) negatives += vv[j][k] < 0;
        EXPECT_LE(negatives, (m + n) / 2) << k;
    }
    EXPECT_LT(reconstructionError(original, a, s, vv, m, n), 1e-13);
    const TarrayDD a1 = a, v1 = vv;
    const TarrayD s1 = s;
    svdreorder(a, vv, s, m, n);
    EXPECT_EQ(a, a1);
    EXPECT_EQ(vv, v1);
    EXPECT_EQ(s, s1);
}

// ---- Gauss-Jordan
// ---------------------------------------------------------------------------------

class GaussJordan : public VornTest {};

TEST_F(GaussJordan, SmallInverses) {
    TarrayDD id = fromRows({{1, 0}, {0, 1}});
    TarrayDD b = newMatrix(2, 1);
    int error = 0;
    gaussj(id, 2, b, 1, error, false);
    EXPECT_EQ(id, fromRows({{1, 0}, {0, 1}}));

    TarrayDD swap = fromRows({{0, 1}, {1, 0}});
    gaussj(swap, 2, b, 1, error, false);
    EXPECT_EQ(swap, fromRows({{0, 1}, {1, 0}}));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// Reference: R 4.2
//   G <- matrix(c(4,-2,1,3, 3,6,-4,2, 2,1,8,-5, 1,-3,2,7), 4, 4, byrow = TRUE)
//   R <- matrix(c(1,2, 0,-1, 3,0, -2,5), 4, 2, byrow = TRUE); solve(G); solve(G, R)
TEST_F(GaussJordan, InverseAndSolutionsAgainstReference) {
    TarrayDD a = fromRows({{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}});
    TarrayDD b = fromRows({{1, 2}, {0, -1}, {3, 0}, {-2, 5}});
    const TarrayDD inverse = fromRows({{0.251511487303506642, 0.0278113663845223694,
                                        0.0096735187424425613, -0.108827085852478841},
                                       {-0.160822249093107605, 0.1408706166868198273,
                                        0.0707376058041112449, 0.079201934703748506},
                                       {-0.091898428053204362, 0.0090689238210399075,
                                        0.1118500604594921538, 0.116686819830713440},
                                       {-0.078597339782345829, 0.0538089480048367583,
                                        -0.0030229746070133024, 0.159008464328899618}});
    const TarrayDD solution = fromRows({{0.498186215235791985, -0.068923821039903271},
                                        {-0.107013301088270840, -0.066505441354292608},
                                        {0.010278113663845239, 0.390568319226118565},
                                        {-0.405683192261184988, 0.584038694074969778}});
    int error = 0;
    gaussj(a, 4, b, 2, error, false);
    EXPECT_EQ(error, 0);
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) EXPECT_NEAR(a[i][j], inverse[i][j], 1e-15) << i << "," << j;
        for (int j = 1; j <= 2; ++j) EXPECT_NEAR(b[i][j], solution[i][j], 1e-15) << i << "," << j;
    }

    // Inversion only: b is neither read nor written.
    TarrayDD again = fromRows({{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}});
    TarrayDD none;
    gaussj(again, 4, none, 0, error, false);
    EXPECT_EQ(error, 0);
    EXPECT_NEAR(again[2][3], inverse[2][3], 1e-15);
}

TEST_F(GaussJordan, SingularMatricesSetFlagAndMessage) {
    struct Case {
        TarrayDD a;
        const char* message;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {fromRows({{1, 2}, {2, 4}}), "Error in Gauss - ill conditioned matrix"},  // 2nd pivot 0
        {fromRows({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), "Error in Gauss - ill conditioned matrix"},
        // Singular in exact arithmetic, not in its doubles: the second pivot is rounding.
        {fromRows({{1.1, 0.7}, {3.3, 2.1}}), "Error in Gauss - ill conditioned matrix"},
        {fromRows({{1, nan}, {nan, nan}}), "Error in Gauss - singular matrix"},
    };
    for (const Case& c : cases) {
        for (bool quiet : {false, true}) {
            dialogs().clear();
            TarrayDD a = c.a;
            const int n = int(a.size()) - 1;
            TarrayDD b = newMatrix(n, 1);
            int error = 0;
            gaussj(a, n, b, 1, error, quiet);
            EXPECT_EQ(error, 1) << c.message;
            if (quiet)
                EXPECT_TRUE(dialogs().errors().isEmpty());
            else
                EXPECT_EQ(dialogs().errors(), QStringList{c.message});
        }
        // The variant without a box returns the box's text.
        dialogs().clear();
        TarrayDD a = c.a;
        const int n = int(a.size()) - 1;
        TarrayDD b = newMatrix(n, 1);
        EXPECT_EQ(gaussjError(a, n, b, 1), c.message);
        EXPECT_TRUE(dialogs().errors().isEmpty());
    }
    // A regular system: no text, and gaussj's inverse and solution.
    TarrayDD a = fromRows({{2, 1}, {1, 3}}), a2 = a;
    TarrayDD b = fromRows({{1}, {2}}), b2 = b;
    int error = 0;
    gaussj(a, 2, b, 1, error, false);
    EXPECT_TRUE(gaussjError(a2, 2, b2, 1).isEmpty());
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
}

// The units of a row or a column do not decide a pivot: the singular table with any one column
// or row times 1E+-8 .. 1E+-150 is refused, and R's systems (that of
// InverseAndSolutionsAgainstReference, and the same with a 0 in column 1, which the rows alone
// would let row 2 size the other columns) with their columns, their rows or both (as a
// covariance of columns in different units) so scaled give the scaled inverse and solution:
// column j times s divides row j of the inverse and x_j by s, row i times s (with b_i) divides
// column i of the inverse.
TEST_F(GaussJordan, RowAndColumnUnitsDoNotDecide) {
    const double scales[] = {1e8,   1e-8, 1e14,  1e-14, 1e16,   1e-16, 1e20,
                             1e-20, 1e50, 1e-50, 1e100, 1e-100, 1e150, 1e-150};
    const std::initializer_list<std::initializer_list<double>> singular[] = {
        {{1, 2}, {2, 4}},
        {{1.1, 0.7}, {3.3, 2.1}},
        // Row 3 is 2 row 2 - row 1, written as integers and as tenths near 1000.
        {{3, 1, 4, 1}, {5, 9, 2, 6}, {7, 17, 0, 11}, {5, 3, 5, 8}},
        {{1000.3, 1000.1, 1000.4, 1000.1},
         {1000.5, 1000.9, 1000.2, 1000.6},
         {1000.7, 1001.7, 1000, 1001.1},
         {1000.5, 1000.3, 1000.5, 1000.8}},
    };
    for (const auto& rows : singular) {
        const int n = int(rows.size());
        for (int k = 1; k <= n; ++k)
            for (double s : scales)
                for (bool column : {true, false}) {
                    SCOPED_TRACE(std::to_string(n) + (column ? " column " : " row ") +
                                 std::to_string(k) + " x " + std::to_string(s));
                    TarrayDD a = fromRows(rows), b = newMatrix(n, 1);
                    for (int i = 1; i <= n; ++i) (column ? a[i][k] : a[k][i]) *= s;
                    int error = 0;
                    gaussj(a, n, b, 1, error, true);
                    EXPECT_EQ(error, 1);
                }
    }

    struct Regular {
        TarrayDD a;
        double inverse[4][4];
        double solution[4];
    };
    // R 4.2: solve(G), solve(G, c(1, 0, 3, -2)) with G as in InverseAndSolutionsAgainstReference
    // and with G[2, 1] = 0.
    const Regular regular[] = {
        {fromRows({{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}}),
         {{0.251511487303506642, 0.0278113663845223694, 0.0096735187424425613,
           -0.108827085852478841},
          {-0.160822249093107605, 0.1408706166868198273, 0.0707376058041112449,
           0.079201934703748506},
          {-0.091898428053204362, 0.0090689238210399075, 0.1118500604594921538,
           0.116686819830713440},
          {-0.078597339782345829, 0.0538089480048367583, -0.0030229746070133024,
           0.159008464328899618}},
         {0.498186215235791985, -0.107013301088270840, 0.010278113663845239,
          -0.405683192261184988}},
        {fromRows({{4, -2, 1, 3}, {0, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}}),
         {{0.2744063324538258963, 0.03034300791556728688, 0.01055408970976252914,
           -0.118733509234828519},
          {-0.0448548812664907662, 0.15369393139841688867, 0.07519788918205803918,
           0.029023746701846969},
          {-0.0844327176781002608, 0.00989445910290237367, 0.11213720316622691198,
           0.113456464379947233},
          {-0.0343007915567282301, 0.05870712401055408480, -0.00131926121372031874,
           0.139841688654353563}},
         {0.5435356200527704518, 0.1226912928759894411, 0.0250659630606860119,
          -0.3179419525065962926}},
    };
    const double rhs[4] = {1, 0, 3, -2};
    // 0: column k, 1: row k, 2: both (a symmetric scaling), 3: columns 1 and 3 by 1/s and s.
    for (const Regular& g : regular)
        for (int mode = 0; mode < 4; ++mode)
            for (int k = 1; k <= 4; ++k)
                for (double s : scales) {
                    SCOPED_TRACE(std::to_string(g.a[2][1]) + ": " + std::to_string(mode) + " " +
                                 std::to_string(k) + " x " + std::to_string(s));
                    const auto& inverse = g.inverse;
                    const auto& solution = g.solution;
                    double row[5] = {0, 1, 1, 1, 1}, col[5] = {0, 1, 1, 1, 1};
                    if (mode != 1) col[k] = s;
                    if (mode == 1 || mode == 2) row[k] = s;
                    if (mode == 3) {
                        col[1] = 1 / s;
                        col[3] = s;
                    }
                    TarrayDD a = g.a, b = newMatrix(4, 1);
                    for (int i = 1; i <= 4; ++i) {
                        for (int j = 1; j <= 4; ++j) a[i][j] *= row[i] * col[j];
                        b[i][1] = rhs[i - 1] * row[i];
                    }
                    int error = 0;
                    gaussj(a, 4, b, 1, error, true);
                    ASSERT_EQ(error, 0);
                    for (int i = 1; i <= 4; ++i) {
                        for (int j = 1; j <= 4; ++j) {
                            const double want = inverse[i - 1][j - 1] / (col[i] * row[j]);
                            EXPECT_NEAR(a[i][j], want, 1e-15 / (col[i] * row[j])) << i << "," << j;
                        }
                        const double want = solution[i - 1] / col[i];
                        EXPECT_NEAR(b[i][1], want, 1e-15 / col[i]) << i;
                    }
                }
    // An inverse beyond the double range is refused, not returned as infinity.
    TarrayDD tiny = fromRows({{1e-310}}), none;
    EXPECT_EQ(gaussjError(tiny, 1, none, 0), "Error in Gauss - ill conditioned matrix");
}

namespace {

// The determinant of a 4 x 4 integer matrix, exactly (cofactors along the first row).
long long det4(const long long m[4][4]) {
    const auto det3 = [&](int skip) {
        int c[3], k = 0;
        for (int j = 0; j < 4; ++j)
            if (j != skip) c[k++] = j;
        return m[1][c[0]] * (m[2][c[1]] * m[3][c[2]] - m[2][c[2]] * m[3][c[1]]) -
               m[1][c[1]] * (m[2][c[0]] * m[3][c[2]] - m[2][c[2]] * m[3][c[0]]) +
               m[1][c[2]] * (m[2][c[0]] * m[3][c[1]] - m[2][c[1]] * m[3][c[0]]);
    };
    return m[0][0] * det3(0) - m[0][1] * det3(1) + m[0][2] * det3(2) - m[0][3] * det3(3);
}

}  // namespace

// Random regular integer systems (entries -9 .. 9) with a 0 in the column (or row) that is
// scaled by 1E14 .. 1E150 solve at every scale, to the solution Cramer's rule gives exactly
// (x_j = det(A_j) / det(A) in integers); the same systems made singular (the last row the sum of
// the first two) are refused at every scale.
TEST_F(GaussJordan, AZeroInAScaledColumnOrRowDoesNotSizeTheOthers) {
    std::mt19937 gen(20261218);
    std::uniform_int_distribution<int> entry(-9, 9), index(0, 3);
    const double scales[] = {1e14, 1e16, 1e50, 1e100, 1e150, 1e-16, 1e-150};
    const long long rhs[4] = {1, 0, 3, -2};
    int systems = 0;
    while (systems < 64) {
        long long m[4][4];
        for (auto& r : m)
            for (long long& v : r) v = entry(gen);
        const int k = index(gen);
        m[index(gen)][k] = 0;
        const long long det = det4(m);
        if (det == 0) continue;
        ++systems;
        double x[4];
        for (int j = 0; j < 4; ++j) {
            long long mj[4][4];
            for (int i = 0; i < 4; ++i)
                for (int l = 0; l < 4; ++l) mj[i][l] = l == j ? rhs[i] : m[i][l];
            x[j] = double(det4(mj)) / double(det);
        }
        double big = 0.0;
        for (double v : x) big = std::max(big, std::fabs(v));
        for (double s : scales)
            for (bool column : {true, false}) {
                SCOPED_TRACE(std::to_string(systems) + (column ? " column " : " row ") +
                             std::to_string(k + 1) + " x " + std::to_string(s));
                TarrayDD a = newMatrix(4, 4), singular = newMatrix(4, 4), b = newMatrix(4, 1);
                for (int i = 1; i <= 4; ++i) {
                    for (int j = 1; j <= 4; ++j) {
                        a[i][j] = double(m[i - 1][j - 1]);
                        singular[i][j] =
                            double(i < 4 ? m[i - 1][j - 1] : m[0][j - 1] + m[1][j - 1]);
                    }
                    b[i][1] = double(rhs[i - 1]);
                }
                // Column k + 1 times s (x_k divided by s), or row k + 1 with b's entry.
                for (int i = 1; i <= 4; ++i) {
                    (column ? a[i][k + 1] : a[k + 1][i]) *= s;
                    (column ? singular[i][k + 1] : singular[k + 1][i]) *= s;
                }
                if (!column) b[k + 1][1] *= s;
                ASSERT_TRUE(gaussjError(a, 4, b, 1).isEmpty());
                for (int j = 1; j <= 4; ++j) {
                    const double unit = column && j == k + 1 ? s : 1.0;
                    EXPECT_NEAR(b[j][1] * unit, x[j - 1], 1e-10 * big) << j;
                }
                TarrayDD none;
                EXPECT_EQ(gaussjError(singular, 4, none, 0),
                          "Error in Gauss - ill conditioned matrix");
            }
    }
}

// ---- principal axes
// -------------------------------------------------------------------------------

TEST(PrincipalAxes, TwoDimensionalByHand) {
    // Variance 8/3 along y, 2/3 along x: the y axis becomes the first axis (theta = pi/2), so
    // (x, y) -> (y, -x).
    TarrayD x = fromValues({1, -1, 0, 0});
    TarrayD y = fromValues({0, 0, 2, -2});
    principal2d(x, y, 4);
    const double ex[] = {0, 0, 2, -2}, ey[] = {-1, 1, 0, 0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(x[i], ex[i - 1], 1e-15) << i;
        EXPECT_NEAR(y[i], ey[i - 1], 1e-15) << i;
    }
}

TEST(PrincipalAxes, TwoDimensionalLineAndDegenerateInput) {
    // Points on y = x: the rotation is about the origin, so y' = 0 and |x'| = |x + y| / sqrt 2.
    TarrayD x = fromValues({1, 2, 3.5, -4, 7});
    TarrayD y = x;
    const TarrayD x0 = x;
    principal2d(x, y, 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(y[i], 0.0, 1e-14) << i;
        EXPECT_NEAR(std::fabs(x[i]), std::fabs(2 * x0[i]) / std::sqrt(2.0), 1e-14) << i;
    }

    // Equal points: both eigenvalues 0, and the sort's tie rule (the last of equal maxima
    // first) makes the y axis the first one: (x, y) -> (y, -x), without NaN.
    TarrayD px = fromValues({2, 2, 2}), py = fromValues({-1, -1, -1});
    principal2d(px, py, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(px[i], -1.0, 1e-15);
        EXPECT_NEAR(py[i], -2.0, 1e-15);
    }
    // One point: left alone.
    TarrayD qx = fromValues({5}), qy = fromValues({6});
    principal2d(qx, qy, 1);
    EXPECT_EQ(qx[1], 5.0);
    EXPECT_EQ(qy[1], 6.0);
}

TEST(PrincipalAxes, ThreeDimensional) {
    // Variances 2/5 (x), 8/5 (y), 18/5 (z) on the coordinate axes: x' = z, y' = y, z' = x.
    TarrayD x = fromValues({1, -1, 0, 0, 0, 0});
    TarrayD y = fromValues({0, 0, 2, -2, 0, 0});
    TarrayD z = fromValues({0, 0, 0, 0, 3, -3});
    const TarrayD x0 = x, y0 = y, z0 = z;
    principal3d(x, y, z, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NEAR(x[i], z0[i], 1e-15) << i;
        EXPECT_NEAR(y[i], y0[i], 1e-15) << i;
        EXPECT_NEAR(z[i], x0[i], 1e-15) << i;
    }

    // z constant: the third coordinate stays constant, the first two span the xy-plane.
    TarrayD a = fromValues({0, 4, 1, 3, -2}), b = fromValues({1, 2, -1, 0, 5});
    TarrayD c = fromValues({7, 7, 7, 7, 7});
    const TarrayD a0 = a, b0 = b;
    principal3d(a, b, c, 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(std::fabs(c[i]), 7.0, 1e-13) << i;
        EXPECT_NEAR(a[i] * a[i] + b[i] * b[i] + c[i] * c[i], a0[i] * a0[i] + b0[i] * b0[i] + 49.0,
                    1e-12);
    }
}

// ---- symmetric eigenanalysis
// ----------------------------------------------------------------------

class Eigen : public VornTest {};

TEST_F(Eigen, JacobiDiagonalReturnsAtOnce) {
    TarrayDD a = fromRows({{3, 0, 0}, {0, -1, 0}, {0, 0, 2}});
    TarrayD d = newVector(3);
    TarrayDD v = newMatrix(3, 3, 9.0);
    int nrot = -1;
    jacobi(a, 3, d, v, nrot);
    EXPECT_EQ(nrot, 0);
    EXPECT_EQ(d, fromValues({3, -1, 2}));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(v[i][j], i == j ? 1.0 : 0.0);
}

TEST_F(Eigen, JacobiTwoByTwo) {
    TarrayDD a = fromRows({{2, 1}, {1, 2}});
    TarrayD d = newVector(2);
    TarrayDD v = newMatrix(2, 2);
    int nrot = 0;
    jacobi(a, 2, d, v, nrot);
    EXPECT_EQ(nrot, 1);
    EXPECT_DOUBLE_EQ(d[1], 1);
    EXPECT_DOUBLE_EQ(d[2], 3);
    const double h = 1 / std::sqrt(2.0);
    expectColumnUpToSign(v, 2, 1, {h, -h}, 1e-15);
    expectColumnUpToSign(v, 2, 2, {h, h}, 1e-15);
    eigsrt(d, v, 2);
    EXPECT_EQ(d, fromValues({3, 1}));
    expectColumnUpToSign(v, 2, 1, {h, h}, 1e-15);
}

TEST_F(Eigen, JacobiAgainstReferenceKeepsLowerTriangle) {
    const TarrayDD original = symmetricFixture();
    for (bool withProgress : {false, true}) {
        TarrayDD a = original;
        TarrayD d = newVector(5);
        TarrayDD v = newMatrix(5, 5);
        int nrot = 0;
        long long calls = 0;
        const Progress progress = [&calls](long long, long long total) {
            ++calls;
            EXPECT_EQ(total, 0);  // the number of sweeps is not known beforehand
        };
        jacobi(a, 5, d, v, nrot, withProgress ? progress : Progress{});
        EXPECT_EQ(calls > 0, withProgress);
        EXPECT_GT(nrot, 0);
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= i; ++j) EXPECT_EQ(a[i][j], original[i][j]);
        eigsrt(d, v, 5);
        expectFixtureEigen(d, v);
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Eigen, JacobiNonConvergenceReportsAndReturns) {
    TarrayDD a = fromRows({{1, std::nan("")}, {std::nan(""), 1}});
    TarrayD d = newVector(2);
    TarrayDD v = newMatrix(2, 2);
    int nrot = 0;
    jacobi(a, 2, d, v, nrot);
    EXPECT_EQ(dialogs().errors(), QStringList{"Jacobi did not converge"});
}

TEST_F(Eigen, SortsLastOfEqualMaximaFirst) {
    TarrayD d = fromValues({2, 5, 5});
    TarrayDD v = fromRows({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    eigsrt(d, v, 3);
    EXPECT_EQ(d, fromValues({5, 5, 2}));
    EXPECT_EQ(v[1], fromValues({3, 2, 1}));

    // svdsort: columns of u over rows 1..n, of v over rows 1..m (here u n x n, v m x n).
    TarrayD w = fromValues({1, 4, 4});
    TarrayDD u = fromRows({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    TarrayDD vm = fromRows({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}});
    svdsort(w, u, vm, 3, 5);
    EXPECT_EQ(w, fromValues({4, 4, 1}));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(u[r], fromValues({3, 2, 1})) << r;
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(vm[r], fromValues({3, 2, 1})) << r;
}

TEST_F(Eigen, SymeigenAgainstReferenceReadsLowerTriangleOnly) {
    TarrayDD a = symmetricFixture();
    for (int i = 1; i <= 5; ++i)
        for (int j = i + 1; j <= 5; ++j) a[i][j] = 1000.0 * (i + j);  // never read
    TarrayD d;                                                        // sized by the routine
    TarrayDD v = newMatrix(5, 5);
    symeigen(a, 5, d, v);
    ASSERT_EQ(d.size(), 6u);
    EXPECT_LT(orthogonalityError(v, 5, {1, 2, 3, 4, 5}), 1e-14);
    eigsrt(d, v, 5);
    expectFixtureEigen(d, v);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// The leading vectors alone: the fixture's reference values for k = 2 (the rest of v zero), and
// on a random matrix the eigenvalues of symeigen + eigsrt to the bit and its vectors, signs
// included, to rounding, for k below and at n (more than one block of columns).
TEST_F(Eigen, LeadingVectorsAgreeWithTheFullDecomposition) {
    TarrayDD a = symmetricFixture();
    TarrayD d;
    TarrayDD v = newMatrix(5, 5);
    for (int i = 1; i <= 5; ++i) v[i][5] = 9.0;  // overwritten with 0
    symeigenLeading(a, 5, 2, d, v);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(d[k], kEigenvalues[k - 1], 1e-12) << k;
    for (int k = 1; k <= 2; ++k) expectColumnUpToSign(v, 5, k, kEigenvectors[k - 1], 1e-10);
    for (int i = 1; i <= 5; ++i)
        for (int k = 3; k <= 5; ++k) EXPECT_EQ(v[i][k], 0.0);

    const int n = 70;
    for (int k : {3, n}) {
        TarrayDD full = randomSymmetric(n, 5), lead = full;
        TarrayD df, dl;
        TarrayDD vf = newMatrix(n, n), vl = newMatrix(n, n);
        symeigen(full, n, df, vf);
        eigsrt(df, vf, n);
        symeigenLeading(lead, n, k, dl, vl);
        for (int j = 1; j <= n; ++j) EXPECT_EQ(dl[j], df[j]) << j;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= k; ++j) EXPECT_NEAR(vl[i][j], vf[i][j], 1e-13) << i << " " << j;
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Eigen, SymeigenSmallCases) {
    TarrayDD one = fromRows({{-4.5}});
    TarrayD d;
    TarrayDD v = newMatrix(1, 1);
    symeigen(one, 1, d, v, 0);
    EXPECT_EQ(d[1], -4.5);
    EXPECT_EQ(v[1][1], 1.0);

    TarrayDD zero = newMatrix(3, 3);
    TarrayDD v3 = newMatrix(3, 3);
    symeigen(zero, 3, d, v3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(d[k], 0.0);
    EXPECT_LT(orthogonalityError(v3, 3, {1, 2, 3}), 1e-15);
}

// Both solvers agree on a larger random matrix and on the same matrix scaled far down (where an
// absolute cut-off in the QL sweep would stop the iteration too early) or far up (where squares
// of the elements overflow a Double).
TEST_F(Eigen, SolversAgreeAcrossScales) {
    const int n = 40;
    for (double scale : {1.0, 1e-30, 1e160}) {
        TarrayDD a = randomSymmetric(n, 11);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) a[i][j] *= scale;
        const TarrayDD original = a;
        TarrayDD aj = a, as = a;
        TarrayD dj = newVector(n), ds;
        TarrayDD vj = newMatrix(n, n), vs = newMatrix(n, n);
        int nrot = 0;
        jacobi(aj, n, dj, vj, nrot);
        symeigen(as, n, ds, vs, nrot);
        eigsrt(dj, vj, n);
        eigsrt(ds, vs, n);
        for (int k = 1; k <= n; ++k) EXPECT_NEAR(dj[k], ds[k], 1e-12 * scale) << scale << " " << k;
        EXPECT_LT(eigenResidual(original, dj, vj, n), 1e-13 * scale) << scale;
        EXPECT_LT(eigenResidual(original, ds, vs, n), 1e-13 * scale) << scale;
        EXPECT_LT(orthogonalityError(vs, n, {1, 2, 3, 20, 39, 40}), 1e-13);
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Eigen, SymeigenNonConvergenceReportsAndReturns) {
    TarrayDD a = fromRows({{1, 0, 0}, {std::nan(""), 2, 0}, {0, 1, 3}});
    TarrayD d;
    TarrayDD v = newMatrix(3, 3);
    // Returns after its iteration limit; a sweep that never ends would fail on the suite's
    // per-test time limit.
    symeigen(a, 3, d, v);
    EXPECT_EQ(dialogs().errors(), QStringList{"Eigenanalysis did not converge"});
}

// ---- LU determinant
// -------------------------------------------------------------------------------

TEST(LuDet, ExchangesAndZeroRows) {
    TarrayDD a = fromRows({{0, 2}, {3, 4}});
    double d = 0;
    EXPECT_TRUE(ludet(a, 2, d));
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(a[1][1], 3.0);
    EXPECT_EQ(a[2][2], 2.0);
    EXPECT_EQ(determinant(a, 2, d), -6.0);

    TarrayDD zeroRow = fromRows({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    const TarrayDD kept = zeroRow;
    d = 5;
    EXPECT_FALSE(ludet(zeroRow, 3, d));
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(zeroRow, kept);

    // Singular without a zero row: the zero pivot becomes 1e-20.
    TarrayDD singular = fromRows({{1, 2}, {2, 4}});
    EXPECT_TRUE(ludet(singular, 2, d));
    EXPECT_EQ(singular[2][2], 1e-20);
    EXPECT_NEAR(determinant(singular, 2, d), 0.0, 1e-19);
}

TEST(LuDet, DeterminantsAgainstReference) {
    // det(G) = 1654 (integer matrix; R 4.2 det(G) = 1653.9999999999984).
    TarrayDD g = fromRows({{4, -2, 1, 3}, {3, 6, -4, 2}, {2, 1, 8, -5}, {1, -3, 2, 7}});
    double d = 0;
    EXPECT_TRUE(ludet(g, 4, d));
    EXPECT_NEAR(determinant(g, 4, d), 1654.0, 1e-11);

    // Hilbert matrix of order 5: det = 1/266716800000 exactly.
    TarrayDD h = newMatrix(5, 5);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) h[i][j] = 1.0 / (i + j - 1);
    EXPECT_TRUE(ludet(h, 5, d));
    EXPECT_NEAR(determinant(h, 5, d), 1.0 / 266716800000.0, 1e-9 / 266716800000.0);
}
