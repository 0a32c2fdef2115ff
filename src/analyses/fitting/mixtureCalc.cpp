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
    double dropped = 0;
    for (int i = 1; i <= m; ++i)
        dropped += g.n[std::size_t(i)] * droppedLogConstant(family, g.x[std::size_t(i)]);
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

        // E step.
        double L = 0, size = std::fabs(dropped);
        for (int i = 1; i <= m; ++i) {
            double t = 0;
            for (int j = 1; j <= K; ++j) {
                const double d = density(family, g.x[std::size_t(i)], p.mu[std::size_t(j)],
                                         p.sigma[std::size_t(j)]);
                f[std::size_t(i)][std::size_t(j)] = d;
                t += p.alpha[std::size_t(j)] * d;
            }
            T[std::size_t(i)] = t;
            if (!(t > 0)) {
                r.ifault = 5;
                break;
            }
            const double term = g.n[std::size_t(i)] * std::log(t);
            L += term;
            size += std::fabs(term);
        }
        if (r.ifault != 0) break;
        L += dropped;
        r.logl = L;
        r.loglScale = size;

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
    TarrayD sorted(values.begin(), values.begin() + N + 1);
    heapsort(N, sorted);
    const Grouped g = group(sorted, N);
    const double lo = sorted[1], hi = sorted[std::size_t(N)];
    const double s = stdev(sorted);
    double bestL = -noBestYet;
    bool counted = false;
    for (int start = 1; start <= 5; ++start) {
        Params p{newVector(K, 1.0 / K), newVector(K), newVector(K, s / K)};
        for (int j = 1; j <= K; ++j) p.mu[std::size_t(j)] = lo + uniform() * (hi - lo);
        const EmResult r = mixture(g, N, family, K, p, 1e-5, progress, guard);
        if (r.ifault == 4 || r.ifault == 5 || r.ifault == 6 || r.ifault == 10 || std::isnan(r.logl))
            continue;
        if (clearlyAbove(r.logl, bestL, r.loglScale)) {
            bestL = r.logl;
            best.best = p;
            best.logl = r.logl;
            best.iterations = r.iterations;
            counted = true;
        }
    }
    if (!counted) {
        best.error = msgFailed;
        return best;
    }
    const int k = best.parameters;
    if (N - k - 1 > 0) best.aicc = 2.0 * k - 2 * best.logl + 2.0 * k * (k + 1) / (N - k - 1);
    return best;
}

TarrayD weighted(const Fit& f, double v) {
    TarrayD w = newVector(f.K);
    for (int j = 1; j <= f.K; ++j)
        w[std::size_t(j)] =
            f.best.alpha[std::size_t(j)] *
            density(f.family, v, f.best.mu[std::size_t(j)], f.best.sigma[std::size_t(j)]);
    return w;
}

int maxGroup(const TarrayD& w) {
    int best = 1;
    for (int j = 2; j < int(w.size()); ++j)
        if (clearlyAbove(w[std::size_t(j)], w[std::size_t(best)])) best = j;
    return best;
}

}  // namespace mixture
