#include "analyses/fitting/glimCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/numtext.h"
#include "core/roundingbounds.h"
#include "core/specfun.h"

namespace glim {

namespace {

constexpr double muFloor = 1e-9;
constexpr double nearOne = 0.999999999;

// The units in the last place that a fitted mean carries of the magnitudes it is formed from: a
// few for its linear predictor and the inverse link, and those of the weighted sums over the N
// points behind its coefficients.
double meanUnits(int N) {
    return 64.0 + N;
}

// The magnitudes a fitted mean and its residual are formed from: the value itself, the mean,
// and the terms of its linear predictor (of total magnitude etaScale, the slope times the x as
// written among them) carried through the link.
double meanScale(int link, double y, double mu, double etaScale) {
    const double g = std::fabs(linkderivfun(link, mu));
    return std::max({std::fabs(y), std::fabs(mu), g > 0.0 ? etaScale / g : 0.0});
}

// True when the residual y - mu of a fitted mean is rounding residue: within the rounding of the
// magnitudes the mean and y are formed from (a response near 1.7E9 carries some 1E-6, far below
// its milliseconds), and of the slope times the x as written, ax (an x near 1.7E9 written to the
// millisecond carries its own rounding into the fit of the doubles). The deviance and Pearson
// terms of such a point are 0: the formulas' cancellations leave them at the rounding level of
// y, which a dispersion of the same size would turn into a significant slope.
bool residualIsResidue(int link, double y, double mu, double etaScale, double ax, int N) {
    if (!std::isfinite(mu)) return false;
    const double g = std::fabs(linkderivfun(link, mu));
    const double xPart = g > 0.0 ? boundSlack(std::fabs(ax) / g) : 0.0;
    return std::fabs(y - mu) <= boundSlack(meanScale(link, y, mu, etaScale), meanUnits(N)) + xPart;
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
        // The logit has no value outside [0, 1]: a mean there has no linear predictor, and the
        // iteration would only chase the guard values.
        if (link == Logit && (v < 0.0 || v > 1.0))
            return "Logit link requires values between 0 and 1 inclusive";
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

// The start of the iteration: the family's own mean, moved only where the link has no value
// for it. Under the logit link a mean at or beyond 0 or 1 would start at the guard values, a
// linear predictor of +-20.7 whose weights, near 1e-18, leave the fit where it started; such a
// value starts where the binomial start puts 0 and 1, at 1/4 and 3/4. Every other value keeps
// its own start: data near 1e-50 start at their logit, near -115, which a start inside (1/4,
// 3/4) would take more than the iteration's steps to reach.
double startMean(int distribution, int link, double y) {
    const double mu = initfun(distribution, y);
    if (link != Logit) return mu;
    if (mu <= 0.0) return 0.25;
    if (mu >= 1.0) return 0.75;
    return mu;
}

// The units the deviances are summed in. A normal deviance (y - mu)^2 is formed on residuals
// divided by 2^e, e that of the largest |y|, so that responses near 1e-300 keep their squares in
// range (under the logit link the fit runs on the data themselves); the other families'
// deviances are scale-free (gamma) or of the size of the data (binomial, Poisson) and are summed
// as they are.
struct DevianceUnits {
    int distribution = Normal;
    int e = 0;  // normal deviances are held as D 2^(-2e)
    DevianceUnits(int d, double ymax) : distribution(d), e(d == Normal ? scaleExponent(ymax) : 0) {}
    double term(double mu, double y) const {
        if (distribution != Normal) return devfun(distribution, mu, y);
        const double r = std::ldexp(y - mu, -e);
        return r * r;
    }
    double pearson(double mu, double y) const {
        return distribution == Normal ? term(mu, y) : sqresidfun(distribution, mu, y);
    }
    // A deviance in these units taken to the units of y.
    double toData(double d) const { return e == 0 ? d : scaledOrNan(d, 2 * e); }
    // |dD/dmu| = 2|y - mu|/V(mu) times a magnitude m of the size of mu, in these units, each
    // factor formed so that none leaves the double range. A Poisson term of a mean at or below 0
    // is the guard's constant: it does not move with the mean.
    double slopeTimes(double mu, double y, double m) const {
        const double r = std::fabs(y - mu);
        switch (distribution) {
            case Normal:
                return 2.0 * std::ldexp(r, -e) * std::ldexp(m, -e);
            case Gamma:
                if (mu == 0.0) break;
                return 2.0 * (r / std::fabs(mu)) * (m / std::fabs(mu));
            case Poisson:
                if (mu <= 0.0) return 0.0;
                break;
            default:
                break;
        }
        return 2.0 * (r / std::fabs(varfun(distribution, mu))) * m;
    }
};

// The deviance term of a point whose residual is rounding residue of the magnitudes it is
// formed from, else 0. A gamma deviance is relative to each mean; the others are measured on
// the scale of the data, of largest magnitude ymax, so that a mean running to 0 (a binomial or
// Poisson fit of separated zeros, which has no finite estimate) settles once it is residue of
// the data.
double residueTerm(const DevianceUnits& u, double mu, double y, double ymax, int N) {
    double scale = std::max(std::fabs(y), std::fabs(mu));
    if (u.distribution != Gamma) scale = std::max(scale, ymax);
    return std::fabs(y - mu) <= boundSlack(scale, meanUnits(N)) ? u.term(mu, y) : 0.0;
}

// The IRLS weight 1/(V(mu) g(mu)^2) as m 2^e. The variance and the link's derivative are taken
// apart into mantissa and exponent, so that neither mu^2 of a gamma mean near 1e-300 nor the
// square of a logit derivative near 1e300 leaves the double range: only their ratio matters, and
// the system is solved on the weights divided by a power of two common to all. The guards are
// those of varfun and linkderivfun, for a variance that is 0 in exact arithmetic.
struct ScaledWeight {
    double m = 1.0;
    int e = 0;
};
ScaledWeight weightOf(int distribution, int link, double mu) {
    double vm = 1.0;
    int ve = 0;
    const auto product = [](double p, double q, int& e) {
        int ep = 0, eq = 0;
        const double m = std::frexp(p, &ep) * std::frexp(q, &eq);
        e = ep + eq;
        return m;
    };
    switch (distribution) {
        case Gamma:
            if (mu == 0.0)
                vm = muFloor;
            else
                vm = product(mu, mu, ve);
            break;
        case Binomial:
            if (mu == 0.0 || mu == 1.0)
                vm = muFloor;
            else
                vm = product(mu, 1.0 - mu, ve);
            break;
        case Poisson:
            if (mu == 0.0)
                vm = muFloor;
            else
                vm = std::frexp(mu, &ve);
            break;
        default:
            break;
    }
    const double m0 = mu == 0.0 ? muFloor : mu;
    double gm = 1.0;
    int ge = 0;
    switch (link) {
        case Reciprocal:
            gm = -1.0 / product(m0, m0, ge);
            ge = -ge;
            break;
        case Log:
            gm = 1.0 / std::frexp(m0, &ge);
            ge = -ge;
            break;
        case Logit: {
            const double m1 = m0 == 1.0 ? nearOne : m0;
            gm = 1.0 / product(m1, 1.0 - m1, ge);
            ge = -ge;
            break;
        }
        default:
            break;
    }
    return {1.0 / (vm * gm * gm), -(ve + 2 * ge)};
}

// The weights w[1..N] of the means, divided by the power of two 2^K that brings the largest
// near 1; returns K.
int scaledWeights(int distribution, int link, const TarrayD& mu, int N, TarrayD& w) {
    std::vector<ScaledWeight> sw(std::size_t(N + 1));
    int K = std::numeric_limits<int>::min();
    for (int i = 1; i <= N; ++i) {
        sw[std::size_t(i)] = weightOf(distribution, link, mu[std::size_t(i)]);
        const ScaledWeight& s = sw[std::size_t(i)];
        if (std::isfinite(s.m) && s.m != 0.0) K = std::max(K, s.e + std::ilogb(s.m));
    }
    if (K == std::numeric_limits<int>::min()) K = 0;
    for (int i = 1; i <= N; ++i)
        w[std::size_t(i)] = std::ldexp(sw[std::size_t(i)].m, sw[std::size_t(i)].e - K);
    return K;
}

// The rounding a point's deviance term carries from its mean: |dD/dmu| = 2|y - mu|/V(mu) times
// the rounding of the magnitudes the mean is formed from (a response at an offset has residuals
// far below its magnitude, whose rounding moves the deviance by far more than its own).
double termRounding(const DevianceUnits& u, int link, double mu, double y, double etaScale, int N) {
    return meanUnits(N) * machineEpsilon * u.slopeTimes(mu, y, meanScale(link, y, mu, etaScale));
}

// What a point adds to the bound of the iteration's test: its deviance term when that is
// residue, and the rounding its term carries from its mean.
double settleSlack(const DevianceUnits& u, int link, double mu, double y, double etaScale,
                   double ymax, int N) {
    return residueTerm(u, mu, y, ymax, N) + termRounding(u, link, mu, y, etaScale, N);
}

// The rounding of a deviance D summed from N terms, each at least 0 and formed in a few steps
// (some units in the last place of D for each term), and of the means behind the terms (slack).
double devianceRounding(double D, double slack, int N) {
    return boundSlack(D, boundUnits * N) + slack;
}

// The test of the iteration: the deviance of N points has settled, its change within the
// rounding that the deviance and the values it is formed from carry. The bound is relative, so
// it is the same in the data's units as on a response divided by a power of two. An absolute
// bound stops a fit of a large deviance where it still moves its shown digits, and any fixed
// fraction above rounding stops a fit that hardly depends on its slope: the deviance is flat
// about its minimum, and a change of 1e-6 of it leaves the estimates some 1e-3 of their
// standard errors away.
bool devianceSettled(double delta, double D, double slack, int N) {
    return std::fabs(delta) <= devianceRounding(D, slack, N);
}

// True when steps of the linear predictor that moved it by `moved` after `previous` go on to
// its rounding within `left` further steps at the rate of this one: a step at the rounding
// does, and steps that do not shrink never do.
bool contracting(double moved, double previous, double rounding, int left) {
    if (moved <= rounding) return true;
    if (!(moved < previous)) return false;
    const double rate = moved / previous;
    return std::log(rounding / moved) >= left * std::log(rate);
}

// True when every fitted mean is one the family can have: finite, positive (gamma), not
// negative (Poisson) or within [0, 1] (binomial). Means beyond that are a diverged iterate, not a
// fit: there the guard values hold the deviance terms fixed, so that a deviance which no longer
// moves meets either test of the iteration (a Poisson fit under the reciprocal link whose linear
// predictor crosses 0 stops at a slope near 1E16 with negative means).
bool meansInRange(int distribution, const TarrayD& mu, int N) {
    for (int i = 1; i <= N; ++i) {
        const double m = mu[std::size_t(i)];
        if (!std::isfinite(m)) return false;
        if (distribution == Gamma && !(m > 0.0)) return false;
        if (distribution == Poisson && m < 0.0) return false;
        if (distribution == Binomial && (m < 0.0 || m > 1.0)) return false;
    }
    return true;
}

// The designed iteration, step for step: the family's start (moved where the link has none),
// the weights 1/(V g^2) and the uncentred normal equations solved by gaussj, until the deviance
// in the data's units (the units of y times 2^dataExp) changes by at most 1e-6 from a previous
// deviance that starts at 1. It is the fit's fallback where the deviance never settles relative
// to its size: a Poisson fit under the identity link whose means cross 0 moves between the guard
// values' weights from step to step, chaotically, and may still meet the designed test on its
// way, so that no fit the designed steps reach is refused. Its test is taken also relative to a
// deviance below 1 (a change of 1e-6 of it at most), where an absolute 1e-6 stops a fit of a
// tiny deviance at its start; and a deviance that is not finite reaches nothing. False when it
// runs its iterations out, meets a singular system or stops with means out of range.
constexpr double designedChange = 1e-6;
bool designedStop(double delta, double D) {
    return std::isfinite(D) && std::fabs(delta) <= designedChange * std::min(1.0, std::fabs(D));
}
struct DesignedFit {
    int iterations = 0;
    double a = NAN, b = NAN;
    TarrayDD Ainv;
    TarrayD mu;
};
bool designedFit(const TarrayD& x, const TarrayD& y, int N, int distribution, int link, int dataExp,
                 DesignedFit& out) {
    TarrayD& mu = out.mu;
    mu.assign(std::size_t(N + 1), 0.0);
    TarrayD eta(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(distribution, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    TarrayDD& A = out.Ainv;
    A.assign(3, TarrayD(3, 0.0));
    TarrayDD c(3, TarrayD(2, 0.0));
    double previous = 1.0;
    bool stopped = false;
    int iter = 0;
    while (!stopped && iter < maxIterations) {
        ++iter;
        double s00 = 0, s01 = 0, s11 = 0, t0 = 0, t1 = 0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)], xi = x[std::size_t(i)];
            const double g = linkderivfun(link, m);
            const double w = 1.0 / (varfun(distribution, m) * g * g);
            const double z = (y[std::size_t(i)] - m) * g + eta[std::size_t(i)];
            s00 += w;
            s01 += w * xi;
            s11 += w * xi * xi;
            t0 += w * z;
            t1 += w * xi * z;
        }
        A[1][1] = s00;
        A[1][2] = A[2][1] = s01;
        A[2][2] = s11;
        c[1][1] = t0;
        c[2][1] = t1;
        if (!gaussjError(A, 2, c, 1).isEmpty()) return false;
        out.b = c[1][1];
        out.a = c[2][1];
        double D = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = out.b + out.a * x[std::size_t(i)];
            mu[std::size_t(i)] = linkinvfun(link, eta[std::size_t(i)]);
            D += devfun(distribution, mu[std::size_t(i)], y[std::size_t(i)]);
        }
        D = std::ldexp(D, dataExp);
        stopped = designedStop(D - previous, D);
        previous = D;
    }
    out.iterations = iter;
    return stopped && meansInRange(distribution, mu, N);
}

// The designed intercept-only iteration (the same steps on the intercept alone), its final mean
// in m0; false when it runs its iterations out or stops at a mean out of the family's range.
bool designedInterceptOnly(const TarrayD& y, int N, int distribution, int link, int dataExp,
                           double& m0) {
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(distribution, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    double previous = 1.0;
    bool stopped = false;
    for (int iter = 0; !stopped && iter < maxIterations; ++iter) {
        double sw = 0.0, swz = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)];
            const double g = linkderivfun(link, m);
            const double w = 1.0 / (varfun(distribution, m) * g * g);
            sw += w;
            swz += w * ((y[std::size_t(i)] - m) * g + eta[std::size_t(i)]);
        }
        const double b0 = swz / sw;
        m0 = linkinvfun(link, b0);
        double D = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = b0;
            mu[std::size_t(i)] = m0;
            D += devfun(distribution, m0, y[std::size_t(i)]);
        }
        D = std::ldexp(D, dataExp);
        stopped = designedStop(D - previous, D);
        previous = D;
    }
    const TarrayD mean(2, m0);
    return stopped && meansInRange(distribution, mean, 1);
}

// sqrt(v 2^k) without leaving the range on the way.
double sqrtScaled(double v, int k) {
    const int half = k >= 0 ? k / 2 : -((-k + 1) / 2);
    return std::ldexp(std::sqrt(std::ldexp(v, k - 2 * half)), half);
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

// The intercept-only iteration: the deviance at its final means, in the units u, and in rounding
// the rounding it carries. dataExp takes a deviance in the units of y to the data's (the designed
// test's units).
double interceptOnlyDeviance(const TarrayD& y, int N, int distribution, int link,
                             const DevianceUnits& u, int dataExp, double& rounding) {
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0), w(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(distribution, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    const double ymax = largestMagnitude(y, N);
    double previous = HUGE_VAL, b0 = 0.0, m0 = 0.0;
    bool settled = false;
    for (int iter = 1; !settled && iter <= maxIterations; ++iter) {
        scaledWeights(distribution, link, mu, N, w);
        double sw = 0.0, swz = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)];
            const double g = linkderivfun(link, m);
            sw += w[std::size_t(i)];
            swz += w[std::size_t(i)] * ((y[std::size_t(i)] - m) * g + eta[std::size_t(i)]);
        }
        b0 = swz / sw;
        m0 = linkinvfun(link, b0);
        double D = 0.0, slack = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = b0;
            mu[std::size_t(i)] = m0;
            D += u.term(m0, y[std::size_t(i)]);
            slack += settleSlack(u, link, m0, y[std::size_t(i)], std::fabs(b0), ymax, N);
        }
        settled = devianceSettled(D - previous, D, slack, N);
        previous = D;
    }
    double designedMean = 0.0;
    if (!settled && designedInterceptOnly(y, N, distribution, link, dataExp, designedMean)) {
        m0 = designedMean;
        b0 = linkfun(link, m0);
    } else if (!settled) {
        // The iteration's limit is the mean of y under every family and link (the score of a
        // common mean is a multiple of the sum of the residuals): binomial proportions near 1e-50
        // lie farther from the start than its steps reach.
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) sum += y[std::size_t(i)];
        m0 = sum / N;
        b0 = linkfun(link, m0);
    }
    double D = 0.0, slack = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double yi = y[std::size_t(i)];
        if (residualIsResidue(link, yi, m0, std::fabs(b0), 0.0, N)) continue;
        D += u.term(m0, yi);
        slack += termRounding(u, link, m0, yi, std::fabs(b0), N);
    }
    rounding = devianceRounding(D, slack, N);
    return D;
}

// The fit of fit() on responses that stay within range; dataExp takes a deviance in the units of
// y to the data's.
// ownStart false starts every mean at its y (moved where the link has no value for it) instead of
// the family's own start.
Result fitInRange(const TarrayD& x, const TarrayD& y, int N, int distribution, int link,
                  int dataExp, bool ownStart = true) {
    Result r;
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    TarrayD w(std::size_t(N + 1), 0.0), z(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = startMean(ownStart ? distribution : Normal, link, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    // The state of the last step at or past a stop, kept while the iteration goes on towards the
    // limit of its linear predictor (below).
    TarrayD keptMu, keptEta;
    TarrayDD keptA;
    double keptA1 = 0.0, keptB = 0.0, keptBc = 0.0, keptCentre = 0.0, keptD = HUGE_VAL;
    int keptK = 0;
    // stopped: the designed stop or the settled deviance has been met, and a step is kept;
    // polishing: the deviance has settled, and the linear predictor goes on to its rounding.
    bool stopped = false, polishing = false, keep = false;
    // The designed test's deviance in the data's units, starting at 1, and how far the linear
    // predictor moved in the step before.
    double previousData = 1.0, previousMoved = HUGE_VAL;
    // A system that fails after the first step, its entries finite, is one of an iterate on its
    // way out of the family's range: the iteration did not converge, whatever its pivot says.
    bool intermediate = false;
    TarrayDD A(3, TarrayD(3, 0.0)), c(3, TarrayD(2, 0.0));
    // The weighted least-squares step solves for the intercept at the weighted mean of x, bc,
    // and the slope: the same line as b + a x, without the loss of digits of the uncentred
    // normal equations when x lies far from 0 (x near 1e6 squares to 1e12).
    double centre = 0.0, bc = 0.0;
    const double ymax = largestMagnitude(y, N);
    const DevianceUnits u(distribution, ymax);
    // The weights are held divided by 2^K, and A with them.
    int K = 0;
    // The first deviance is compared with none: it may lie within rounding of any fixed start.
    double previous = HUGE_VAL;
    bool settled = false;
    int iter = 0;
    while (!settled && iter < maxIterations) {
        ++iter;
        K = scaledWeights(distribution, link, mu, N, w);
        double sw = 0.0, swx = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double m = mu[std::size_t(i)];
            const double g = linkderivfun(link, m);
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
        const bool finiteSystem = std::isfinite(sw) && std::isfinite(s01) && std::isfinite(s11) &&
                                  std::isfinite(t0c) && std::isfinite(t1c);
        r.error = solveWeighted(A, c);
        if (!r.error.isEmpty()) {
            intermediate = iter > 1 && finiteSystem;
            break;
        }
        const double previousBc = bc, previousA = r.a, previousCentre = centre;
        bc = c[1][1] + zbar;
        r.a = c[2][1];
        r.b = bc - r.a * centre;
        double D = 0.0, slack = 0.0, moved = 0.0, size = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double slopePart = r.a * (x[std::size_t(i)] - centre);
            const double before = eta[std::size_t(i)];
            eta[std::size_t(i)] = bc + slopePart;
            mu[std::size_t(i)] = linkinvfun(link, eta[std::size_t(i)]);
            D += u.term(mu[std::size_t(i)], y[std::size_t(i)]);
            slack += settleSlack(u, link, mu[std::size_t(i)], y[std::size_t(i)],
                                 std::fabs(bc) + std::fabs(slopePart), ymax, N);
            moved = std::max(moved, std::fabs(eta[std::size_t(i)] - before));
            size = std::max(size, std::fabs(bc) + std::fabs(slopePart) + std::fabs(previousBc) +
                                      std::fabs(previousA * (x[std::size_t(i)] - previousCentre)));
        }
        // The designed stop (a change of the deviance of at most 1e-6 in the data's units) ends
        // the fit, or the deviance settled within its rounding where that comes first. Past it
        // the linear predictor may still move (a fit that is flat in its coefficients converges
        // slowly and its deviance changes by their square): the iteration goes on while its steps
        // move the linear predictor beyond its rounding, contracting fast enough to reach it
        // within the iterations left, and keep the deviance within its rounding of the last one.
        // Steps that do not contract walk off where no finite estimate exists (separated data,
        // whose slope grows by the same amount every step): the last kept step stands.
        const double rounding = boundSlack(size, meanUnits(N));
        if (stopped && (!std::isfinite(D) || D - keptD > devianceRounding(D, slack, N) ||
                        !contracting(moved, previousMoved, rounding, maxIterations - iter))) {
            keep = true;
            break;
        }
        previousMoved = moved;
        const double dataD = std::ldexp(D, 2 * u.e + dataExp);
        const bool designed = designedStop(dataD - previousData, dataD);
        previousData = dataD;
        if (polishing) {
            settled = moved <= rounding;
            if (settled) break;
        } else {
            settled = devianceSettled(D - previous, D, slack, N);
            previous = D;
            if (settled && moved <= rounding) break;
            polishing = settled;
            settled = false;
            if (!polishing && !designed && !stopped) continue;
        }
        stopped = true;
        keptMu = mu;
        keptEta = eta;
        keptA = A;
        keptA1 = r.a;
        keptB = r.b;
        keptBc = bc;
        keptCentre = centre;
        keptK = K;
        keptD = D;
    }
    // The iterations ran out past a stop, the linear predictor still on its way: no fit reached.
    if (stopped && !keep && !settled && r.error.isEmpty()) {
        r.iterations = iter;
        r.error = "IRLS did not converge within maximum number of iterations";
        return r;
    }
    if (stopped) {
        settled = true;
        // The kept step stands where it was chosen, and where a system fails past a stop.
        if (keep || !r.error.isEmpty()) {
            mu = keptMu;
            eta = keptEta;
            A = keptA;
            r.a = keptA1;
            r.b = keptB;
            bc = keptBc;
            centre = keptCentre;
            K = keptK;
            r.error.clear();
        }
    }
    r.iterations = iter;
    if (settled && !meansInRange(distribution, mu, N)) settled = false;
    if (!settled) {
        // The designed iteration's fit, its system uncentred and its weights unscaled. Where that
        // fails too, the fit's own failure stands: a singular system's text (one message, and no
        // iteration on garbage), or no convergence.
        DesignedFit designed;
        if (!designedFit(x, y, N, distribution, link, dataExp, designed)) {
            // Binomial proportions far below 1/2 (or above, mirrored) are a linear predictor
            // far from that of the family's start, which moves about 1 a step: from the
            // responses themselves the iteration reaches it.
            if (ownStart && distribution == Binomial) {
                Result fromY = fitInRange(x, y, N, distribution, link, dataExp, false);
                if (fromY.error.isEmpty()) return fromY;
            }
            if (r.error.isEmpty() || intermediate)
                r.error = "IRLS did not converge within maximum number of iterations";
            return r;
        }
        r.error.clear();
        r.iterations = designed.iterations;
        r.a = designed.a;
        r.b = designed.b;
        bc = designed.b;
        centre = 0.0;
        K = 0;
        A = designed.Ainv;
        mu = designed.mu;
    }
    double D = 0.0, X2 = 0.0, slack = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double m = mu[std::size_t(i)], yi = y[std::size_t(i)], xi = x[std::size_t(i)];
        const double etaScale = std::fabs(bc) + std::fabs(r.a * (xi - centre));
        if (residualIsResidue(link, yi, m, etaScale, r.a * xi, N)) continue;
        D += u.term(m, yi);
        X2 += u.pearson(m, yi);
        slack += termRounding(u, link, m, yi, etaScale, N);
    }
    // phi in the deviance units u: 2^(2 u.e) times it in the units of y.
    const double phi = (distribution == Binomial || distribution == Poisson) ? 1.0 : X2 / (N - 2);
    r.deviance = u.toData(D);
    r.pearson = u.toData(X2);
    r.phi = u.toData(phi);
    // The inverse of the centred system (of the weights divided by 2^K), carried to the
    // intercept at x = 0: var(b) = var(bc) - 2 centre cov(bc, a) + centre^2 var(a).
    const double varA = A[2][2];
    const double varB = A[1][1] - 2.0 * centre * A[1][2] + centre * centre * varA;
    const int seExp = 2 * u.e - K;
    r.sea = sqrtScaled(varA * phi, seExp);
    r.seb = sqrtScaled(varB * phi, seExp);
    double D0rounding = 0.0;
    const double D0 = interceptOnlyDeviance(y, N, distribution, link, u, dataExp, D0rounding);
    r.nullDeviance = u.toData(D0);
    // A drop of the deviance within the rounding that the two deviances carry is none (a slope
    // of 0 in exact arithmetic, which data near 1E5 or 1E9 leave at their rounding), and a drop
    // below 0 is 0. A fit without dispersion (every residual rounding residue) has no
    // likelihood: G, its p and the log likelihood would be divisions by 0; nor has a fit whose
    // deviance or dispersion overflowed. G and the log likelihood do not depend on the units u.
    if (!std::isfinite(D) || !std::isfinite(D0) || !std::isfinite(phi)) return r;
    double drop = D0 - D;
    if (std::fabs(drop) <= devianceRounding(D, slack, N) + D0rounding) drop = 0.0;
    if (phi > 0.0) {
        r.G = std::max(0.0, drop / phi);
        if (std::isfinite(r.G)) r.p = GAMMQ(0.5, r.G / 2.0);
        r.loglik = D == 0.0 ? 0.0 : -D / (2.0 * phi);
    }
    return r;
}

// The logit link is symmetric about 1/2 for binomial and normal errors: the fit of 1 - y has the
// linear predictor -eta, the same deviances, weights and standard errors, and the designed start
// and guard values mirror too. Proportions near 1 are fitted that way, so that their distance
// from 1 keeps its digits: a mean within 1e-14 of 1 holds 1 - mu to two digits, and the
// iteration then settles on rounding. 1 - y is exact for y in [1/2, 1].
bool fitMirrored(const TarrayD& y, int N, int distribution, int link) {
    if (link != Logit || (distribution != Binomial && distribution != Normal)) return false;
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double v = y[std::size_t(i)];
        if (!(v >= 0.0 && v <= 1.0)) return false;
        sum += v;
    }
    return sum > 0.5 * N;
}

}  // namespace

namespace {

Result fitResponses(const TarrayD& x, const TarrayD& y, int N, int distribution, int link);

// x as the fit takes it: divided by the power of two of its largest magnitude where that lies
// beyond 2^64 either way, so that the weighted sums of x and its squares about their mean keep
// within the double range (x near 1E300 squares beyond it, x near 1E-300 below it). The division
// is exact; the slope and its standard error are divided by the same power back, the intercept
// and every deviance unchanged.
constexpr int xExponentLimit = 64;
int xExponent(const TarrayD& x, int N) {
    const double largest = largestMagnitude(x, N);
    if (!(largest > 0.0) || !std::isfinite(largest)) return 0;
    const int e = std::ilogb(largest);
    return std::abs(e) > xExponentLimit ? e : 0;
}

// v 2^-e, NaN where that leaves the double range (or its normal part) while v does not.
double unscaled(double v, int e) {
    const double u = std::ldexp(v, -e);
    if (!std::isfinite(v) || v == 0.0) return u;
    return std::isfinite(u) && std::fabs(u) >= std::numeric_limits<double>::min() ? u : NAN;
}

}  // namespace

Result fit(const TarrayD& x, const TarrayD& y, int N, int distribution, int link) {
    const int e = xExponent(x, N);
    if (e == 0) return fitResponses(x, y, N, distribution, link);
    TarrayD t(x);
    for (int i = 1; i <= N; ++i) t[std::size_t(i)] = std::ldexp(x[std::size_t(i)], -e);
    Result r = fitResponses(t, y, N, distribution, link);
    r.a = unscaled(r.a, e);
    r.sea = unscaled(r.sea, e);
    return r;
}

namespace {

Result fitResponses(const TarrayD& x, const TarrayD& y, int N, int distribution, int link) {
    if (fitMirrored(y, N, distribution, link)) {
        TarrayD mirrored(y);
        for (int i = 1; i <= N; ++i) mirrored[std::size_t(i)] = 1.0 - y[std::size_t(i)];
        Result r = fitInRange(x, mirrored, N, distribution, link, 0);
        r.a = -r.a;
        r.b = -r.b;
        return r;
    }
    const double s = responseScale(y, N, distribution, link);
    if (s == 1.0) return fitInRange(x, y, N, distribution, link, 0);
    TarrayD scaled(y);
    for (int i = 1; i <= N; ++i) scaled[std::size_t(i)] = y[std::size_t(i)] / s;
    Result r = fitInRange(x, scaled, N, distribution, link,
                          distribution == Normal ? 2 * std::ilogb(s) : 0);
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

}  // namespace

double devInterceptOnly(const TarrayD& y, int N, int distribution, int link) {
    const DevianceUnits u(distribution, largestMagnitude(y, N));
    double rounding = 0.0;
    return u.toData(interceptOnlyDeviance(y, N, distribution, link, u, 0, rounding));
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
