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

// True when the residual y - mu of a fitted mean is rounding residue: below residueFraction of
// the magnitudes the mean is formed from, the value itself, the mean, and the terms of its linear
// predictor (of total magnitude etaScale) carried through the link. The deviance and Pearson
// terms of such a point are 0: the formulas' cancellations leave them at the rounding level of
// y, which a dispersion of the same size would turn into a significant slope.
bool residualIsResidue(int link, double y, double mu, double etaScale) {
    if (!std::isfinite(mu)) return false;
    const double g = std::fabs(linkderivfun(link, mu));
    const double scale = std::max({std::fabs(y), std::fabs(mu), g > 0.0 ? etaScale / g : 0.0});
    return std::fabs(y - mu) <= residueFraction * scale;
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

double devfun(int distribution, double mu, double y) {
    switch (distribution) {
        case Gamma:
            if (mu == 0.0) mu = muFloor;
            return 2.0 * ((y - mu) / mu - std::log(y / mu));
        case Binomial: {
            if (mu == 0.0) mu = muFloor;
            if (mu == 1.0) mu = nearOne;
            // A term multiplied by 0 never takes the logarithm of 0.
            const double y1 = y == 0.0 ? 1.0 : y;
            const double y2 = y == 1.0 ? 1.0 : 1.0 - y;
            return 2.0 * (y * std::log(y1 / mu) + (1.0 - y) * std::log(y2 / (1.0 - mu)));
        }
        case Poisson: {
            if (mu <= 0.0) mu = muFloor;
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
            return (y - mu) * (y - mu) / mu;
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

Result fit(const TarrayD& x, const TarrayD& y, int N, int distribution, int link) {
    Result r;
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = initfun(distribution, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    TarrayDD A(3, TarrayD(3, 0.0)), c(3, TarrayD(2, 0.0));
    double delta = 1.0, previous = 1.0;
    int iter = 0;
    while (std::abs(delta) > tolerance && iter < maxIterations) {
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
        r.error = gaussjError(A, 2, c, 1);
        if (!r.error.isEmpty()) {
            // One message, and no iteration on garbage.
            r.iterations = iter;
            return r;
        }
        r.b = c[1][1];
        r.a = c[2][1];
        double D = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = r.b + r.a * x[std::size_t(i)];
            mu[std::size_t(i)] = linkinvfun(link, eta[std::size_t(i)]);
            D += devfun(distribution, mu[std::size_t(i)], y[std::size_t(i)]);
        }
        delta = D - previous;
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
        if (residualIsResidue(link, yi, m, std::fabs(r.b) + std::fabs(r.a * x[std::size_t(i)])))
            continue;
        D += devfun(distribution, m, yi);
        X2 += sqresidfun(distribution, m, yi);
    }
    r.deviance = D;
    r.pearson = X2;
    r.phi = (distribution == Binomial || distribution == Poisson) ? 1.0 : X2 / (N - 2);
    r.sea = std::sqrt(A[2][2] * r.phi);
    r.seb = std::sqrt(A[1][1] * r.phi);
    r.nullDeviance = devInterceptOnly(y, N, distribution, link);
    // A drop of the deviance within rounding of the deviances is none, and a drop below 0 is
    // 0. A fit without dispersion (every residual rounding residue) has no likelihood: G, its p
    // and the log likelihood would be divisions by 0.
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

double devInterceptOnly(const TarrayD& y, int N, int distribution, int link) {
    TarrayD mu(std::size_t(N + 1), 0.0), eta(std::size_t(N + 1), 0.0);
    for (int i = 1; i <= N; ++i) {
        mu[std::size_t(i)] = initfun(distribution, y[std::size_t(i)]);
        eta[std::size_t(i)] = linkfun(link, mu[std::size_t(i)]);
    }
    double delta = 1.0, previous = 1.0, b0 = 0.0;
    for (int iter = 0; std::abs(delta) > tolerance && iter < maxIterations; ++iter) {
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
        double D = 0.0;
        for (int i = 1; i <= N; ++i) {
            eta[std::size_t(i)] = b0;
            mu[std::size_t(i)] = m0;
            D += devfun(distribution, m0, y[std::size_t(i)]);
        }
        delta = D - previous;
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
