#include "analyses/fitting/linmodCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyses/fitting/regressionCalc.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/pairs.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace linmod {

namespace {

double sq(double v) {
    return v * v;
}

// Successful replicates between two progress reports of the bootstrap.
constexpr int bootProgressInterval = 200;

// The iteration of the common slope: rounds, and the change above which it has not converged.
constexpr int commonSlopeRounds = 500;
constexpr double commonSlopeTolerance = 1e-4;

// A failed regression: its data, moments and notices stay, every result is cleared.
Regression failed(const Regression& r, const QString& error) {
    Regression f;
    f.error = error;
    f.notices = r.notices;
    f.n = r.n;
    f.X = r.X;
    f.Y = r.Y;
    f.rows = r.rows;
    f.moments = r.moments;
    f.momentsKnown = r.momentsKnown;
    return f;
}

// One bootstrap replicate's line by the method; false when it has none.
bool replicate(const TarrayD& x, const TarrayD& y, int n, const Options& o, lts::LtsWork& work,
               double& slope, double& intercept) {
    const bool zero = o.zeroIntercept;
    switch (o.method) {
        case Method::OLS:
            return regression::olsreplicate(x, y, n, zero, slope, intercept);
        case Method::RMA:
            return regression::rmareplicate(x, y, n, zero, slope, intercept);
        case Method::MA:
            return regression::mareplicate(x, y, n, zero, slope, intercept);
        case Method::Robust: {
            const lts::LtsFit f = lts::fastlts(x, y, n, zero, true, work);
            slope = f.slope;
            intercept = f.intercept;
            return f.fitted;
        }
    }
    return false;
}

}  // namespace

// ---- Data ----

Pairs pairsOf(const Tcolumn& xcol, const Tcolumn& ycol) {
    KnownPairs known = knownPairs(xcol.vec, ycol.vec, std::min(xcol.nall, ycol.nall));
    Pairs d;
    d.n = known.n();
    d.x = std::move(known.x);
    d.y = std::move(known.y);
    d.rows = std::move(known.rows);
    return d;
}

Pairs pairsOf(const Tcolumn& col) {
    Pairs d;
    d.x = {0.0};
    d.y = {0.0};
    d.rows = {0};
    for (int i = 1; i <= col.nall; ++i) {
        const double y = col.vec[std::size_t(i)];
        if (isMissing(y)) continue;
        d.x.push_back(i);
        d.y.push_back(y);
        d.rows.push_back(i);
    }
    d.n = int(d.x.size()) - 1;
    return d;
}

// ---- One regression ----

Regression oneregress(const Pairs& d, const Options& o, lts::LtsWork& work,
                      const Progress& progress) {
    Regression r;
    const int n = d.n;
    const bool zero = o.zeroIntercept;
    r.n = n;
    r.rows = d.rows;
    r.X = d.x;
    r.Y = d.y;
    r.X.resize(std::size_t(n) + 1);
    r.Y.resize(std::size_t(n) + 1);
    // With two pairs the standard errors, the residual variance and the tests have no degrees
    // of freedom left.
    if (n <= 2) return failed(r, "At least 3 x-y pairs required");
    if (o.loglog) {
        for (int i = 1; i <= n; ++i)
            if (r.X[i] <= 0.0 || r.Y[i] <= 0.0)
                return failed(r, "Cannot logplot zero or negative values");
        for (int i = 1; i <= n; ++i) {
            r.X[i] = std::log10(r.X[i]);
            r.Y[i] = std::log10(r.Y[i]);
        }
    }
    const TarrayD& X = r.X;
    const TarrayD& Y = r.Y;

    const regression::PairMoments pm = regression::pairmoments(X, Y, n);
    r.minx = *std::min_element(X.begin() + 1, X.end());
    r.maxx = *std::max_element(X.begin() + 1, X.end());
    r.meanx = pm.meanx;
    r.meany = pm.meany;
    SlopeMoments& m = r.moments;
    m.n = n;
    m.ex = pm.c.x.e;
    m.ey = pm.c.y.e;
    m.s2x = (zero ? pm.rxx : pm.c.sxx) / (n - 1);
    if (pm.sx == 0.0) return failed(r, "Zero standard deviation on X");
    m.s2y = (zero ? pm.ryy : pm.c.syy) / (n - 1);
    if (pm.sy == 0.0) return failed(r, "Zero standard deviation on Y");
    m.sxy = (zero ? pm.rxy : pm.c.sxy) / (n - 1);
    m.Sxx = pm.c.sxx;
    m.Syy = pm.c.syy;
    m.Sxy = pm.c.sxy;
    r.momentsKnown = true;

    // Correlation about the means, also with a fixed intercept.
    const regression::CorrelationTest c = regression::correlationtest(pm);
    r.r = c.r;
    r.t = c.t;
    r.p = c.p;

    // The data checks above leave the RMA line defined. An undefined MA line fails at once; a
    // failed least-squares or robust fit is reported after its bootstrap.
    regression::LineFit f;
    switch (o.method) {
        case Method::RMA:
            f = regression::rmaline(X, Y, n, zero);
            break;
        case Method::MA:
            f = regression::maline(X, Y, n, zero);
            if (!f.error.isEmpty()) return failed(r, f.error);
            break;
        case Method::OLS:
            f = regression::olsline(X, Y, n, zero);
            break;
        case Method::Robust: {
            const lts::LtsFit l = lts::fastlts(X, Y, n, zero, false, work);
            if (!l.refusal.isEmpty()) r.notices << l.refusal;
            f.slope = l.slope;
            f.intercept = l.intercept;
            f.seSlope = f.seIntercept = 0.0;
            if (!l.fitted) f.error = regression::regressionErrorText;
            break;
        }
    }

    r.boot = bootstrap(X, Y, n, o, f.intercept, f.slope, work, progress);
    if (!r.boot.complete()) r.notices << "Bootstrapping failed";

    if (!f.error.isEmpty()) return failed(r, f.error);
    // The residuals divided by a power of two keep their squares at any magnitude.
    double big = 0.0;
    for (int i = 1; i <= n; ++i)
        big = std::max(big, std::fabs(Y[i] - f.intercept - f.slope * X[i]));
    const int es = scaleExponent(big);
    double rss = 0.0;
    for (int i = 1; i <= n; ++i) rss += sq(std::ldexp(Y[i] - f.intercept - f.slope * X[i], -es));
    const double s2 = rss / (zero ? n - 1 : n - 2);
    r.s2 = scaledOrNan(s2, 2 * es);
    r.s = scaledOrNan(std::sqrt(s2), es);
    if (zero) r.sxx = scaledOrNan(pm.rxx, 2 * pm.c.x.e);
    r.sx = pm.sx;
    r.slope = f.slope;
    r.intercept = f.intercept;
    r.seSlope = f.seSlope;
    r.seIntercept = f.seIntercept;

    residualstats(r);
    r.ppermut = permutationtest(X, Y, n);
    return r;
}

Analysis analyse(const std::vector<Pairs>& pairs, const Options& options,
                 const Progress& progress) {
    Analysis a;
    lts::LtsWork work;
    a.regressions.resize(pairs.size() + 1);
    for (std::size_t k = 0; k < pairs.size(); ++k)
        a.regressions[k + 1] = oneregress(pairs[k], options, work, progress);
    a.comparison = compareslopes(a.regressions, options);
    return a;
}

// ---- Resampling ----

Bootstrap bootstrap(const TarrayD& X, const TarrayD& Y, int n, const Options& o,
                    double obsIntercept, double obsSlope, lts::LtsWork& work,
                    const Progress& progress) {
    Bootstrap b;
    b.intercepts = newVector(bootReplicates);
    b.slopes = newVector(bootReplicates);
    TarrayD xb = newVector(n), yb = newVector(n);
    work.reserve(n);
    int i = 1;
    for (int tries = 1; i <= bootReplicates && tries <= bootTries; ++tries) {
        if (i % bootProgressInterval == 0) reportProgress(progress, i - 1, bootReplicates);
        for (int k = 1; k <= n; ++k) {
            const int j = int(ran1() * n) + 1;
            xb[k] = X[j];
            yb[k] = Y[j];
        }
        double slope = 0.0, intercept = 0.0;
        if (!replicate(xb, yb, n, o, work, slope, intercept)) continue;
        b.intercepts[i] = intercept;
        b.slopes[i] = slope;
        ++i;
    }
    b.filled = i - 1;
    b.intercepts.resize(std::size_t(b.filled) + 1);
    b.slopes.resize(std::size_t(b.filled) + 1);
    if (!b.complete()) return b;
    heapsort(bootReplicates, b.intercepts);
    heapsort(bootReplicates, b.slopes);
    b.interceptLo = 2.0 * obsIntercept - b.intercepts[1950];
    b.interceptHi = 2.0 * obsIntercept - b.intercepts[50];
    b.slopeLo = 2.0 * obsSlope - b.slopes[1950];
    b.slopeHi = 2.0 * obsSlope - b.slopes[50];
    return b;
}

double permutationtest(const TarrayD& X, const TarrayD& Y, int n) {
    // The covariance of a shuffle is sum dx[i] dy[i] over the deviations from the means of the
    // columns divided by powers of two: the means and the scales do not change with the order.
    // (n - 1 divides every covariance alike and is left out.)
    const CentredSums c = centredSums(X, Y, n);
    TarrayD dx = newVector(n), dy = newVector(n);
    for (int i = 1; i <= n; ++i) {
        dx[i] = std::ldexp(X[i], -c.x.e) - c.x.mean;
        dy[i] = std::ldexp(Y[i], -c.y.e) - c.y.mean;
    }
    auto sxy = [&] {
        double s = 0.0;
        for (int i = 1; i <= n; ++i) s += dx[i] * dy[i];
        return s;
    };
    const double c0 = sxy();
    // A permuted covariance equal to the observed one in exact arithmetic counts. Each deviation
    // carries the rounding of its column's magnitudes (the value as written and the mean: at
    // most one unit in the last place of the largest |x| 2^-ex), which reaches every sum of
    // products through the other column's deviations, whatever their order; the products and the
    // sum add at most n + 1 units of sum |dx| |dy| <= sqrt(Sxx Syy). A covariance of time stamps
    // near 1.7E9 a millisecond apart carries the rounding of 1.7E9, not of itself. The slack is
    // twice that bound for both the observed and the permuted covariance: it stays below the
    // 1/12 ms^2 between distinct covariances of such stamps.
    double bx = 0.0, by = 0.0, ax = 0.0, ay = 0.0;
    for (int i = 1; i <= n; ++i) {
        bx = std::max(bx, std::fabs(std::ldexp(X[i], -c.x.e)));
        by = std::max(by, std::fabs(std::ldexp(Y[i], -c.y.e)));
        ax += std::fabs(dx[i]);
        ay += std::fabs(dy[i]);
    }
    const TieRounding rounding =
        roundingOf(2.0 * (bx * ay + by * ax + (n + 1) * std::sqrt(c.sxx * c.syy)), 2.0);
    const double observed = std::fabs(c0);
    int count = 0;
    for (int round = 0; round < permutations; ++round) {
        for (int k = n; k >= 3; --k) {
            const int j = int(ran1() * k) + 1;
            std::swap(dy[std::size_t(j)], dy[std::size_t(k)]);
        }
        const double s = sxy();
        if (notBelow(std::fabs(s), observed, rounding)) ++count;
    }
    return (count + 1) / double(permutations + 1);
}

// ---- Residuals ----

double residual(const Regression& r, int i, double* magnitude) {
    const double fitted = r.slope * r.X[i];
    if (magnitude) *magnitude = std::fabs(r.Y[i]) + std::fabs(r.intercept) + std::fabs(fitted);
    return r.Y[i] - (r.intercept + fitted);
}

void residualstats(Regression& r) {
    const int n = r.n;
    TarrayD e = newVector(n);
    double big = 0.0;
    for (int i = 1; i <= n; ++i) {
        e[i] = r.Y[i] - (r.slope * r.X[i] + r.intercept);
        big = std::max(big, std::fabs(e[i]));
    }
    // Squares of the residuals divided by a power of two stay in range at any magnitude.
    const int es = scaleExponent(big);
    double sse = 0.0;
    for (int i = 1; i <= n; ++i) sse += sq(std::ldexp(e[i], -es));
    r.SEE = scaledOrNan(std::sqrt(sse / n), es);
    const regression::BreuschPagan bp = regression::breuschpagan(r.X, e, n);
    r.breusch = bp.statistic;
    r.breuschp = bp.p;
    r.durbin = regression::durbinwatson(e, n);
    r.durbinp =
        n > exactDurbinWatsonLimit ? missing : regression::durbinwatsonprob(r.X, n, r.durbin);
}

Band confidenceband(const Regression& r, bool zeroIntercept) {
    Band band;
    band.x = newVector(11);
    band.lo = newVector(11);
    band.hi = newVector(11);
    const int n = r.n;
    double t = 0.0;  // the lower 2.5 % point: negative
    tinv(0.025, zeroIntercept ? n - 1 : n - 2, t);
    // sqrt(s2 x^2/Sum x^2) and sqrt((1/n + (x - mean)^2/((n - 1) sx^2)) s2), formed from s and
    // ratios of x so that no square leaves the double range.
    double rootSxx = 0.0;
    if (zeroIntercept) {
        double big = 0.0, sxx = 0.0;
        for (int i = 1; i <= n; ++i) big = std::max(big, std::fabs(r.X[i]));
        const int e = scaleExponent(big);
        for (int i = 1; i <= n; ++i) sxx += sq(std::ldexp(r.X[i], -e));
        rootSxx = std::ldexp(std::sqrt(sxx), e);
    }
    for (int j = 0; j <= 10; ++j) {
        const double x = r.minx + j * (r.maxx - r.minx) / 10.0;
        double h, fitted;
        if (zeroIntercept) {
            h = r.s * std::fabs(x / rootSxx);
            fitted = r.slope * x;
        } else {
            h = std::sqrt(1.0 / n + sq((x - r.meanx) / r.sx) / (n - 1)) * r.s;
            fitted = (x - r.meanx) * r.slope + r.meany;
        }
        band.x[j + 1] = x;
        band.lo[j + 1] = fitted + h * t;
        band.hi[j + 1] = fitted - h * t;
    }
    return band;
}

// ---- Comparison of slopes ----

namespace {

// The RMA or MA slope of pooled moments P (x), Q (y) and S (xy).
double pooledslope(Method method, double P, double Q, double S) {
    if (method == Method::RMA) {
        const double b = std::sqrt(Q / P);
        return S <= 0.0 ? -b : b;
    }
    return (Q - P + std::sqrt(4.0 * S * S + sq(Q - P))) / (2.0 * S);
}

// The moments of regressions[1..g] in common units x 2^-ex, y 2^-ey: the largest of the
// regressions' own powers of two, one for both variables when bothAlike (the major axis depends
// on the relative scale of x and y).
std::vector<SlopeMoments> commonunits(const std::vector<Regression>& regs, bool bothAlike, int& ex,
                                      int& ey) {
    const int g = int(regs.size()) - 1;
    ex = ey = std::numeric_limits<int>::min();
    for (int k = 1; k <= g; ++k) {
        ex = std::max(ex, regs[std::size_t(k)].moments.ex);
        ey = std::max(ey, regs[std::size_t(k)].moments.ey);
    }
    if (bothAlike) ex = ey = std::max(ex, ey);
    std::vector<SlopeMoments> ms(regs.size());
    for (int k = 1; k <= g; ++k) {
        const SlopeMoments& m = regs[std::size_t(k)].moments;
        SlopeMoments& u = ms[std::size_t(k)];
        const int dx = 2 * (m.ex - ex), dy = 2 * (m.ey - ey), dxy = m.ex + m.ey - ex - ey;
        u.n = m.n;
        u.ex = ex;
        u.ey = ey;
        u.s2x = std::ldexp(m.s2x, dx);
        u.s2y = std::ldexp(m.s2y, dy);
        u.sxy = std::ldexp(m.sxy, dxy);
        u.Sxx = std::ldexp(m.Sxx, dx);
        u.Syy = std::ldexp(m.Syy, dy);
        u.Sxy = std::ldexp(m.Sxy, dxy);
    }
    return ms;
}

// The slopes are found in the common units and brought back to the data's units at the end.
Comparison commonslope(const std::vector<Regression>& regressions, Method method) {
    Comparison c;
    c.kind = CompareKind::CommonSlope;
    const int g = int(regressions.size()) - 1;
    const bool rma = method == Method::RMA;
    int ex = 0, ey = 0;
    const std::vector<SlopeMoments> regs = commonunits(regressions, !rma, ex, ey);
    double P = 0.0, Q = 0.0, S = 0.0;
    for (int k = 1; k <= g; ++k) {
        const SlopeMoments& m = regs[std::size_t(k)];
        P += (m.n - 1) * m.s2x;
        Q += (m.n - 1) * m.s2y;
        S += (m.n - 1) * m.sxy;
    }
    if (!rma && S == 0.0) {
        c.kind = CompareKind::ZeroCovariance;
        return c;
    }
    // Residual variance t and its counterpart u about a line of slope b, each pair's m_k.
    auto tu = [rma](const SlopeMoments& m, double b, double& t, double& u) {
        const double mk = (m.n - 1.0) / (m.n - 2.0);
        t = mk * (m.s2y - 2.0 * b * m.sxy + b * b * m.s2x);
        u = rma ? mk * (m.s2y + 2.0 * b * m.sxy + b * b * m.s2x)
                : mk * (b * b * m.s2y + 2.0 * b * m.sxy + m.s2x);
    };
    const double b0 = pooledslope(method, P, Q, S);
    double b = b0, change = 0.0;
    for (int round = 0; round < commonSlopeRounds; ++round) {
        P = Q = S = 0.0;
        for (int k = 1; k <= g; ++k) {
            const SlopeMoments& m = regs[std::size_t(k)];
            double t, u;
            tu(m, b, t, u);
            const double w = rma ? m.n * (1.0 / t + 1.0 / u) : m.n * (1.0 / t - 1.0 / u);
            P += w * m.s2x;
            Q += w * m.s2y;
            S += w * m.sxy;
        }
        const double next = pooledslope(method, P, Q, S);
        change = std::fabs(b - next);
        b = next;
    }
    c.initial = scaledOrNan(b0, ey - ex);
    // An iteration that ends on an undefined slope has not converged either. The change is
    // measured in the data's units.
    c.converged = std::ldexp(change, ey - ex) <= commonSlopeTolerance;
    if (!c.converged) b = b0;
    c.common = scaledOrNan(b, ey - ex);
    double chi2 = 0.0;
    for (int k = 1; k <= g; ++k) {
        const SlopeMoments& m = regs[std::size_t(k)];
        const double mk = (m.n - 1.0) / (m.n - 2.0);
        double t, u;
        tu(m, b, t, u);
        const double ck = rma ? mk * (m.s2y - b * b * m.s2x)
                              : mk * (b * m.s2y + m.sxy - b * m.s2x - b * b * m.sxy);
        double rho = sq(ck / std::sqrt(t * u));
        if (!(rho < 1.0)) rho = 0.999999999999999;
        chi2 -= (m.n - 2.5) * std::log(1.0 - rho);
    }
    c.chi2 = chi2;
    c.df1 = g - 1;
    c.p = chi2 < 0.0 ? 1.0 : GAMMQ((g - 1) / 2.0, chi2 / 2.0);
    return c;
}

Comparison olsslopes(const std::vector<Regression>& regressions) {
    Comparison c;
    c.kind = CompareKind::OlsF;
    const int g = int(regressions.size()) - 1;
    int ex = 0, ey = 0;
    const std::vector<SlopeMoments> regs = commonunits(regressions, false, ex, ey);
    double sxx = 0.0, syy = 0.0, sxy = 0.0, sep = 0.0;
    int N = 0;
    for (int k = 1; k <= g; ++k) {
        const SlopeMoments& m = regs[std::size_t(k)];
        sxx += m.Sxx;
        syy += m.Syy;
        sxy += m.Sxy;
        sep += m.Sxy * m.Sxy / m.Sxx;
        N += m.n;
    }
    const double common = syy - sxy * sxy / sxx;  // SSE of one common slope
    const double diff = sep - sxy * sxy / sxx;    // what separate slopes explain besides
    const double separate = common - diff;
    c.df1 = g - 1;
    c.df2 = N - 2 * g;
    c.F = (diff / c.df1) / (separate / c.df2);
    c.p = betai(c.df2 / 2.0, c.df1 / 2.0, c.df2 / (c.df2 + c.df1 * c.F));
    return c;
}

}  // namespace

Comparison compareslopes(const std::vector<Regression>& regressions, const Options& options) {
    Comparison c;
    const int g = int(regressions.size()) - 1;
    if (g < 2) return c;
    if (options.method == Method::Robust) {
        c.kind = CompareKind::Robust;
        return c;
    }
    if (options.method == Method::OLS && options.zeroIntercept) {
        c.kind = CompareKind::OlsZero;
        return c;
    }
    for (int k = 1; k <= g; ++k)
        if (!regressions[std::size_t(k)].error.isEmpty()) {
            c.kind = CompareKind::NotAllFitted;
            return c;
        }
    if (options.method == Method::OLS) return olsslopes(regressions);
    return commonslope(regressions, options.method);
}

}  // namespace linmod
