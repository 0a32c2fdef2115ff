#include "analyses/fitting/mixtureCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace mixture {

Grouped group(const TarrayD& sorted, int N) {
    Grouped g;
    g.x.push_back(0.0);
    g.n.push_back(0.0);
    for (int i = 1; i <= N; ++i) {
        const double v = sorted[std::size_t(i)];
        if (g.m > 0 && g.x[std::size_t(g.m)] == v) {
            g.n[std::size_t(g.m)] += 1;
        } else {
            g.x.push_back(v);
            g.n.push_back(1);
            ++g.m;
        }
    }
    return g;
}

double density(Family family, double v, double mu, double sigma) {
    switch (family) {
        case Normal: {
            if (!(sigma > 0)) return 0;
            const double z = (v - mu) / sigma;
            return std::exp(-z * z / 2) / (sigma * std::sqrt(2 * pi));
        }
        case Exponential:
            return std::exp(-v / mu) / mu;
        default:
            return std::exp(v * std::log(mu) - mu - lngamma(v + 1));
    }
}

namespace {

// The magnitudes that the log of density(family, v, mu, sigma) is formed from, per unit in the
// last place: a log density is a sum of terms, each carrying units of its own size and of the
// value and parameters it was formed from (for the normal, (v - mu)/sigma carries units of
// (|v| + |mu|)/sigma, which z^2/2 multiplies by |z|). logSigma is ln(sigma sqrt(2 pi)) for the
// normal, ln mu otherwise; constant the dropped constant at v.
double logDensityMagnitude(Family family, double v, double mu, double sigma, double logSigma,
                           double constant) {
    switch (family) {
        case Normal: {
            const double z = std::fabs((v - mu) / sigma);
            return z * (std::fabs(v) + std::fabs(mu)) / sigma + z * z + 1.0 + std::fabs(logSigma);
        }
        case Exponential:
            return 2.0 * std::fabs(v) / mu + std::fabs(logSigma) + 1.0;
        default:
            return std::fabs(v) * (std::fabs(logSigma) + 1.0) + mu + std::fabs(constant);
    }
}

}  // namespace

double droppedLogConstant(Family family, double v) {
    switch (family) {
        case Normal:
            return 0.5 * std::log(2 * pi);
        case Exponential:
            return 0;
        default:
            return lngamma(v + 1);
    }
}

EmResult mixture(const Grouped& g, int N, Family family, int K, Params& p, double tol,
                 const Progress& progress, long long guard) {
    EmResult r;
    const int m = g.m;
    TarrayDD f = newMatrix(m, K);
    TarrayD T = newVector(m);
    double previous = 0;
    const double lo = g.x[1], hi = g.x[std::size_t(m)];
    // The log likelihood leaves out constants of the data. The densities keep them, so that a
    // Poisson term of a large count does not overflow (they cancel in the weights), and their
    // logs are added back to the likelihood.
    double dropped = 0, droppedSize = 0;
    TarrayD constant = newVector(m);
    for (int i = 1; i <= m; ++i) {
        constant[std::size_t(i)] = droppedLogConstant(family, g.x[std::size_t(i)]);
        dropped += g.n[std::size_t(i)] * constant[std::size_t(i)];
        droppedSize += g.n[std::size_t(i)] * std::fabs(constant[std::size_t(i)]);
    }
    TarrayD logSigma = newVector(K);
    const long long step = progressStep(2LL * m * K);
    bool again = true;
    while (again && r.ifault == 0) {
        again = false;
        if (r.iterations >= guard) {
            r.ifault = 10;
            break;
        }
        ++r.iterations;
        if (r.iterations % step == 0) reportProgress(progress, r.iterations, 0);
        for (int j = 1; j <= K && r.ifault == 0; ++j) {
            const double a = p.alpha[std::size_t(j)], mu = p.mu[std::size_t(j)];
            if (!(a > 0) || a > 1)
                r.ifault = 2;
            else if (mu > hi || mu < lo)
                r.ifault = 3;
            else if (family == Normal && !(p.sigma[std::size_t(j)] > 0))
                r.ifault = 4;
        }
        if (family == Normal)
            for (int j = 1; j < K && r.ifault == 0; ++j)
                for (int k = j + 1; k <= K && r.ifault == 0; ++k)
                    if (p.mu[std::size_t(j)] == p.mu[std::size_t(k)])
                        r.ifault = p.sigma[std::size_t(j)] != p.sigma[std::size_t(k)] ? 8 : 9;
        if (r.ifault != 0) break;

        // E step. Besides L, the magnitudes it was formed from: of each n_i ln T_i, n_i times
        // the magnitudes of the components' log densities weighted by their shares of T_i (the
        // relative rounding of T_i) and |ln T_i|; of the sum, its terms (size) once per term.
        for (int j = 1; j <= K; ++j)
            logSigma[std::size_t(j)] = family == Normal
                                           ? std::log(p.sigma[std::size_t(j)] * std::sqrt(2 * pi))
                                           : std::log(p.mu[std::size_t(j)]);
        double L = 0, size = droppedSize, magnitude = droppedSize;
        for (int i = 1; i <= m; ++i) {
            double t = 0, weighted = 0;
            const double x = g.x[std::size_t(i)];
            for (int j = 1; j <= K; ++j) {
                const double mu = p.mu[std::size_t(j)], sigma = p.sigma[std::size_t(j)];
                const double d = density(family, x, mu, sigma);
                f[std::size_t(i)][std::size_t(j)] = d;
                const double share = p.alpha[std::size_t(j)] * d;
                t += share;
                weighted +=
                    share * logDensityMagnitude(family, x, mu, sigma, logSigma[std::size_t(j)],
                                                constant[std::size_t(i)]);
            }
            T[std::size_t(i)] = t;
            if (!(t > 0)) {
                r.ifault = 5;
                break;
            }
            const double lt = std::log(t);
            const double term = g.n[std::size_t(i)] * lt;
            L += term;
            size += std::fabs(term);
            magnitude += g.n[std::size_t(i)] * (weighted / t + std::fabs(lt) + 1.0);
        }
        if (r.ifault != 0) break;
        L += dropped;
        r.logl = L;
        r.loglRounding = roundingOf(magnitude + (m + 2.0) * size, 4.0).slack;

        // M step.
        double others = 0;
        for (int j = 1; j <= K; ++j) {
            double S1 = 0, S2 = 0, S3 = 0;
            const double mu = p.mu[std::size_t(j)];
            for (int i = 1; i <= m; ++i) {
                const double w =
                    f[std::size_t(i)][std::size_t(j)] * g.n[std::size_t(i)] / T[std::size_t(i)];
                const double x = g.x[std::size_t(i)];
                S1 += w;
                S2 += w * x;
                S3 += w * (x - mu) * (x - mu);
            }
            if (!(S1 > 0)) {
                r.ifault = 6;
                break;
            }
            p.mu[std::size_t(j)] = S2 / S1;
            if (j < K) {
                p.alpha[std::size_t(j)] *= S1 / N;
                others += p.alpha[std::size_t(j)];
            } else {
                p.alpha[std::size_t(j)] = 1 - others;
            }
            if (family == Normal) p.sigma[std::size_t(j)] = std::sqrt(S3 / S1);
        }
        if (r.ifault != 0) break;
        if (std::fabs(previous - L) > tol) again = true;
        previous = L;
    }
    return r;
}

Fit fit(const TarrayD& values, int N, Family family, int K, const std::function<double()>& uniform,
        const Progress& progress, long long guard) {
    Fit best;
    best.N = N;
    best.K = K;
    best.family = family;
    best.parameters = family == Normal ? 3 * K : 2 * K;
    best.best = {newVector(K), newVector(K), newVector(K)};
    best.fitted = best.best;
    TarrayD sorted(values.begin(), values.begin() + N + 1);
    heapsort(N, sorted);
    if (family == Normal && N > 0) {
        best.centre = sorted[1];
        for (int i = 1; i <= N; ++i) sorted[std::size_t(i)] -= best.centre;
    }
    if (family != Poisson && N > 0) {
        const int e =
            scaleExponent(std::max(std::fabs(sorted[1]), std::fabs(sorted[std::size_t(N)])));
        if (std::abs(e) > 256) {
            best.scale = e;
            for (int i = 1; i <= N; ++i)
                sorted[std::size_t(i)] = std::ldexp(sorted[std::size_t(i)], -e);
        }
    }
    const Grouped g = group(sorted, N);
    const double lo = sorted[1], hi = sorted[std::size_t(N)];
    const double s = stdev(sorted);
    double bestL = -noBestYet, bestRounding = 0;
    bool counted = false;
    for (int start = 1; start <= 5; ++start) {
        Params p{newVector(K, 1.0 / K), newVector(K), newVector(K, s / K)};
        for (int j = 1; j <= K; ++j) p.mu[std::size_t(j)] = lo + uniform() * (hi - lo);
        const EmResult r = mixture(g, N, family, K, p, 1e-5, progress, guard);
        if (r.ifault == 4 || r.ifault == 5 || r.ifault == 6 || r.ifault == 10 || std::isnan(r.logl))
            continue;
        // The first of equal log likelihoods (within the rounding both carry) is kept.
        if (clearlyAbove(r.logl, bestL, roundingSlack(r.loglRounding + bestRounding))) {
            bestL = r.logl;
            bestRounding = r.loglRounding;
            best.fitted = p;
            best.logl = r.logl;
            best.iterations = r.iterations;
            counted = true;
        }
    }
    if (!counted) {
        best.error = msgFailed;
        return best;
    }
    // In the data's units: each density of the values divided by 2^scale is 2^scale times theirs.
    best.best = best.fitted;
    for (int j = 1; j <= K; ++j) {
        best.best.mu[std::size_t(j)] =
            std::ldexp(best.fitted.mu[std::size_t(j)], best.scale) + best.centre;
        best.best.sigma[std::size_t(j)] = std::ldexp(best.fitted.sigma[std::size_t(j)], best.scale);
    }
    best.logl -= N * (best.scale * std::log(2.0));
    const int k = best.parameters;
    if (N - k - 1 > 0) best.aicc = 2.0 * k - 2 * best.logl + 2.0 * k * (k + 1) / (N - k - 1);
    return best;
}

namespace {

// The weighted densities of the components at v in the units the EM ran on (v moved into them
// too): the data's are these divided by 2^scale.
TarrayD fittedWeighted(const Fit& f, double v) {
    TarrayD w = newVector(f.K);
    for (int j = 1; j <= f.K; ++j)
        w[std::size_t(j)] =
            f.fitted.alpha[std::size_t(j)] *
            density(f.family, v, f.fitted.mu[std::size_t(j)], f.fitted.sigma[std::size_t(j)]);
    return w;
}

double fittedUnits(const Fit& f, double v) {
    return std::ldexp(v - f.centre, -f.scale);
}

}  // namespace

TarrayD weighted(const Fit& f, double v) {
    TarrayD w = fittedWeighted(f, fittedUnits(f, v));
    for (int j = 1; j <= f.K; ++j) w[std::size_t(j)] = std::ldexp(w[std::size_t(j)], -f.scale);
    return w;
}

int maxGroup(const Fit& f, double value) {
    const double v = fittedUnits(f, value);
    const TarrayD w = fittedWeighted(f, v);
    // Each weighted density carries its relative rounding: units of the magnitudes its log is
    // formed from (and one of the weight).
    TarrayD rounding = newVector(f.K);
    const double constant = droppedLogConstant(f.family, v);
    for (int j = 1; j <= f.K; ++j) {
        const double mu = f.fitted.mu[std::size_t(j)], sigma = f.fitted.sigma[std::size_t(j)];
        const double logSigma =
            f.family == Normal ? std::log(sigma * std::sqrt(2 * pi)) : std::log(mu);
        rounding[std::size_t(j)] =
            roundingOf(w[std::size_t(j)] *
                           (logDensityMagnitude(f.family, v, mu, sigma, logSigma, constant) + 1.0),
                       4.0)
                .slack;
    }
    int best = 1;
    for (int j = 2; j <= f.K; ++j)
        if (clearlyAbove(w[std::size_t(j)], w[std::size_t(best)],
                         roundingSlack(rounding[std::size_t(j)] + rounding[std::size_t(best)])))
            best = j;
    return best;
}

}  // namespace mixture
