/*
 * Tests whether groups of rows differ in their means over several variables at once. The setup
 * step checks the input, then derives the group means, the eigenvalues and the inverse pooled
 * covariance. The overall tests need only the eigenvalues and sizes, while the pairwise tests need
 * the means and the inverse, so both depend on a setup that returned without an error text.
 */
#include "analyses/multivariate/manovaCalc.h"

#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/linalg.h"
#include "core/specfun.h"

namespace manova {

namespace {

// An F upper tail with n numerator and d denominator degrees of freedom; a result above 1 (from
// a negative argument) is mirrored.
double fTail(double n, double d, double F) {
    // The upper tail of F is the incomplete beta function at d / (d + n F): F = 0 gives the
    // argument 1 and p = 1, and a growing F drives both towards 0.
    double p = betai(d / 2, n / 2, d / (d + n * F));
    if (p > 1) p = 2 - p;
    return p;
}

}  // namespace

ManovaSetup setup(const TarrayDD& x, int N, int n, const TarrayI& groups, int G) {
    ManovaSetup s;
    s.N = N;
    s.n = n;
    s.G = G;
    if (N < 4 || n < 2) {
        s.error = "Must have at least 4 rows and 2 columns";
        return s;
    }
    if (n >= N) {
        s.error = "Need more cases than variables";
        return s;
    }
    if (G < 2) {
        s.error = "Must have at least two groups";
        return s;
    }
    // The codes index counts and Gmeans below, so each must be known to lie in 1..G before either
    // is touched.
    for (int r = 1; r <= N; ++r)
        if (groups[r] == missinggroup || groups[r] < 1 || groups[r] > G) {
            s.error = "Group column can not contain unknown values";
            return s;
        }
    for (int r = 1; r <= N; ++r)
        for (int j = 1; j <= n; ++j)
            if (x[r][j] == missing) {
                s.error = "Missing values not supported";
                return s;
            }
    s.counts.assign(G + 1, 0);
    for (int r = 1; r <= N; ++r) ++s.counts[groups[r]];
    for (int g = 1; g <= G; ++g)
        if (s.counts[g] < 2) {
            s.error = "Each group must have more than one row";
            return s;
        }

    // The columns centred on their means and scaled by powers of two: W, B and the pooled
    // covariance then hold numbers near 1 whatever the data's offset or units, and the
    // statistics, which depend on neither, are those of the data.
    TarrayDD z = x;
    std::vector<int> all(static_cast<std::size_t>(N));
    for (int r = 1; r <= N; ++r) all[std::size_t(r) - 1] = r;
    for (int j = 1; j <= n; ++j) {
        const double m = multivariate::columnMean(x, j, all);
        for (int r = 1; r <= N; ++r) z[r][j] = x[r][j] - m;
    }
    s.scale = multivariate::scaleColumns(z, N, n);

    s.Gmeans = newMatrix(G, n);
    for (int r = 1; r <= N; ++r)
        for (int j = 1; j <= n; ++j) s.Gmeans[groups[r]][j] += z[r][j];
    for (int g = 1; g <= G; ++g)
        for (int j = 1; j <= n; ++j) s.Gmeans[g][j] /= s.counts[g];
    // The columns of z were centred above, so grand holds only what rounding left of their means.
    TarrayD grand = newVector(n);
    for (int r = 1; r <= N; ++r)
        for (int j = 1; j <= n; ++j) grand[j] += z[r][j];
    for (int j = 1; j <= n; ++j) grand[j] /= N;

    // B first gathers the total sums of products about the grand mean. Total = within + between,
    // so subtracting W afterwards leaves the between-groups part.
    TarrayDD W = newMatrix(n, n), B = newMatrix(n, n);
    for (int r = 1; r <= N; ++r) {
        const TarrayD& m = s.Gmeans[groups[r]];
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                W[i][j] += (z[r][i] - m[i]) * (z[r][j] - m[j]);
                B[i][j] += (z[r][i] - grand[i]) * (z[r][j] - grand[j]);
            }
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) B[i][j] -= W[i][j];

    // S = W^(-1/2) from W's eigenvectors; H = S B S carries the eigenvalues of W^-1 B.
    TarrayDD a = W, V = newMatrix(n, n);
    TarrayD w = newVector(n);
    int nrot = 0;
    // The decomposition works on the copy a because W is needed again for the covariance.
    jacobi(a, n, w, V, nrot);
    eigsrt(w, V, n);
    TarrayDD S = newMatrix(n, n);
    // An eigenvalue of 4 enters with the factor 1 / 2. One that is 0 or negative has no finite
    // inverse root and enters with 1e20.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k)
                S[i][j] += V[i][k] * (w[k] > 0 ? 1 / std::sqrt(w[k]) : 1e20) * V[j][k];
    TarrayDD SB = newMatrix(n, n), H = newMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) SB[i][j] += S[i][k] * B[k][j];
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) H[i][j] += SB[i][k] * S[k][j];
    // H is symmetric in exact arithmetic, but the two products round differently on each side of
    // the diagonal. Averaging restores the symmetry that jacobi relies on.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j < i; ++j) H[i][j] = H[j][i] = (H[i][j] + H[j][i]) / 2;
    TarrayDD evec = newMatrix(n, n);
    s.eval = newVector(n);
    jacobi(H, n, s.eval, evec, nrot);
    eigsrt(s.eval, evec, n);
    double sum = 0;
    for (int k = 1; k <= n; ++k) {
        if (s.eval[k] < 0) s.eval[k] = 0;
        sum += s.eval[k];
    }
    s.zeroEigenvalueSum = sum == 0;

    // N - G is positive here, since each group has at least 2 rows. gaussj then turns the
    // covariance into its inverse in place; rhs is only a zero right-hand side for the call.
    s.covWbak = W;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) s.covWbak[i][j] /= N - G;
    TarrayDD rhs = newMatrix(n, 1);
    int error = 0;
    gaussj(s.covWbak, n, rhs, 1, error, true);
    s.singular = error != 0;
    return s;
}

Tests overall(const ManovaSetup& s, int constraints) {
    Tests t;
    const double N = s.N, G = s.G, p = s.n - constraints;
    double lambda = 1, V = 0;
    // Eigenvalues 3 and 1 give lambda = 1/4 * 1/2 = 0.125 and V = 3/4 + 1/2 = 1.25. A zero
    // eigenvalue changes neither.
    for (int k = 1; k <= s.n; ++k) {
        lambda *= 1 / (1 + s.eval[k]);
        V += s.eval[k] / (1 + s.eval[k]);
    }
    t.wilks = lambda;
    // Rao's approximation. With N = 30, G = 3 and p = 2: a = 26.5, q = 3, b = sqrt(12 / 3) = 2 and
    // c2 = 1, so df1 = 4 and df2 = 52. With G = 2 and p = 2, q is 0 and b falls back to 1.
    const double a = (N - G) - (p - G + 2) / 2;
    const double q = (G - 1) * (G - 1) + p * p - 5;
    const double b = q > 0 ? std::sqrt((p * p * (G - 1) * (G - 1) - 4) / q) : 1;
    const double c2 = (p * (G - 1) - 2) / 2;
    t.df1 = p * (G - 1);
    t.df2 = a * b - c2;
    const double lb = std::pow(lambda, 1 / b);
    t.F = (t.df2 / t.df1) * (1 - lb) / lb;
    t.tooManyVariables = t.df2 < 1;
    // Lambda = 1 gives F = 0, which counts as an error too; pW then stays NaN.
    if (t.F > 0)
        t.pW = fTail(t.df1, t.df2, t.F);
    else
        t.wilksError = true;

    t.pillai = V;
    // The smaller of p and G - 1, the largest value the trace can approach. For V = 1.25, N = 30,
    // G = 3 and p = 2, vs = 0.625, df2P = 54 and FP = 0.625 / 0.375 * 54 / 4 = 22.5.
    const double sdim = G - 1 > p ? p : G - 1;
    t.df1P = p * (G - 1);
    t.df2P = sdim * (N - G - p + sdim);
    const double vs = V / sdim;
    if (vs < 1) {
        t.FP = vs / (1 - vs) * t.df2P / t.df1P;
        t.pP = fTail(t.df1P, t.df2P, t.FP);
    } else {
        t.big = true;
        t.pP = 0;
    }
    return t;
}

void hotelling(const ManovaSetup& s, int g1, int g2, int ma, int mb, double& d2, double& t2) {
    d2 = 0;
    // The quadratic form of the mean difference with the inverse covariance: w is one element of
    // difference times matrix. Swapping g1 and g2 flips both signs and leaves d2 unchanged.
    for (int i = 1; i <= s.n; ++i) {
        double w = 0;
        for (int j = 1; j <= s.n; ++j) w += (s.Gmeans[g1][j] - s.Gmeans[g2][j]) * s.covWbak[j][i];
        d2 += w * (s.Gmeans[g1][i] - s.Gmeans[g2][i]);
    }
    t2 = double(ma) * mb / (ma + mb) * d2;
}

double hotelling_p(int ma, int mb, int pp, double d2) {
    const double df2 = double(ma) + mb - pp - 1;
    // Sizes 10 and 10 with pp = 2 and d2 = 2 give df2 = 17 and F = 3400 / 720 = 4.72. The products
    // are formed as doubles, so large groups do not overflow an int.
    const double F = double(ma) * mb * df2 * d2 / ((double(ma) + mb) * (double(ma) + mb - 2) * pp);
    return betai(df2 / 2, pp / 2.0, df2 / (df2 + pp * F));
}

pairwise::PairTable pairs(const ManovaSetup& s, int constraints) {
    pairwise::PairTable t = pairwise::newPairTable(s.G);
    for (int g1 = 2; g1 <= s.G; ++g1)
        for (int g2 = 1; g2 < g1; ++g2) {
            const int ma = s.counts[g1], mb = s.counts[g2];
            // A skipped pair keeps the entries newPairTable gave it. The size limit uses all n
            // variables, whatever the constraints.
            if (s.singular || ma + mb <= s.n + 1) continue;
            double d2 = 0, t2 = 0;
            hotelling(s, g1, g2, ma, mb, d2, t2);
            const double p = hotelling_p(ma, mb, s.n - constraints, d2);
            pairwise::setPair(t, g1, g2, p, d2);
            // This window's Bonferroni-corrected p is not capped at 1.
            t.bonfP[g1][g2] = t.bonfP[g2][g1] = p * s.G * (s.G - 1) / 2.0;
        }
    // Holm's method ranks the p values against each other, so it has to wait until the loops have
    // entered them.
    pairwise::seqbonferroni(t);
    return t;
}

}  // namespace manova
