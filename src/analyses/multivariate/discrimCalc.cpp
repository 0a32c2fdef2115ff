#include "analyses/multivariate/discrimCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/resampling.h"

namespace discrim {

namespace {

bool isKnownGroup(int g, int G) {
    return g >= 1 && g <= G;
}

// The group of smallest squared Mahalanobis distance of x from means[1..G], the first on a
// tie: a later group only when clearly nearer (core/resampling.h), the scale being the squared
// distance that the magnitudes of x and the means have, so that distances equal in exact
// arithmetic count as equal whatever the rounding of the means.
int nearestGroup(const TarrayD& x, const TarrayDD& means, const TarrayDD& inv, int n, int G) {
    TarrayD mag = newVector(n);
    for (int i = 1; i <= n; ++i) {
        mag[i] = std::fabs(x[i]);
        for (int g = 1; g <= G; ++g) mag[i] = std::max(mag[i], std::fabs(means[g][i]));
    }
    double scale = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) scale += std::fabs(inv[i][j]) * mag[i] * mag[j];
    int best = 1;
    double bestD = 0;
    for (int g = 1; g <= G; ++g) {
        double d2 = 0;
        for (int i = 1; i <= n; ++i) {
            double w = 0;
            for (int j = 1; j <= n; ++j) w += inv[i][j] * (x[j] - means[g][j]);
            d2 += (x[i] - means[g][i]) * w;
        }
        if (g == 1 || clearlyBelow(d2, bestD, scale)) {
            best = g;
            bestD = d2;
        }
    }
    return best;
}

bool invertInPlace(TarrayDD& a, int n) {
    TarrayDD rhs = newMatrix(n, 1);
    int error = 0;
    gaussj(a, n, rhs, 1, error, true);
    return error == 0;
}

}  // namespace

QString checkSelection(int N, int n, int G) {
    if (N < 4 || n < 2) return "Must have at least 4 rows and 2 columns";
    if (n >= N) return "Need more cases than variables";
    if (G < 2) return "Must have at least two groups";
    return QString();
}

CvaResult cva(TarrayDD& B, int N, int n, const TarrayI& groups, int G) {
    CvaResult r;
    r.N = N;
    r.n = n;
    r.G = G;
    r.K = std::min(G - 1, n);
    const int K = r.K;
    r.counts.assign(std::size_t(G) + 1, 0);
    for (int i = 1; i <= N; ++i)
        if (isKnownGroup(groups[i], G)) {
            ++r.counts[groups[i]];
            ++r.Nk;
        }
    const int Nk = r.Nk;

    // Centred in place on the known rows' means (the window's matrix keeps the centred data).
    std::vector<int> known;
    known.reserve(std::size_t(Nk));
    for (int i = 1; i <= N; ++i)
        if (isKnownGroup(groups[i], G)) known.push_back(i);
    for (int j = 1; j <= n; ++j) {
        const double m = Nk > 0 ? multivariate::columnMean(B, j, known) : 0.0;
        for (int i = 1; i <= N; ++i) B[i][j] -= m;
    }
    // The analysis runs on the centred columns divided by powers of two (z = B 2^-e): its
    // eigenvalues, scores and Mahalanobis distances do not depend on the columns' units, and the
    // sums of squares, the eigenvalue floor and the inversions then see numbers near 1 at any
    // magnitude. Coefficients, loadings and means go back to the data's units at the end.
    TarrayDD z = B;
    const TarrayI e = multivariate::scaleColumns(z, N, n);

    TarrayDD gmeans = newMatrix(G, n);
    for (int i = 1; i <= N; ++i)
        if (isKnownGroup(groups[i], G))
            for (int j = 1; j <= n; ++j) gmeans[groups[i]][j] += z[i][j];
    for (int g = 1; g <= G; ++g)
        if (r.counts[g] > 0)
            for (int j = 1; j <= n; ++j) gmeans[g][j] /= r.counts[g];

    TarrayDD W = newMatrix(n, n);
    for (int i = 1; i <= N; ++i) {
        if (!isKnownGroup(groups[i], G)) continue;
        const TarrayD& m = gmeans[groups[i]];
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) W[a][b] += (z[i][a] - m[a]) * (z[i][b] - m[b]);
    }
    TarrayDD Cw = W;
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) Cw[a][b] /= Nk - G;

    int nrot = 0;
    TarrayDD work = W, E = newMatrix(n, n), F = newMatrix(n, n);
    TarrayD d = newVector(n), f = newVector(n);
    jacobi(work, n, d, E, nrot);
    eigsrt(d, E, n);
    work = Cw;
    jacobi(work, n, f, F, nrot);
    eigsrt(f, F, n);
    for (int k = 1; k <= n; ++k) {
        if (d[k] < 1e-7) {
            d[k] = 0;
            f[k] = 0;
        } else {
            d[k] = std::sqrt(1 / d[k]);
            f[k] = std::sqrt(1 / f[k]);
        }
    }

    TarrayDD Bm = newMatrix(n, n);
    for (int g = 1; g <= G; ++g)
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) Bm[a][b] += r.counts[g] * gmeans[g][a] * gmeans[g][b];
    // H = diag(d) E' Bm E diag(d)
    TarrayDD BE = newMatrix(n, n), H = newMatrix(n, n);
    for (int a = 1; a <= n; ++a)
        for (int k = 1; k <= n; ++k)
            for (int c = 1; c <= n; ++c) BE[a][k] += Bm[a][c] * E[c][k];
    for (int k = 1; k <= n; ++k)
        for (int l = 1; l <= n; ++l) {
            double s = 0;
            for (int a = 1; a <= n; ++a) s += E[a][k] * BE[a][l];
            H[k][l] = d[k] * s * d[l];
        }
    TarrayD gval = newVector(n);
    TarrayDD A = newMatrix(n, n);
    jacobi(H, n, gval, A, nrot);
    eigsrt(gval, A, n);

    r.eig = newVector(K);
    r.percent = newVector(K);
    double total = 0;
    for (int k = 1; k <= K; ++k) {
        r.eig[k] = gval[k];
        total += gval[k];
    }
    for (int k = 1; k <= K; ++k) r.percent[k] = 100 * gval[k] / total;

    // Coefficients and loadings of the scaled columns; the scores are the data's.
    TarrayDD cv = newMatrix(n, K), loadings = newMatrix(n, K);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= K; ++k)
            for (int j = 1; j <= n; ++j) cv[i][k] += E[i][j] * f[j] * A[j][k];
    r.scores = newMatrix(N, K);
    for (int i = 1; i <= N; ++i)
        for (int k = 1; k <= K; ++k)
            for (int j = 1; j <= n; ++j) r.scores[i][k] += z[i][j] * cv[j][k];
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= K; ++k)
            for (int j = 1; j <= n; ++j) loadings[i][k] += Cw[i][j] * cv[j][k];
    r.CV = newMatrix(n, K);
    r.loadings = newMatrix(n, K);
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= K; ++k) {
            r.CV[i][k] = scaledOrNan(cv[i][k], -e[i]);
            r.loadings[i][k] = scaledOrNan(loadings[i][k], e[i]);
        }
    r.Gmeans = newMatrix(G, n);
    for (int g = 1; g <= G; ++g)
        for (int j = 1; j <= n; ++j) r.Gmeans[g][j] = scaledOrNan(gmeans[g][j], e[j]);

    r.classified.assign(std::size_t(N) + 1, 0);
    r.jackknifed.assign(std::size_t(N) + 1, 0);
    TarrayDD inv = Cw;
    if (!invertInPlace(inv, n)) {
        r.errtype = 1;
        return r;
    }
    for (int i = 1; i <= N; ++i) r.classified[i] = nearestGroup(z[i], gmeans, inv, n, G);

    // Each row classified by the means and pooled covariance of the other rows.
    TarrayD cmean = newVector(n), x = newVector(n);
    TarrayDD gm = newMatrix(G, n), cov = newMatrix(n, n);
    TarrayI cnt(std::size_t(G) + 1, 0);
    for (int row = 1; row <= N; ++row) {
        if (!isKnownGroup(groups[row], G)) {
            r.jackknifed[row] = missinggroup;
            continue;
        }
        std::fill(cmean.begin(), cmean.end(), 0.0);
        for (int i = 1; i <= N; ++i)
            if (i != row && isKnownGroup(groups[i], G))
                for (int j = 1; j <= n; ++j) cmean[j] += z[i][j];
        for (int j = 1; j <= n; ++j) cmean[j] /= Nk - 1;
        for (auto& v : gm) std::fill(v.begin(), v.end(), 0.0);
        std::fill(cnt.begin(), cnt.end(), 0);
        for (int i = 1; i <= N; ++i)
            if (i != row && isKnownGroup(groups[i], G)) {
                ++cnt[groups[i]];
                for (int j = 1; j <= n; ++j) gm[groups[i]][j] += z[i][j] - cmean[j];
            }
        for (int g = 1; g <= G; ++g)
            for (int j = 1; j <= n; ++j) gm[g][j] = cnt[g] > 0 ? gm[g][j] / cnt[g] : 0.0;
        for (auto& v : cov) std::fill(v.begin(), v.end(), 0.0);
        for (int i = 1; i <= N; ++i) {
            if (i == row || !isKnownGroup(groups[i], G)) continue;
            const TarrayD& m = gm[groups[i]];
            for (int a = 1; a <= n; ++a)
                for (int b = 1; b <= n; ++b)
                    cov[a][b] += (z[i][a] - cmean[a] - m[a]) * (z[i][b] - cmean[b] - m[b]);
        }
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) cov[a][b] /= Nk - G - 1;
        if (!invertInPlace(cov, n)) {
            r.errtype = 2;
            return r;
        }
        for (int j = 1; j <= n; ++j) x[j] = z[row][j] - cmean[j];
        r.jackknifed[row] = nearestGroup(x, gm, cov, n, G);
    }
    return r;
}

TarrayII confusion(const CvaResult& r, const TarrayI& groups, const TarrayI& classes) {
    TarrayII c = newMatrixI(r.G, r.G);
    for (int i = 1; i <= r.N; ++i) {
        const int g = groups[i], h = classes[i];
        if (isKnownGroup(g, r.G) && isKnownGroup(h, r.G)) ++c[g][h];
    }
    return c;
}

}  // namespace discrim
