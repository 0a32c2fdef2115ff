#include "analyses/multivariate/boxmCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/multivariate/scaledcolumns.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace boxm {

namespace {

// Crout's LU decomposition of a in place with scaled partial pivoting; returns the sign of the
// row exchanges (+1 or -1), 0 with singular set when a row is entirely zero.
double luDecompose(TarrayDD& a, int n, TarrayD& vv, bool& singular) {
    singular = false;
    double d = 1;
    for (int i = 1; i <= n; ++i) {
        double big = 0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::abs(a[i][j]));
        if (big == 0) {
            singular = true;
            return 0;
        }
        vv[i] = 1 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double dum = vv[i] * std::abs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (j != imax) {
            std::swap(a[imax], a[j]);
            d = -d;
            vv[imax] = vv[j];
        }
        if (a[j][j] == 0) a[j][j] = 1e-20;
        if (j != n) {
            const double dum = 1 / a[j][j];
            for (int i = j + 1; i <= n; ++i) a[i][j] *= dum;
        }
    }
    return d;
}

// ln det a, when the determinant is positive (and a number): the sum of the pivots'
// logarithms, which neither overflows nor underflows where their product would.
bool logDetIfPositive(TarrayDD& a, int n, TarrayD& vv, bool& singular, double& logDet) {
    double sign = luDecompose(a, n, vv, singular);
    if (singular) return false;
    double sum = 0;
    for (int j = 1; j <= n; ++j) {
        if (a[j][j] < 0) sign = -sign;
        sum += std::log(std::abs(a[j][j]));
    }
    logDet = sum;
    return sign > 0 && std::isfinite(sum);
}

// Upper tail of the F distribution; 0 for f <= 0.
double upperFTail(double f, double dfn, double dfd) {
    if (f <= 0) return 0;
    return betai(dfd / 2, dfn / 2, dfd / (dfd + dfn * f));
}

// The work arrays of one evaluation of M, allocated once for the Monte Carlo.
struct MStatisticWork {
    int N = 0, p = 0, G = 0;
    // ln det of a matrix of the data = ln det of the scaled one + logScale (the columns enter
    // divided by 2^e[j]: 2 ln 2 times the sum of the e[j]).
    double logScale = 0;
    TarrayI counts;
    TarrayDD means, S, Si, a;
    TarrayD vv;
};

// M for the labels lab[1..N] of the rows xr[1..N] (centred and scaled columns); false
// (singular) when a group matrix has a row of zeros; pooledBad when the pooled determinant is
// not positive. The log-determinants are those of the scaled matrices: the shift logScale that
// turns each into the data's cancels in M, (N - G) times for the pooled matrix against n_i - 1
// for each group's, except for the groups whose determinant is left out; that remainder is
// added once. magnitude, when given, receives the scale of M's rounding residue: each
// log-determinant is off by an absolute amount of some units in the last place (its
// determinant's relative residue) besides its own size's, so every term counts with its weight
// times (1 + |ln det|).
bool mStatistic(const TarrayDD& xr, const TarrayI& lab, MStatisticWork& w, double& M, double& s1,
                double& s2, bool& pooledBad, double* magnitude = nullptr) {
    const int N = w.N, p = w.p, G = w.G;
    s1 = s2 = 0;
    double L = 0, scale = 0;
    int weightIn = 0;  // the sum of n_i - 1 over the groups whose determinant counts
    for (auto& row : w.S) std::fill(row.begin(), row.end(), 0.0);
    for (int g = 1; g <= G; ++g) {
        int ng = 0;
        std::fill(w.means[g].begin(), w.means[g].end(), 0.0);
        for (int r = 1; r <= N; ++r)
            if (lab[r] == g) {
                ++ng;
                for (int j = 1; j <= p; ++j) w.means[g][j] += xr[r][j];
            }
        for (auto& row : w.Si) std::fill(row.begin(), row.end(), 0.0);
        if (ng > 1) {
            s1 += 1.0 / (ng - 1);
            s2 += 1.0 / (double(ng - 1) * (ng - 1));
            for (int j = 1; j <= p; ++j) w.means[g][j] /= ng;
            for (int r = 1; r <= N; ++r)
                if (lab[r] == g)
                    for (int i = 1; i <= p; ++i)
                        for (int j = 1; j <= p; ++j)
                            w.Si[i][j] += (xr[r][i] - w.means[g][i]) * (xr[r][j] - w.means[g][j]);
            for (int i = 1; i <= p; ++i)
                for (int j = 1; j <= p; ++j) w.Si[i][j] /= ng - 1;
        }
        if (G < N)
            for (int i = 1; i <= p; ++i)
                for (int j = 1; j <= p; ++j) w.S[i][j] += (ng - 1) * w.Si[i][j] / (N - G);
        for (int i = 1; i <= p; ++i)
            for (int j = 1; j <= p; ++j) w.a[i][j] = w.Si[i][j];
        bool singular = false;
        double ld = 0;
        const bool positive = logDetIfPositive(w.a, p, w.vv, singular, ld);
        if (singular) return false;
        if (positive) {
            L += (ng - 1) * ld;
            weightIn += ng - 1;
            scale += (ng - 1) * (1.0 + std::fabs(ld));
        }
    }
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= p; ++j) w.a[i][j] = w.S[i][j];
    bool singular = false;
    double ld = 0;
    const bool positive = logDetIfPositive(w.a, p, w.vv, singular, ld);
    if (singular) return false;
    pooledBad = !positive;
    const double rest = double((N - G) - weightIn) * w.logScale;
    M = pooledBad ? NAN : (N - G) * ld - L + rest;
    if (magnitude)
        *magnitude = pooledBad ? NAN : scale + (N - G) * (1.0 + std::fabs(ld)) + std::fabs(rest);
    return true;
}

}  // namespace

QString checkSelection(int N, int p, int G) {
    if (N < 4 || p < 2) return "At least 4 rows and 2 columns required";
    if (G < 2) return "At least two groups required";
    return QString();
}

double boxmDet(TarrayDD& a, int n, TarrayD& vv, bool& singular) {
    double d = luDecompose(a, n, vv, singular);
    if (singular) return 0;
    for (int j = 1; j <= n; ++j) d *= a[j][j];
    return d;
}

BoxMResult boxm(const TarrayDD& x, int rows, int p, const TarrayI& groups, int G, int replicates,
                const Progress& progress) {
    BoxMResult res;
    // Rows of no group are left out altogether.
    TarrayDD xr(1);
    TarrayI lab(1, 0);
    for (int r = 1; r <= rows; ++r)
        if (groups[r] >= 1 && groups[r] <= G) {
            xr.push_back(x[r]);
            lab.push_back(groups[r]);
        }
    const int N = int(lab.size()) - 1;
    res.N = N;
    // The columns centred on their means and divided by powers of two: the covariance matrices
    // then hold numbers near 1 and their determinants stay within the double range at any
    // offset or magnitude of the data.
    std::vector<int> all(static_cast<std::size_t>(N));
    for (int r = 1; r <= N; ++r) all[std::size_t(r) - 1] = r;
    for (int j = 1; j <= p; ++j) {
        const double m = multivariate::columnMean(xr, j, all);
        for (int r = 1; r <= N; ++r) xr[r][j] -= m;
    }
    const TarrayI e = multivariate::scaleColumns(xr, N, p);
    MStatisticWork w;
    w.N = N;
    w.p = p;
    w.G = G;
    for (int j = 1; j <= p; ++j) w.logScale += 2 * e[j] * std::log(2.0);
    w.means = newMatrix(G, p);
    w.S = newMatrix(p, p);
    w.Si = newMatrix(p, p);
    w.a = newMatrix(p, p);
    w.vv = newVector(p);
    double M = 0, s1 = 0, s2 = 0, magnitude = 0;
    bool pooledBad = false;
    if (!mStatistic(xr, lab, w, M, s1, s2, pooledBad, &magnitude)) {
        res.error = "Singular covariance matrix";
        return res;
    }
    if (pooledBad) {
        res.error = "Non-positive determinant of pooled covariance matrix";
        return res;
    }
    const double pp = p, g1 = G - 1.0, nG = N - G;
    res.M = M;
    res.df1 = g1 * pp * (pp + 1) / 2;
    const double c1 = (2 * pp * pp + 3 * pp - 1) / (6 * (pp + 1) * g1) * (s1 - 1 / nG);
    const double c2 = (pp - 1) * (pp + 2) / (6 * g1) * (s2 - 1 / (nG * nG));
    res.df2 = (res.df1 + 2) / std::abs(c2 - c1 * c1);
    res.F = M * (1 - c1 - res.df1 / res.df2) / res.df1;
    res.p = upperFTail(res.F, res.df1, res.df2);

    // A permuted M tied with the observed one counts. Both are formed from the same centred
    // and scaled values; each log-determinant carries units in the last place of its own size
    // and of its matrix's entries (magnitude weighs each by n_i - 1, or N - G for the pooled
    // one, times 1 + |ln det|). An entry sums products of deviations as large as reach^2 times
    // the variance (reach, the largest |deviation| over the sd of its column), which moves each
    // ln det by up to 2 p reach^2 units of its relative rounding per unit of weight, the
    // weights summing to 2 (N - G). The units grow with the p (N + p) products behind
    // each determinant; both M's count, so twice the observed magnitude.
    double reach = 0.0;
    for (int j = 1; j <= p; ++j) {
        double far = 0.0, ss = 0.0;
        for (int r = 1; r <= N; ++r) {
            far = std::max(far, std::fabs(xr[r][j]));
            ss += xr[r][j] * xr[r][j];
        }
        if (ss > 0.0) reach = std::max(reach, far / std::sqrt(ss / N));
    }
    const double rounding = magnitude + 2.0 * (N - G) * 2.0 * p * reach * reach;
    const double threshold = lowestTie(M, roundingOf(2.0 * rounding, 8.0 + p * (N + p)));
    int count = 0;
    bool failed = false;
    for (int rep = 1; rep <= replicates; ++rep) {
        for (int k = N; k >= 3; --k) std::swap(lab[k], lab[1 + int(ran1() * k)]);
        double Mstar = 0, t1 = 0, t2 = 0;
        bool bad = false;
        if (!mStatistic(xr, lab, w, Mstar, t1, t2, bad)) {
            failed = true;
            break;
        }
        if (Mstar >= threshold) ++count;
        if (rep % progressInterval == 0) reportProgress(progress, rep, replicates);
    }
    if (!failed) {
        res.monteCarlo = true;
        res.pMonteCarlo = (count + 1.0) / (replicates + 1.0);
    }
    return res;
}

}  // namespace boxm
