#include "analyses/fitting/glimCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/linalg.h"
#include "core/numtext.h"
#include "core/specfun.h"

namespace glim {

namespace {

constexpr double muFloor = 1e-9;
constexpr double nearOne = 0.999999999;

// The magnitudes a fitted mean and its residual are formed from: the value itself, the mean,
// and the terms of its linear predictor (of total magnitude etaScale) carried through the link.
double meanScale(int link, double y, double mu, double etaScale) {
    const double g = std::fabs(linkderivfun(link, mu));
    return std::max({std::fabs(y), std::fabs(mu), g > 0.0 ? etaScale / g : 0.0});
}

// True when the residual y - mu of a fitted mean is rounding residue: below residueFraction of
// the magnitudes the mean is formed from. The deviance and Pearson terms of such a point are 0:
// the formulas' cancellations leave them at the rounding level of y, which a dispersion of the
// same size would turn into a significant slope.
bool residualIsResidue(int link, double y, double mu, double etaScale) {
    if (!std::isfinite(mu)) return false;
    return std::fabs(y - mu) <= residueFraction * meanScale(link, y, mu, etaScale);
}

// With u = r/(2 + r), ln(1 + r) = 2 atanh u = 2u(1 + T) with T = u^2/3 + u^4/5 + ...: for
// |u| <= 1/3 (r from -1/2 to 1) the series gives the two small differences below without the
// cancellation of their direct forms, which lose every digit once r is near the square root of
// the rounding unit.
constexpr double seriesLimit = 1.0 / 3.0;
double atanhTail(double u) {
    const double u2 = u * u;
    double term = u2, tail = 0.0;
    for (int k = 1; k <= 30; ++k) {
        const double add = term / (2 * k + 1);
        tail += add;
        if (add <= 1e-17 * tail) break;
        term *= u2;
    }
    return tail;
}
// r - ln(1 + r) = u(r - 2T), for r > -1.
double rMinusLog1p(double r) {
    const double u = r / (2.0 + r);
    if (!(std::fabs(u) <= seriesLimit)) return r - std::log1p(r);
    return u * (r - 2.0 * atanhTail(u));
}
// (1 + r) ln(1 + r) - r = 2u(T + u(1 + T))/(1 - u), for r > -1.
double onePlusRLog1pMinusR(double r) {
    const double u = r / (2.0 + r);
    if (!(std::fabs(u) <= seriesLimit)) return (1.0 + r) * std::log1p(r) - r;
    const double t = atanhTail(u);
    return 2.0 * u * (t + u * (1.0 + t)) / (1.0 - u);
}

}  // namespace

QString distributionReportName(int distribution) {
    return distribution >= 0 && distribution < distributionCount
               ? QString::fromUtf8(distributionNames[distribution])
               : QString();
}
QString linkReportName(int link) {
    return link >= 0 && link < linkCount ? QString::fromUtf8(linkNames[link]).toLower() : QString();
}

double linkfun(int link, double mu) {
    switch (link) {
        case Reciprocal:
            return 1.0 / mu;
        case Log:
            return std::log(mu == 0.0 ? muFloor : mu);
        case Logit:
            if (mu <= 0.0) mu = muFloor;
            if (mu >= 1.0) mu = nearOne;
            return std::log(mu / (1.0 - mu));
        default:
            return mu;
    }
}

double linkinvfun(int link, double eta) {
    switch (link) {
        case Reciprocal:
            return 1.0 / eta;
        case Log:
            return std::exp(eta);
        case Logit:
            if (eta > 1000.0) return 1.0;
            return std::exp(eta) / (std::exp(eta) + 1.0);
        default:
            return eta;
    }
}

double linkderivfun(int link, double mu) {
    if (mu == 0.0) mu = muFloor;
    switch (link) {
        case Reciprocal:
            return -1.0 / (mu * mu);
        case Log:
            return 1.0 / mu;
        case Logit:
            if (mu == 1.0) mu = nearOne;
            return 1.0 / (mu * (1.0 - mu));
        default:
            return 1.0;
    }
}

double initfun(int distribution, double y) {
    return distribution == Binomial ? (y + 0.5) / 2.0 : y;
}

double varfun(int distribution, double mu) {
    double v = 1.0;
    switch (distribution) {
        case Gamma:
            v = mu * mu;
            break;
        case Binomial:
            v = mu * (1.0 - mu);
            break;
        case Poisson:
            v = mu;
            break;
        default:
            break;
    }
    return v == 0.0 ? muFloor : v;
}

// The deviance terms in forms that keep their digits when y is close to mu: with r the relative
// residual, the gamma term is 2(r - ln(1 + r)), the Poisson term 2 mu ((1 + r) ln(1 + r) - r),
// and the binomial term the sum of two such Poisson terms, of y about mu and of 1 - y about
// 1 - mu (their linear parts cancel exactly). Each equals the textbook form in exact arithmetic.
double devfun(int distribution, double mu, double y) {
    switch (distribution) {
        case Gamma: {
            if (mu == 0.0) mu = muFloor;
            const double r = (y - mu) / mu;
            if (r > -1.0) return 2.0 * rMinusLog1p(r);
            return 2.0 * (r - std::log(y / mu));
        }
        case Binomial: {
            if (mu == 0.0) mu = muFloor;
            if (mu == 1.0) mu = nearOne;
            // A term multiplied by 0 never takes the logarithm of 0.
            if (y == 0.0) return -2.0 * std::log1p(-mu);
            if (y == 1.0) return -2.0 * std::log(mu);
            const double r1 = (y - mu) / mu, r2 = (mu - y) / (1.0 - mu);
            if (r1 > -1.0 && r2 > -1.0)
                return 2.0 * (mu * onePlusRLog1pMinusR(r1) + (1.0 - mu) * onePlusRLog1pMinusR(r2));
            // Far apart (y below 1e-16 of mu): ln((1 - y)/(1 - mu)) by its two log1p, which
            // keep a mean too small to move 1 - mu.
            return 2.0 * (y * std::log(y / mu) + (1.0 - y) * (std::log1p(-y) - std::log1p(-mu)));
        }
        case Poisson: {
            if (mu <= 0.0) mu = muFloor;
            if (y > 0.0) {
                const double r = (y - mu) / mu;
                if (std::isfinite(r)) return 2.0 * mu * onePlusRLog1pMinusR(r);
            }
            const double yl = y <= 0.0 ? muFloor : y;
            return 2.0 * (y * std::log(yl / mu) - (y - mu));
        }
        default:
            return (y - mu) * (y - mu);
    }
}

double sqresidfun(int distribution, double mu, double y) {
    switch (distribution) {
        case Gamma:
            if (mu == 0.0) mu = muFloor;
            return ((y - mu) / mu) * ((y - mu) / mu);
        case Binomial:
            if (mu == 0.0) mu = muFloor;
            if (mu == 1.0) mu = nearOne;
            return (y - mu) * (y - mu) / (mu * (1.0 - mu));
        case Poisson:
            if (mu <= 0.0) mu = muFloor;
            // Divided before it is squared: (y - mu)^2 alone may overflow.
            return (y - mu) / mu * (y - mu);
        default:
            return (y - mu) * (y - mu);
    }
}

QString checkData(const TarrayD& y, int N, int distribution, int link) {
    for (int i = 1; i <= N; ++i) {
        const double v = y[std::size_t(i)];
        if (distribution == Gamma && v <= 0.0)
            return "Gamma distribution requires positive, non-zero y values";
        if (distribution == Binomial && (v < 0.0 || v > 1.0))
            return "Binomial distribution requires values between 0 and 1 inclusive";
        if (link == Reciprocal && v == 0.0) return "Reciprocal link requires non-zero values";
    }
    return QString();
}

namespace {

double largestMagnitude(const TarrayD& y, int N) {
    double largest = 0.0;
    for (int i = 1; i <= N; ++i) largest = std::max(largest, std::fabs(y[std::size_t(i)]));
    return largest;
}

// Responses of normal or gamma errors are fitted divided by a power of two near their largest
// magnitude, so that the fit runs on values near 1: the weights mu^-2, mu^2 or mu^4, squared
// residuals and the dispersion would otherwise overflow or vanish long before the data are
// unusable. The division is exact, and both families are equivariant under it for every link but
// the logit, so the results scale back exactly. The other two keep their data (binomial values
// lie in [0, 1], and a Poisson deviance is not scale-free).
double responseScale(const TarrayD& y, int N, int distribution, int link) {
    if ((distribution != Normal && distribution != Gamma) || link == Logit) return 1.0;
    const double largest = largestMagnitude(y, N);
    if (largest == 0.0 || !std::isfinite(largest)) return 1.0;
    return std::ldexp(1.0, std::ilogb(largest));
}

// The deviance term of a point whose residual is rounding residue of the magnitudes it is
// formed from, else 0. A gamma deviance is relative to each mean; the others are measured on
// the scale of the data, of largest magnitude ymax, so that a mean running to 0 (a binomial or
// Poisson fit of separated zeros, which has no finite estimate) settles once it is residue of
// the data.
double residueTerm(int distribution, double mu, double y, double ymax) {
    double scale = std::max(std::fabs(y), std::fabs(mu));
    if (distribution != Gamma) scale = std::max(scale, ymax);
    return std::fabs(y - mu) <= residueFraction * scale ? devfun(distribution, mu, y) : 0.0;
}

// The start of the iteration: the family's own, but under the logit link the binomial one,
// (y + 1/2)/2, inside (0, 1). A mean of 0 or 1 would start at the guard values, a linear
// predictor of +-20.7 whose weights, near 1e-18, leave the fit where it started.
double startMean(int distribution, int link, double y) {
    return initfun(link == Logit ? int(Binomial) : distribution, y);
}

// A fitted mean carries the rounding of the few operations it is formed by (the linear
// predictor, the inverse link), some units of the magnitudes it comes from; the test allows 64.
constexpr double meanRounding = 64.0 * machineEpsilon;

// What a point adds to the bound of the iteration's test: its deviance term when that is
// residue, and the rounding its term carries from its mean, |dD/dmu| = 2|y - mu|/V(mu) times the
// rounding of the magnitudes the mean is formed from (a response at an offset has residuals far
// below its magnitude, whose rounding moves the deviance by far more than its own).
double settleSlack(int distribution, int link, double mu, double y, double etaScale, double ymax) {
    const double slope = 2.0 * std::fabs(y - mu) / varfun(distribution, mu);
    return residueTerm(distribution, mu, y, ymax) +
           meanRounding * slope * meanScale(link, y, mu, etaScale);
}

// The test of the iteration: the deviance of N points has settled, its change within
// residueFraction of its own size (or the rounding of a sum of N terms, when that is more) and
// within the rounding of the values it is formed from. The bound is relative, so it is the
// same in the data's units as on a response divided by a power of two. An absolute bound stops
// a fit of a large deviance where it still moves its shown digits, and any fixed fraction much
// above rounding stops a fit that hardly depends on its slope: the deviance is flat about its
// minimum, and a change of 1e-6 of it leaves the estimates some 1e-3 of their standard errors
// away.
bool devianceSettled(double delta, double D, double slack, int N) {
    const double relative = std::max(residueFraction, N * machineEpsilon);
    return std::fabs(delta) <= relative * std::fabs(D) + slack;
}

// Solves the 2 x 2 weighted system A b = c by gaussj on its equilibrated form F A F (F b') = F c,
// with F the powers of two that bring the diagonal near 1: the elimination's pivot bound then
// applies relative to the matrix's scale, which the weights put anywhere in the double range.
// The scaling is exact, so the solution and the inverse are those of A. Returns gaussj's text on
// failure.
QString solveWeighted(TarrayDD& A, TarrayDD& c) {
    double f[3] = {1.0, 1.0, 1.0};
    for (int i = 1; i <= 2; ++i) {
        const double d = A[std::size_t(i)][std::size_t(i)];
        if (d > 0.0 && std::isfinite(d)) f[i] = std::ldexp(1.0, -(std::ilogb(d) / 2));
    }
    const auto equilibrate = [&]() {
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j)
                A[std::size_t(i)][std::size_t(j)] = A[std::size_t(i)][std::size_t(j)] * f[i] * f[j];
    };
    equilibrate();
    for (int i = 1; i <= 2; ++i) c[std::size_t(i)][1] *= f[i];
    const QString error = gaussjError(A, 2, c, 1);
    if (!error.isEmpty()) return error;
    // A^-1 = F (F A F)^-1 F and b = F b'.
    equilibrate();
    for (int i = 1; i <= 2; ++i) c[std::size_t(i)][1] *= f[i];
    return QString();
}

// The fit of fit() on responses that stay within range.
Result fitInRange(const TarrayD& x, const TarrayD& y, int N, int distribution, int link) {
    Result r;
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    TarrayD w(std::size_t(N + 1), 0.0), z(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(distribution, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    TarrayDD A(3, TarrayD(3, 0.0)), c(3, TarrayD(2, 0.0));
    // The weighted least-squares step solves for the intercept at the weighted mean of x, bc,
    // and the slope: the same line as b + a x, without the loss of digits of the uncentred
    // normal equations when x lies far from 0 (x near 1e6 squares to 1e12).
    double centre = 0.0, bc = 0.0;
    const double ymax = largestMagnitude(y, N);
    // The first deviance is compared with none: it may lie within rounding of any fixed start.
    double previous = HUGE_VAL;
    bool settled = false;
    int iter = 0;
    while (!settled && iter < maxIterations) {
        ++iter;
        double sw = 0.0, swx = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)];
            const double g = linkderivfun(link, m);
            w[std::size_t(i)] = 1.0 / (varfun(distribution, m) * g * g);
            z[std::size_t(i)] = (y[std::size_t(i)] - m) * g + eta[std::size_t(i)];
            sw += w[std::size_t(i)];
            swx += w[std::size_t(i)] * x[std::size_t(i)];
        }
        centre = sw > 0.0 && std::isfinite(swx / sw) ? swx / sw : 0.0;
        double t0 = 0.0;
        for (int i = 1; i <= N; ++i) t0 += w[std::size_t(i)] * z[std::size_t(i)];
        // The system is solved for z about its weighted mean (the intercept taking the mean
        // back afterwards): the slope is the same, without the rounding of a large common part
        // of z (a response varying by one part in 1e9 keeps its trend).
        const double zbar = sw > 0.0 && std::isfinite(t0 / sw) ? t0 / sw : 0.0;
        double s01 = 0, s11 = 0, t0c = 0, t1c = 0;
        for (int i = 1; i <= N; ++i) {
            const double wi = w[std::size_t(i)], ui = x[std::size_t(i)] - centre;
            const double zi = z[std::size_t(i)] - zbar;
            s01 += wi * ui;
            s11 += wi * ui * ui;
            t0c += wi * zi;
            t1c += wi * ui * zi;
        }
        A[1][1] = sw;
        A[1][2] = A[2][1] = s01;
        A[2][2] = s11;
        c[1][1] = t0c;
        c[2][1] = t1c;
        r.error = solveWeighted(A, c);
        if (!r.error.isEmpty()) {
            // One message, and no iteration on garbage.
            r.iterations = iter;
            return r;
        }
        bc = c[1][1] + zbar;
        r.a = c[2][1];
        r.b = bc - r.a * centre;
        double D = 0.0, slack = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double slopePart = r.a * (x[std::size_t(i)] - centre);
            eta[std::size_t(i)] = bc + slopePart;
            mu[std::size_t(i)] = linkinvfun(link, eta[std::size_t(i)]);
            D += devfun(distribution, mu[std::size_t(i)], y[std::size_t(i)]);
            slack += settleSlack(distribution, link, mu[std::size_t(i)], y[std::size_t(i)],
                                 std::fabs(bc) + std::fabs(slopePart), ymax);
        }
        settled = devianceSettled(D - previous, D, slack, N);
        previous = D;
    }
    r.iterations = iter;
    if (iter >= maxIterations) {
        r.error = "IRLS did not converge within maximum number of iterations";
        return r;
    }
    double D = 0.0, X2 = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double m = mu[std::size_t(i)], yi = y[std::size_t(i)];
        const double etaScale = std::fabs(bc) + std::fabs(r.a * (x[std::size_t(i)] - centre));
        if (residualIsResidue(link, yi, m, etaScale)) continue;
        D += devfun(distribution, m, yi);
        X2 += sqresidfun(distribution, m, yi);
    }
    r.deviance = D;
    r.pearson = X2;
    r.phi = (distribution == Binomial || distribution == Poisson) ? 1.0 : X2 / (N - 2);
    // The inverse of the centred system, carried to the intercept at x = 0: var(b) =
    // var(bc) - 2 centre cov(bc, a) + centre^2 var(a).
    const double varA = A[2][2];
    const double varB = A[1][1] - 2.0 * centre * A[1][2] + centre * centre * varA;
    r.sea = std::sqrt(varA * r.phi);
    r.seb = std::sqrt(varB * r.phi);
    r.nullDeviance = devInterceptOnly(y, N, distribution, link);
    // A drop of the deviance within rounding of the deviances is none, and a drop below 0 is
    // 0. A fit without dispersion (every residual rounding residue) has no likelihood: G, its p
    // and the log likelihood would be divisions by 0; nor has a fit whose deviance or
    // dispersion overflowed.
    if (!std::isfinite(D) || !std::isfinite(r.nullDeviance) || !std::isfinite(r.phi)) return r;
    double drop = r.nullDeviance - D;
    if (std::fabs(drop) <= residueFraction * std::max(std::fabs(r.nullDeviance), std::fabs(D)))
        drop = 0.0;
    if (r.phi > 0.0) {
        r.G = std::max(0.0, drop / r.phi);
        if (std::isfinite(r.G)) r.p = GAMMQ(0.5, r.G / 2.0);
        r.loglik = D == 0.0 ? 0.0 : -D / (2.0 * r.phi);
    }
    return r;
}

}  // namespace

Result fit(const TarrayD& x, const TarrayD& y, int N, int distribution, int link) {
    const double s = responseScale(y, N, distribution, link);
    if (s == 1.0) return fitInRange(x, y, N, distribution, link);
    TarrayD scaled(y);
    for (int i = 1; i <= N; ++i) scaled[std::size_t(i)] = y[std::size_t(i)] / s;
    Result r = fitInRange(x, scaled, N, distribution, link);
    // The coefficients back on the scale of y: the linear predictor of y/s is eta/s (identity),
    // eta s (reciprocal) or eta - ln s (log). G, p and the log likelihood are scale-free; the
    // normal deviances and dispersion carry s^2 (and may overflow: shown as not computable).
    const double f = link == Identity ? s : link == Reciprocal ? 1.0 / s : 1.0;
    r.a *= f;
    r.sea *= f;
    r.seb *= f;
    r.b = link == Log ? r.b + std::log(s) : r.b * f;
    if (distribution == Normal) {
        // A value beyond a double's range either way is not computable, not infinite or 0.
        const auto square = [s](double v) {
            const double u = v * s * s;
            return std::isfinite(u) && (u != 0.0 || v == 0.0) ? u : NAN;
        };
        r.deviance = square(r.deviance);
        r.pearson = square(r.pearson);
        r.nullDeviance = square(r.nullDeviance);
        r.phi = square(r.phi);
    }
    return r;
}

double devInterceptOnly(const TarrayD& y, int N, int distribution, int link) {
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(distribution, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    const double ymax = largestMagnitude(y, N);
    double previous = HUGE_VAL, b0 = 0.0;
    bool settled = false;
    for (int iter = 0; !settled && iter < maxIterations; ++iter) {
        double sw = 0.0, swz = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)];
            const double g = linkderivfun(link, m);
            const double w = 1.0 / (varfun(distribution, m) * g * g);
            sw += w;
            swz += w * ((y[std::size_t(i)] - m) * g + eta[std::size_t(i)]);
        }
        b0 = swz / sw;
        const double m0 = linkinvfun(link, b0);
        double D = 0.0, slack = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = b0;
            mu[std::size_t(i)] = m0;
            D += devfun(distribution, m0, y[std::size_t(i)]);
            slack += settleSlack(distribution, link, m0, y[std::size_t(i)], std::fabs(b0), ymax);
        }
        settled = devianceSettled(D - previous, D, slack, N);
        previous = D;
    }
    double D = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double m = mu[std::size_t(i)], yi = y[std::size_t(i)];
        if (!residualIsResidue(link, yi, m, std::fabs(b0))) D += devfun(distribution, m, yi);
    }
    return D;
}

QString title(int link, double a, double b) {
    QString t = floatToStrG(a, 5);
    if (b < 0.0)
        t += "x" + floatToStrG(b, 5);
    else if (b > 0.0)
        t += "x+" + floatToStrG(b, 5);
    else
        t += "x";
    switch (link) {
        case Reciprocal:
            return "y = 1/(" + t + ")";
        case Log:
            return "y = exp(" + t + ")";
        case Logit:
            return "y = exp(" + t + ") / (1+exp(" + t + "))";
        default:
            return "y = " + t;
    }
}

}  // namespace glim
