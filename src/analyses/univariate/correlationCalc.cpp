#include "analyses/univariate/correlationCalc.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/linalg.h"
#include "core/minimize1d.h"
#include "core/sizelimits.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace correlation {

namespace {

const QString tooManyMissing =
    QStringLiteral("Some pair of columns contains too many missing values");

double studentP(double t, double df) {
    return betai(df / 2.0, 0.5, df / (df + t * t));
}

// The rows of columns i and j where both are known, as two vectors; the count is returned.
int completePairs(const TarrayDD& a, int M, int i, int j, TarrayD& x, TarrayD& y) {
    x.assign(1, 0.0);
    y.assign(1, 0.0);
    for (int r = 1; r <= M; ++r) {
        const double u = a[r][i], v = a[r][j];
        if (isMissing(u) || isMissing(v)) continue;
        x.push_back(u);
        y.push_back(v);
    }
    return int(x.size()) - 1;
}

bool allEqual(const TarrayD& x, int n) {
    for (int k = 2; k <= n; ++k)
        if (x[k] != x[1]) return false;
    return true;
}

PairValue rankCorrelation(const TarrayD& x, const TarrayD& y, int n, Statistic statistic) {
    PairValue v;
    if (statistic == Statistic::Kendall) {
        double tau = 0, z = 0, p = 1;
        kendl1(x, y, n, tau, z, p);
        if (tau == missing) {
            v.kind = PairValue::Kind::NotAvailable;
        } else {
            v.s = tau;
            v.p = p;
        }
        return v;
    }
    // A variable whose values are all tied leaves Spearman's coefficient without a value.
    if (allEqual(x, n) || allEqual(y, n)) {
        v.kind = PairValue::Kind::NotAvailable;
        return v;
    }
    double d = 0, zd = 0, probd = 1, rs = 0, probrs = 1;
    spear(x, y, n, d, zd, probd, rs, probrs);
    if (statistic == Statistic::SpearmanD) {
        v.s = d;
        v.p = probd;
    } else {
        v.s = rs;
        v.p = probrs;
        if (n <= spearmanExactLimit) spearexact(x, y, n, v.p);
    }
    return v;
}

}  // namespace

void pearson(const TarrayD& x, const TarrayD& y, int n, double& r, double& prob) {
    // Each column is divided by the power of two that brings its largest magnitude below 1
    // (exactly), so that columns of 1e-200 or 1e200 keep their squares; r does not depend on the
    // scale.
    double bigx = 0.0, bigy = 0.0;
    for (int k = 1; k <= n; ++k) {
        bigx = std::max(bigx, std::fabs(x[k]));
        bigy = std::max(bigy, std::fabs(y[k]));
    }
    const int ex = scaleExponent(bigx), ey = scaleExponent(bigy);
    double mx = 0.0, my = 0.0;
    for (int k = 1; k <= n; ++k) {
        mx += std::ldexp(x[k], -ex);
        my += std::ldexp(y[k], -ey);
    }
    mx /= n;
    my /= n;
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double dx = std::ldexp(x[k], -ex) - mx, dy = std::ldexp(y[k], -ey) - my;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    // A column without variation has no correlation: r = 0 (and p = 1). Its deviations from a
    // rounded mean are not variation.
    const bool noVariation = sxx == 0.0 || syy == 0.0 || allEqual(x, n) || allEqual(y, n);
    r = noVariation ? 0.0 : sxy / (std::sqrt(sxx) * std::sqrt(syy));
    const double df = n - 2.0;
    const double arg = df / ((1.0 - r + 1e-10) * (1.0 + r + 1e-10));
    const double t = arg > 0.0 ? r * std::sqrt(arg) : 0.0;
    prob = studentP(t, df);
}

void parscorr(const TarrayD& x, const TarrayD& y, const TarrayDD& z, int n, int p, double& r,
              double& prob) {
    const int q = p + 1;  // a constant and the p controls
    // Every column about its mean, its deviations divided by the power of two that brings the
    // largest below 1: the constant spans the means, so the residuals are those of the columns
    // as they are, while a column near 1E9 (a time stamp) beside the constant no longer makes
    // the normal equations as ill-conditioned as its offset is large; r does not depend on a
    // column's units, and columns near 1E150 or 1E-150 keep their squares and products in the
    // double range. A column of equal values has no deviations, whatever the rounding of its
    // mean.
    const auto scaledCopy = [n](auto value) {
        TarrayD v = newVector(n);
        bool equal = true;
        for (int row = 1; row <= n; ++row) {
            v[row] = value(row);
            equal = equal && v[row] == v[1];
        }
        if (equal) return newVector(n);
        const ScaledColumn s = scaledColumn(v, n);
        double big = 0.0;
        for (int row = 1; row <= n; ++row) {
            v[row] = std::ldexp(v[row], -s.e) - s.mean;
            big = std::max(big, std::fabs(v[row]));
        }
        const int e = scaleExponent(big);
        for (int row = 1; row <= n; ++row) v[row] = std::ldexp(v[row], -e);
        return v;
    };
    const TarrayD xs = scaledCopy([&](int row) { return x[row]; });
    const TarrayD ys = scaledCopy([&](int row) { return y[row]; });
    TarrayDD zs(std::size_t(q) + 1);
    zs[1] = newVector(n, 1.0);
    for (int c = 2; c <= q; ++c) zs[c] = scaledCopy([&](int row) { return z[row][c - 1]; });
    auto Z = [&](int row, int c) { return zs[c][row]; };
    TarrayDD ztz = newMatrix(q, q);
    TarrayD ztx = newVector(q), zty = newVector(q);
    for (int row = 1; row <= n; ++row)
        for (int c = 1; c <= q; ++c) {
            const double zc = Z(row, c);
            for (int d = 1; d <= q; ++d) ztz[c][d] += zc * Z(row, d);
            ztx[c] += zc * xs[row];
            zty[c] += zc * ys[row];
        }
    int error = 0;
    TarrayDD unused;
    gaussj(ztz, q, unused, 0, error, true);
    if (error != 0) {
        r = NAN;
        prob = -1.0;
        return;
    }
    TarrayD bx = newVector(q), by = newVector(q);
    for (int c = 1; c <= q; ++c)
        for (int d = 1; d <= q; ++d) {
            bx[c] += ztz[c][d] * ztx[d];
            by[c] += ztz[c][d] * zty[d];
        }
    double se = 0, sf = 0, see = 0, sff = 0, sef = 0;
    for (int row = 1; row <= n; ++row) {
        double fx = xs[row], fy = ys[row];
        for (int c = 1; c <= q; ++c) {
            fx -= bx[c] * Z(row, c);
            fy -= by[c] * Z(row, c);
        }
        se += fx;
        sf += fy;
        see += fx * fx;
        sff += fy * fy;
        sef += fx * fy;
    }
    r = (n * sef - se * sf) / (std::sqrt(n * see - se * se) * std::sqrt(n * sff - sf * sf));
    const double df = n - (p + 2.0);
    if (df < 1.0) {
        prob = NAN;
        return;
    }
    const double t = r * std::sqrt(df / (1.0 - r * r));
    prob = studentP(t, df);
}

// ---- Polyserial correlation ----

namespace {

// ln of a probability, raised to 1e-200 first so that an empty tail costs a finite amount.
double clipln(double p) {
    return std::log(std::max(p, 1e-200));
}

// The negative log-likelihood of the categories cat[1..n] (1..K) given the standard scores
// z[1..n] and the thresholds tau[1..K - 1], as a function of rho.
struct PolyserialLikelihood {
    const TarrayD& z;
    const TarrayI& cat;
    const TarrayD& tau;
    int n, K;

    double operator()(double rho) const {
        if (rho <= -1.0 || rho >= 1.0) return 1e100;
        const double a = std::sqrt(1.0 - rho * rho);
        double f = 0.0;
        for (int i = 1; i <= n; ++i) {
            const int k = cat[i];
            const double rz = rho * z[i];
            double p;
            if (k == 1)
                p = alnorm((tau[1] - rz) / a, false);
            else if (k == K)
                p = 1.0 - alnorm((tau[K - 1] - rz) / a, false);
            else
                p = alnorm((tau[k] - rz) / a, false) - alnorm((tau[k - 1] - rz) / a, false);
            f -= clipln(p);
        }
        return f;
    }
};

}  // namespace

PolyserialResult polyser(const TarrayD& x, const TarrayD& y, int n) {
    PolyserialResult res;
    if (n < 2) return res;
    double lo = y[1], hi = y[1];
    for (int i = 1; i <= n; ++i) {
        if (y[i] != std::floor(y[i])) return res;
        lo = std::min(lo, y[i]);
        hi = std::max(hi, y[i]);
    }
    if (hi - lo + 1.0 > maxOrdinalCategories || hi == lo) return res;
    const int K = int(hi - lo) + 1;
    TarrayI cat(std::size_t(n) + 1, 0);
    TarrayI counts(std::size_t(K) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        cat[i] = int(y[i] - lo) + 1;
        ++counts[cat[i]];
    }
    TarrayD tau = newVector(K);
    int cum = 0;
    for (int k = 1; k <= K; ++k) {
        cum += counts[k];
        tau[k] = ppnd(double(cum) / n);
    }

    double mx = 0.0;
    for (int i = 1; i <= n; ++i) mx += x[i];
    mx /= n;
    double ss = 0.0;
    for (int i = 1; i <= n; ++i) ss += (x[i] - mx) * (x[i] - mx);
    const double s = std::sqrt(ss / n);
    if (s == 0.0) return res;
    TarrayD z = newVector(n);
    for (int i = 1; i <= n; ++i) z[i] = (x[i] - mx) / s;

    const PolyserialLikelihood f{z, cat, tau, n, K};
    // Bracketed from -1 towards 0; zero steps take the sign of their sign bit.
    const minimize1d::Objective objective = std::cref(f);
    minimize1d::BracketOptions bracketing;
    bracketing.zeroSign = minimize1d::ZeroSign::FollowBit;
    const minimize1d::Bracket k = minimize1d::bracket(-1.0, 0.0, objective, bracketing);
    minimize1d::BrentOptions search;
    search.zeroSign = minimize1d::ZeroSign::FollowBit;
    const minimize1d::Minimum m = minimize1d::brent(k.ax, k.bx, k.cx, objective, search);
    res.usable = true;
    res.converged = m.converged;
    res.rho = m.x;
    res.chisq = 2.0 * (f(0.0) - m.f);
    if (res.chisq <= 0.0) res.chisq = 1e-10;
    res.p = GAMMQ(0.5, res.chisq / 2.0);
    return res;
}

// ---- The table ----

CorrelationTable correlate(const TarrayDD& a, int M, int N, Statistic statistic) {
    CorrelationTable t;
    if (statistic == Statistic::Partial && N < 3) statistic = Statistic::Pearson;

    if (statistic == Statistic::Polyserial) {
        if (N != 2) {
            t.error = "Polyserial correlation supported for two columns only";
            return t;
        }
        TarrayD x, y;
        const int n = completePairs(a, M, 1, 2, x, y);
        if (n < 3) {
            t.error = "The columns contain too few non-missing values";
            return t;
        }
        const PolyserialResult r = polyser(x, y, n);
        PairValue v;
        v.row = 2;
        v.col = 1;
        if (!r.usable) {
            v.kind = PairValue::Kind::Error;
        } else {
            v.s = r.rho;
            v.p = r.p;
        }
        t.brentNotConverged = r.usable && !r.converged;
        t.pairs.push_back(v);
        return t;
    }

    TarrayDD filled;
    if (statistic == Statistic::Partial) {
        // Each pair regresses on all the other columns: about M N^4 steps in all.
        t.error = sizelimits::checkRows(N, sizelimits::partialColumns, "columns");
        if (!t.error.isEmpty()) return t;
        filled = a;
        fillmissing(filled);
    }
    TarrayD x, y;
    TarrayDD controls;
    for (int i = 2; i <= N; ++i)
        for (int j = 1; j < i; ++j) {
            PairValue v;
            if (statistic == Statistic::Partial) {
                x = newVector(M);
                y = newVector(M);
                controls = newMatrix(M, N - 2);
                for (int r = 1; r <= M; ++r) {
                    x[r] = filled[r][i];
                    y[r] = filled[r][j];
                    int c = 0;
                    for (int k = 1; k <= N; ++k)
                        if (k != i && k != j) controls[r][++c] = filled[r][k];
                }
                parscorr(x, y, controls, M, N - 2, v.s, v.p);
                if (v.p == -1.0) v.kind = PairValue::Kind::Error;
            } else {
                const int n = completePairs(a, M, i, j, x, y);
                if (n < 3) {
                    t.error = tooManyMissing;
                    return t;
                }
                if (statistic == Statistic::Pearson)
                    pearson(x, y, n, v.s, v.p);
                else
                    v = rankCorrelation(x, y, n, statistic);
            }
            v.row = i;
            v.col = j;
            t.pairs.push_back(v);
        }
    return t;
}

}  // namespace correlation
