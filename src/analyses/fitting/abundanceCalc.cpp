/*
 * Fits one of four species-abundance models to a single sample and tests the fit by chi-square.
 * prepare must run first: the models rely on its positive values, sorted in descending order and
 * indexed from 1. fit picks the model, which fills the observed and expected values of a Fit and
 * passes them through binnedChi to chsone. A model that stops sets the Fit's own error, while a
 * failed test sets only chi.error and leaves the fitted values usable.
 */
#include "analyses/fitting/abundanceCalc.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace abundance {

namespace {

// Fisher's x for N/S by table: the x of the first row whose threshold exceeds N/S.
struct XTableRow {
    double x, threshold;
};
// The thresholds must stay in ascending order, since logseries takes the first one above N/S.
const XTableRow xTable[] = {
    {0.5, 1.637},    {0.6, 1.938},     {0.7, 2.483},      {0.8, 2.987},   {0.85, 3.909},
    {0.9, 4.198},    {0.91, 4.551},    {0.92, 4.995},     {0.93, 5.567},  {0.94, 6.34},
    {0.95, 7.458},   {0.96, 9.214},    {0.97, 12.53},     {0.98, 15.63},  {0.985, 21.47},
    {0.99, 23.38},   {0.991, 25.68},   {0.992, 28.58},    {0.993, 32.38}, {0.994, 37.48},
    {0.995, 45.11},  {0.996, 57.21},   {0.997, 80.33},    {0.998, 144.6}, {0.999, 175.1},
    {0.9992, 224.5}, {0.9994, 319.4},  {0.9996, 586.9},   {0.9998, 1086}, {0.9999, 2020},
    {0.99995, 8696}, {0.99999, 16390}, {0.999995, 71430},
};

// The chi-square test over the entries whose expected value is at least 2.
Chi binnedChi(const TarrayD& observed, const TarrayD& expected, int n, int knstrn) {
    // Index 0 is a placeholder that keeps the bins counted from 1.
    TarrayD bins{0.0}, ebins{0.0};
    for (int i = 1; i <= n; ++i) {
        // Entries with a small expected value are dropped, not merged with a neighbour, which also
        // lowers the degrees of freedom. Expected values 10, 5, 2 and 1 with one constraint leave
        // three bins and df = 2.
        if (expected[std::size_t(i)] >= 2) {
            bins.push_back(observed[std::size_t(i)]);
            ebins.push_back(expected[std::size_t(i)]);
        }
    }
    return chsone(bins, ebins, int(bins.size()) - 1, knstrn);
}

// gamma(xi) = (1 + xi Z - Z^2)/(Z - xi)^2 with Z = phi(xi)/(1 - Phi(xi)), increasing in xi; the
// xi of a given gamma by bisection and theta = Z/(Z - xi).
double exactTheta(double gamma) {
    auto zOf = [](double xi) {
        const double tail = 0.5 * std::erfc(xi / std::sqrt(2.0));
        return std::exp(-xi * xi / 2) / std::sqrt(2 * pi) / tail;
    };
    auto gammaOf = [&](double xi) {
        const double z = zOf(xi);
        return (1 + xi * z - z * z) / ((z - xi) * (z - xi));
    };
    // Because gamma rises with xi, a middle value that gives too small a gamma becomes the new
    // lower end. For example, xi = 0 gives Z = 0.798, gamma = 0.571 and theta = 1.
    double lo = -30, hi = 6;
    for (int it = 0; it < 200; ++it) {
        const double mid = 0.5 * (lo + hi);
        (gammaOf(mid) < gamma ? lo : hi) = mid;
    }
    const double xi = 0.5 * (lo + hi);
    const double z = zOf(xi);
    return z / (z - xi);
}

}  // namespace

Data prepare(const TarrayD& column) {
    Data d;
    d.abundances.push_back(0.0);
    for (std::size_t i = 1; i < column.size(); ++i)
        if (!isMissing(column[i]) && column[i] > 0) d.abundances.push_back(column[i]);
    d.S = int(d.abundances.size()) - 1;
    // Sorting starts after the placeholder at index 0, so rank 1 is the largest abundance.
    std::sort(d.abundances.begin() + 1, d.abundances.end(), std::greater<double>());
    d.ranks = newVector(d.S);
    d.logs = newVector(d.S);
    for (int i = 1; i <= d.S; ++i) {
        d.ranks[std::size_t(i)] = i;
        d.logs[std::size_t(i)] = std::log10(d.abundances[std::size_t(i)]);
    }
    return d;
}

Chi chsone(const TarrayD& bins, const TarrayD& ebins, int nbins, int knstrn) {
    Chi c;
    // At least one degree of freedom must remain: two bins with two constraints stop here.
    if (nbins - knstrn <= 0) {
        c.error = "error in CHI SQUARE - too few bins";
        return c;
    }
    double chsq = 0;
    for (int j = 1; j <= nbins; ++j) {
        const double e = ebins[std::size_t(j)];
        if (e <= 0) {
            c.error = "error in CHSONE - bad expected number";
            return c;
        }
        const double t = bins[std::size_t(j)] - e;
        chsq += t * t / e;
    }
    c.df = nbins - knstrn;
    c.chsq = chsq;
    // The upper incomplete gamma function gives the chance of a chi-square at least this large, so
    // a small value means a poor fit.
    c.prob = GAMMQ(0.5 * c.df, 0.5 * chsq);
    return c;
}

Fit geometric(const Data& d) {
    Fit f;
    // Equal abundances give a flat line with nothing to regress, so they are refused before
    // linfit.
    if (stdev(d.logs) == 0) {
        f.error = "Zero standard deviation on Y";
        return f;
    }
    double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool error = false;
    linfit(d.ranks, d.logs, d.S, d.ranks, 0, a, b, siga, sigb, chi2, q, false, error);
    if (error) {
        f.error = "Error in regression";
        return f;
    }
    f.lineA = a;
    f.lineB = b;
    // The slope b is the log10 of the ratio between neighbouring ranks, and that ratio is 1 - k. A
    // slope of -0.301 means each species has half the abundance of the one before, so k = 0.5.
    f.k = 1 - std::pow(10.0, b);
    f.observed = d.abundances;
    f.expected = newVector(d.S);
    for (int i = 1; i <= d.S; ++i) f.expected[std::size_t(i)] = std::pow(10.0, a + b * i);
    // Two constraints, for the fitted intercept and slope.
    f.chi = binnedChi(f.observed, f.expected, d.S, 2);
    return f;
}

Fit brokenstick(const Data& d) {
    Fit f;
    double N = 0;
    for (int i = 1; i <= d.S; ++i) N += std::trunc(d.abundances[std::size_t(i)]);
    f.observed = d.abundances;
    f.expected = newVector(d.S);
    double tail = 0;  // sum over k = r..S of 1/k
    // Going from the last rank to the first lets one running sum serve all ranks. For N = 12 and S
    // = 3 the values are 1.33, 3.33 and 7.33 for ranks 3, 2 and 1, which add up to 12.
    for (int r = d.S; r >= 1; --r) {
        tail += 1.0 / r;
        f.expected[std::size_t(r)] = N / d.S * tail;
    }
    f.chi = binnedChi(f.observed, f.expected, d.S, 1);
    return f;
}

Fit logseries(const Data& d) {
    Fit f;
    const int S = d.S;
    double N = 0;
    for (int i = 1; i <= S; ++i) N += d.abundances[std::size_t(i)];
    const double ratio = N / S;
    double x = 0.999995;
    // Gives a starting value for x. With N/S = 2 the first larger threshold is 2.483, so x starts
    // at 0.7; a ratio beyond the last threshold keeps 0.999995.
    for (const XTableRow& row : xTable) {
        if (row.threshold > ratio) {
            x = row.x;
            break;
        }
    }
    if (S <= 4000) {
        const double target = double(S) / N;
        // Raises x until the model's S/N falls below the observed one, in finer steps as x nears
        // 1. From 0.7 with N/S = 2 it stops at about 0.715. It never lowers x, so the starting
        // value must not lie above the solution. Above 4000 species the table value is used as it
        // is.
        while (-(1 - x) * std::log(1 - x) / x >= target) {
            if (x > 0.985)
                x += 0.000001;
            else if (x > 0.95)
                x += 0.00001;
            else
                x += 0.0001;
        }
    }
    // It follows that 1 + alpha / N is 1/x, so c below equals -ln x.
    const double alpha = N * (1 - x) / x;
    f.alpha = alpha;
    f.x = x;

    // The abundance A of rank j: the expected number of species with abundance at least A,
    // alpha E1(c A), equals j.
    const double c = std::log(1 + alpha / N);
    TarrayD values = newVector(S);
    double sum = 0;
    for (int j = 1; j <= S; ++j) {
        double A = std::trunc(N / (j + 1));
        bool up = false, down = false;
        double step = 10;
        int evaluations = 0;
        // Walks A up while too many species are expected at or above it and down while too few
        // are. The loop ends once it has moved both ways, and so passed the solution, or comes
        // within 0.001 of it.
        while (!(up && down)) {
            if (A < 300)
                step = 0.1;
            else if (A < 500)
                step = 1;
            else if (A < 1000)
                step = 2;
            else if (A < 2000)
                step = 5;
            else if (A > 2000)
                step = 10;
            const ExpInt e = expint(c * A);
            if (!e.error.isEmpty()) {
                f.error = e.error;
                return f;
            }
            const double dd = alpha * e.value - j;
            // Bounds the walk when the solution is many steps away from the start.
            if (++evaluations > 3000) break;
            if (dd > 0.001) {
                A += step;
                up = true;
            } else if (dd < -0.001) {
                if (A - step <= 0) break;
                A -= step;
                down = true;
            } else {
                break;
            }
        }
        values[std::size_t(j)] = A - step;
        sum += values[std::size_t(j)];
    }
    f.observed = d.abundances;
    f.expected = newVector(S);
    // Scaling by N / sum makes the expected abundances add up to N, as the observed ones do.
    for (int j = 1; j <= S; ++j) f.expected[std::size_t(j)] = values[std::size_t(j)] * N / sum;
    f.chi = binnedChi(f.observed, f.expected, S, 2);
    return f;
}

Fit lognormal(const Data& d) {
    Fit f;
    constexpr int octaves = 16;
    f.observed = newVector(octaves);
    TarrayD logs{0.0};
    for (int i = 1; i <= d.S; ++i) {
        const double a = d.abundances[std::size_t(i)];
        if (a < 1 || a >= 32768) continue;
        // Octave i holds abundances from 2^(i-1) to just below 2^i: 1 goes to octave 1, 2 and 3 to
        // octave 2, and 5 to octave 3.
        const int octave = int(std::floor(std::log2(a))) + 1;
        f.observed[std::size_t(std::clamp(octave, 1, octaves))] += 1;
        logs.push_back(std::log10(a));
    }
    const int n = int(logs.size()) - 1;
    if (n < 2) {
        f.error = "At least two abundances from 1 to 32767 are needed for the log-normal";
        return f;
    }
    const double m = mean(logs);
    double ss = 0;
    for (int i = 1; i <= n; ++i) ss += (logs[std::size_t(i)] - m) * (logs[std::size_t(i)] - m);
    const double v = ss / (n - 1);
    // The truncation point is half an individual; species below it count as unseen.
    const double x0 = std::log10(0.5);
    const double gamma = v / ((m - x0) * (m - x0));
    const double theta = THETA(gamma);
    // theta corrects for the hidden left tail: it moves the mean down towards x0 and widens the
    // variance.
    const double mu = m - theta * (m - x0);
    const double var = v + theta * (m - x0) * (m - x0);
    const double sigma = std::sqrt(var);
    // Divides the species used by the share of the curve above x0. If a fifth lies below it, 40
    // species seen give an estimate of 50.
    const double total = n / (1 - PROB((x0 - mu) / sigma));
    f.mean = mu;
    f.variance = var;
    f.estimatedSpecies = total;
    auto C = [&](double logq) { return total * PROB((logq - mu) / sigma); };

    f.expected = newVector(octaves);
    // Starts at log10(0.5), so the first octave covers 0.5 to 1.5. The later limits also fall
    // halfway between whole counts: 3.5, 7.5 and so on.
    double previous = C(-0.301031);
    for (int i = 1; i <= octaves; ++i) {
        const double u = i < octaves ? std::pow(2.0, i) - 0.5 : 65533.0;
        const double now = C(std::log10(u));
        f.expected[std::size_t(i)] = now - previous;
        previous = now;
    }
    f.curveX = newVector(31);
    f.curveY = newVector(31);
    // The points are half an octave apart, from 1 to 16. From the second on, each takes the
    // species expected in the half octave ending there and doubles them to a full octave's width.
    // gridRows relies on this spacing.
    for (int k = 1; k <= 31; ++k) {
        const double xk = 1.0 + 0.5 * (k - 1);
        const double q = std::log10(std::pow(2.0, xk) - 0.5);
        f.curveX[std::size_t(k)] = xk;
        f.curveY[std::size_t(k)] = k == 1
                                       ? C(q) - C(std::log10(0.5))
                                       : 2 * (C(q) - C(std::log10(std::pow(2.0, xk - 0.5) - 0.5)));
    }
    f.chi = binnedChi(f.observed, f.expected, octaves, 2);
    return f;
}

Fit fit(int model, const Data& d) {
    switch (model) {
        case Geometric:
            return geometric(d);
        case LogSeries:
            return logseries(d);
        case BrokenStick:
            return brokenstick(d);
        default:
            return lognormal(d);
    }
}

double PROB(double X) {
    const double a = std::fabs(X);
    const double t = 1 / (1 + 0.2316419 * a);
    const double f = 0.3989423 * std::exp(-a * a / 2);
    const double c =
        f * t * (0.3193815 + t * (-0.3565638 + t * (1.781478 + t * (-1.821256 + t * 1.330274))));
    // c is the tail beyond |X|, so symmetry gives both sides: PROB(-1) is about 0.159 and PROB(1)
    // about 0.841.
    return X <= 0 ? c : 1 - c;
}

double THETA(double gamma) {
    if (gamma < 0.05) return 0;
    // Finds the place of gamma on a grid of step 0.001 that starts at 0.049, then interpolates
    // between the two neighbours. For 0.1005, b is 51 and theta lies about halfway between those
    // of 0.100 and 0.101. The slightly smaller offset keeps rounding from pushing a value on a
    // grid point into the step below.
    const double pos = (gamma - 0.04899999) * 1000;
    const int b = int(std::trunc(pos));
    if (b > 810) return 0;
    if (b == 810) return exactTheta(0.859);
    const double t0 = exactTheta(0.049 + b / 1000.0);
    const double t1 = exactTheta(0.049 + (b + 1) / 1000.0);
    return t0 + (t1 - t0) * (pos - b);
}

ExpInt expint(double x) {
    ExpInt r;
    if (x <= 0) return r;
    constexpr double eps = 1e-7;
    constexpr int maxit = 100;
    // The power series converges quickly for small x and the continued fraction for larger x. At x
    // = 1 the series sums to -0.7966, which gives 0.2194.
    if (x <= 1) {
        double sum = 0, term = 1;
        for (int i = 1; i <= maxit; ++i) {
            term *= -x / i;
            const double del = term / i;
            sum += del;
            if (std::fabs(del) < eps * std::fabs(sum)) {
                r.value = -std::log(x) - 0.5772156649 - sum;
                return r;
            }
        }
        r.error = "Series failed in expint";
    } else {
        double b = x + 1, c = 1e30, d = 1 / b, h = d;
        for (int i = 1; i <= maxit; ++i) {
            const double a = -double(i) * i;
            b += 2;
            d = 1 / (a * d + b);
            c = b + a / c;
            const double del = c * d;
            h *= del;
            if (std::fabs(del - 1) < eps) {
                r.value = h * std::exp(-x);
                return r;
            }
        }
        r.error = "Continued fraction failed in expint";
    }
    // Reached only when the chosen method has used up its iterations, with error already set.
    r.value = -missing;
    return r;
}

}  // namespace abundance
