#include "analyses/multivariate/discrimCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace discrim {

namespace {

bool isKnownGroup(int g, int G) {
    return g >= 1 && g <= G;
}

// The nearest group mean by squared Mahalanobis distance under an inverse covariance matrix,
// with its scratch vectors, so that the loops over the rows allocate nothing.
class NearestGroup {
public:
    NearestGroup(const TarrayDD& inv, int n, int G)
        : inv_(inv), absInv_(inv), n_(n), G_(G), mag_(newVector(n)), v_(newVector(n)) {
        for (auto& row : absInv_)
            for (double& value : row) value = std::fabs(value);
    }

    // The group g of smallest (x - means[g])' (inv + beta a a') (x - means[g]) (beta 0: inv
    // alone), the first on a tie: a later group only when clearly nearer, by more than the
    // rounding of the squared distance that the magnitudes of x and the means have under each
    // term (units in the last place of it, some for each column of the sums), so that
    // distances equal in exact arithmetic count as equal whatever the rounding of the means.
    int operator()(const TarrayD& x, const TarrayDD& means, const TarrayD* a = nullptr,
                   double beta = 0) {
        const int n = n_;
        for (int i = 1; i <= n; ++i) {
            mag_[i] = std::fabs(x[i]);
            for (int g = 1; g <= G_; ++g) mag_[i] = std::max(mag_[i], std::fabs(means[g][i]));
        }
        double scale = 0.0, aMag = 0.0;
        for (int i = 1; i <= n; ++i) {
            const TarrayD& row = absInv_[i];
            double s = 0.0;
            for (int j = 1; j <= n; ++j) s += row[j] * mag_[j];
            scale += s * mag_[i];
            if (a) aMag += std::fabs((*a)[i]) * mag_[i];
        }
        scale += beta * aMag * aMag;
        const double slack = boundSlack(scale, 8.0 + 4.0 * n);
        int best = 1;
        double bestD = 0;
        for (int g = 1; g <= G_; ++g) {
            const TarrayD& m = means[g];
            for (int i = 1; i <= n; ++i) v_[i] = x[i] - m[i];
            double d2 = 0, av = 0;
            for (int i = 1; i <= n; ++i) {
                const TarrayD& row = inv_[i];
                double w = 0;
                for (int j = 1; j <= n; ++j) w += row[j] * v_[j];
                d2 += v_[i] * w;
                if (a) av += (*a)[i] * v_[i];
            }
            d2 += beta * av * av;
            if (g == 1 || clearlyBelowBound(d2, bestD, slack)) {
                best = g;
                bestD = d2;
            }
        }
        return best;
    }

private:
    const TarrayDD& inv_;
    TarrayDD absInv_;
    int n_, G_;
    TarrayD mag_, v_;
};

bool invertInPlace(TarrayDD& a, int n) {
    TarrayDD rhs = newMatrix(n, 1);
    int error = 0;
    gaussj(a, n, rhs, 1, error, true);
    return error == 0;
}

// The class of row `row` from the means and the pooled covariance of the other rows, both
// recomputed from them (each group's mean, the column means for a group left without rows, the
// within-group products with divisor Nk - G - 1), the covariance inverted by Gauss-Jordan
// elimination; 0 when it is singular.
int classifiedWithoutRow(const TarrayDD& z, int N, int n, const TarrayI& groups, int G, int Nk,
                         int row) {
    TarrayD cmean = newVector(n), x = newVector(n);
    TarrayDD gm = newMatrix(G, n), cov = newMatrix(n, n);
    TarrayI cnt(std::size_t(G) + 1, 0);
    for (int i = 1; i <= N; ++i)
        if (i != row && isKnownGroup(groups[i], G))
            for (int j = 1; j <= n; ++j) cmean[j] += z[i][j];
    for (int j = 1; j <= n; ++j) cmean[j] /= Nk - 1;
    for (int i = 1; i <= N; ++i)
        if (i != row && isKnownGroup(groups[i], G)) {
            ++cnt[groups[i]];
            for (int j = 1; j <= n; ++j) gm[groups[i]][j] += z[i][j] - cmean[j];
        }
    for (int g = 1; g <= G; ++g)
        for (int j = 1; j <= n; ++j) gm[g][j] = cnt[g] > 0 ? gm[g][j] / cnt[g] : 0.0;
    for (int i = 1; i <= N; ++i) {
        if (i == row || !isKnownGroup(groups[i], G)) continue;
        const TarrayD& m = gm[groups[i]];
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b)
                cov[a][b] += (z[i][a] - cmean[a] - m[a]) * (z[i][b] - cmean[b] - m[b]);
    }
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) cov[a][b] /= Nk - G - 1;
    if (!invertInPlace(cov, n)) return 0;
    for (int j = 1; j <= n; ++j) x[j] = z[row][j] - cmean[j];
    return NearestGroup(cov, n, G)(x, gm);
}

}  // namespace

QString checkSelection(int N, int n, int G) {
    if (N < 4 || n < 2) return "Must have at least 4 rows and 2 columns";
    if (n >= N) return "Need more cases than variables";
    if (G < 2) return "Must have at least two groups";
    return QString();
}

CvaResult cva(TarrayDD& B, int N, int n, const TarrayI& groups, int G, const Progress& progress) {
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
    TarrayD colmean(std::size_t(n) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        const double m = Nk > 0 ? multivariate::columnMean(B, j, known) : 0.0;
        colmean[j] = m;
        for (int i = 1; i <= N; ++i) B[i][j] -= m;
    }
    // The analysis runs on the centred data divided by one power of two (z = B 2^-e), chosen
    // so that its largest magnitude lies below 1: the sums of squares and the inversions then
    // see numbers near 1 at any magnitude. A factor common to all columns
    // leaves the rotations, and so the signs of the axes, as they are on the data themselves;
    // coefficients, loadings and means go back to the data's units at the end.
    double largest = 0.0;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= n; ++j)
            if (std::isfinite(B[i][j])) largest = std::max(largest, std::fabs(B[i][j]));
    const int e = scaleExponent(largest);
    // Each column's own power of two (2^-ec, which brings its largest centred magnitude below 1).
    TarrayI ec(std::size_t(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        double big = 0.0;
        for (int i = 1; i <= N; ++i)
            if (std::isfinite(B[i][j])) big = std::max(big, std::fabs(B[i][j]));
        ec[j] = big > 0.0 ? scaleExponent(big) : e;
    }
    // A column more than 2^240 below the largest (1E-100 beside 1E100) is divided by its own
    // power of two instead: in the common scale its products would leave the double range and
    // the within-group matrix would lose its direction. Everything is formed in these units
    // (zs_j = B_j 2^-es_j); the distances, eigenvalues and classes do not depend on them, and
    // coefficients, loadings and means go back to the data's units column by column.
    TarrayI es(std::size_t(n) + 1, e);
    for (int j = 1; j <= n; ++j) es[j] = columnExponent(ec[j], e);
    TarrayDD z = B;
    for (int j = 1; j <= n; ++j)
        if (es[j] != 0)
            for (int i = 1; i <= N; ++i) z[i][j] = std::ldexp(z[i][j], -es[j]);

    // Progress over three passes of the rows: the within-group products, the classification
    // and the jackknifed classification.
    const long long rowCost = static_cast<long long>(n) * n * (G + 1);
    const long long step = progressStep(rowCost), passes = 3LL * N;
    const auto tick = [&](long long done) {
        if (done % step == 0) reportProgress(progress, done, passes);
    };

    TarrayDD gmeans = newMatrix(G, n);
    for (int i = 1; i <= N; ++i)
        if (isKnownGroup(groups[i], G))
            for (int j = 1; j <= n; ++j) gmeans[groups[i]][j] += z[i][j];
    for (int g = 1; g <= G; ++g)
        if (r.counts[g] > 0)
            for (int j = 1; j <= n; ++j) gmeans[g][j] /= r.counts[g];

    // The within-group products are formed on each column divided by its own power of two
    // (2^-ec, which brings the column's largest centred magnitude below 1): Ws. The eigenvalue
    // floor is judged on them, so that a column in mol/L beside one in Pa keeps its direction,
    // as it does when both are written in one unit. W, in the common scale, is Ws multiplied by
    // powers of two (exact, bit for bit what z gives), and its rotations make the axes.
    TarrayDD Ws = newMatrix(n, n);
    TarrayD dev = newVector(n);
    for (int i = 1; i <= N; ++i) {
        tick(i);
        if (!isKnownGroup(groups[i], G)) continue;
        const TarrayD& m = gmeans[groups[i]];
        for (int a = 1; a <= n; ++a) dev[a] = std::ldexp(z[i][a] - m[a], es[a] - ec[a]);
        for (int a = 1; a <= n; ++a) {
            TarrayD& row = Ws[a];
            for (int b = 1; b <= n; ++b) row[b] += dev[a] * dev[b];
        }
    }
    TarrayDD W = Ws;
    for (int a = 1; a <= n; ++a)
        for (int b = 1; b <= n; ++b) W[a][b] = std::ldexp(Ws[a][b], ec[a] + ec[b] - es[a] - es[b]);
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
    // The floor of 1e-7: as many of W's smallest eigenvalues fall to 0 as the columns, each on
    // its own scale, have eigenvalues below it (directions the within-group data do not span).
    int kept = 0;
    {
        TarrayD ds = newVector(n);
        TarrayDD Es = newMatrix(n, n);
        work = Ws;
        jacobi(work, n, ds, Es, nrot);
        for (int k = 1; k <= n; ++k)
            if (ds[k] >= 1e-7) ++kept;
    }
    for (int k = 1; k <= n; ++k) {
        if (k > kept || !(d[k] > 0.0) || !(f[k] > 0.0)) {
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
            r.CV[i][k] = scaledOrNan(cv[i][k], -es[i]);
            r.loadings[i][k] = scaledOrNan(loadings[i][k], es[i]);
        }
    // A score carries the rounding of the data and the means it was formed from: each centred
    // value |B + m| + |m| (at most |B| + 2 |m|), weighted by its coefficient.
    r.scoreMagnitudes = newMatrix(N, K);
    for (int i = 1; i <= N; ++i)
        for (int k = 1; k <= K; ++k)
            for (int j = 1; j <= n; ++j)
                r.scoreMagnitudes[i][k] +=
                    std::fabs(r.CV[j][k]) * (std::fabs(B[i][j]) + 2 * std::fabs(colmean[j]));
    r.Gmeans = newMatrix(G, n);
    for (int g = 1; g <= G; ++g)
        for (int j = 1; j <= n; ++j) r.Gmeans[g][j] = scaledOrNan(gmeans[g][j], es[j]);

    r.classified.assign(std::size_t(N) + 1, 0);
    r.jackknifed.assign(std::size_t(N) + 1, 0);
    TarrayDD inv = Cw;
    if (!invertInPlace(inv, n)) {
        r.errtype = 1;
        return r;
    }
    NearestGroup nearest(inv, n, G);
    for (int i = 1; i <= N; ++i) {
        tick(N + i);
        r.classified[i] = nearest(z[i], gmeans, nullptr);
    }

    // Jackknifing: row r of group g (n_g rows) leaves the within-group products as
    // W' = W - c u u' with u = z_r - mean_g and c = n_g/(n_g - 1), and group g's mean as
    // (sum_g - z_r)/(n_g - 1); a row alone in its group leaves W as it is and its group takes the
    // mean of the other rows. With S = Cw^-1 = (Nk - G) W^-1, Sherman and Morrison's formula gives
    // the inverse of the pooled covariance W'/(Nk - G - 1) as
    //   (Nk - G - 1)/(Nk - G) (S + beta a a'),  a = S u,  beta = c/((Nk - G) delta),
    //   delta = 1 - c u'S u/(Nk - G) = det W'/det W,
    // the same matrix as the inverse of the recomputed covariance, in n^2 steps for n^3. The
    // common factor does not change which group is nearest. A delta of rounding size (W' nearly
    // or exactly singular) is decided by recomputing and inverting W' as written.
    TarrayD gsum = newVector(n), a = newVector(n), u = newVector(n);
    TarrayDD groupSum = newMatrix(G, n);
    for (int i = 1; i <= N; ++i)
        if (isKnownGroup(groups[i], G))
            for (int j = 1; j <= n; ++j) {
                groupSum[groups[i]][j] += z[i][j];
                gsum[j] += z[i][j];
            }
    TarrayDD means = gmeans;
    const double df = Nk - G;
    const double smallestDelta = std::sqrt(machineEpsilon);
    for (int row = 1; row <= N; ++row) {
        tick(2LL * N + row);
        const int g = groups[row];
        if (!isKnownGroup(g, G)) {
            r.jackknifed[row] = missinggroup;
            continue;
        }
        const TarrayD& x = z[row];
        const int ng = r.counts[g];
        double beta = 0;
        if (ng > 1) {
            const double c = double(ng) / (ng - 1);
            for (int j = 1; j <= n; ++j) u[j] = x[j] - gmeans[g][j];
            double q = 0;
            for (int i = 1; i <= n; ++i) {
                double s = 0;
                for (int j = 1; j <= n; ++j) s += inv[i][j] * u[j];
                a[i] = s;
                q += u[i] * s;
            }
            const double delta = 1 - c * q / df;
            if (!(delta >= smallestDelta)) {
                const int k = classifiedWithoutRow(z, N, n, groups, G, Nk, row);
                if (k == 0) {
                    r.errtype = 2;
                    return r;
                }
                r.jackknifed[row] = k;
                continue;
            }
            beta = c / (df * delta);
            for (int j = 1; j <= n; ++j) means[g][j] = (groupSum[g][j] - x[j]) / (ng - 1);
        } else {
            for (int j = 1; j <= n; ++j) means[g][j] = (gsum[j] - x[j]) / (Nk - 1);
        }
        r.jackknifed[row] = nearest(x, means, beta != 0 ? &a : nullptr, beta);
        means[g] = gmeans[g];
    }
    reportProgress(progress, passes, passes);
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
