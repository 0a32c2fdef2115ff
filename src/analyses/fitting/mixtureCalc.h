// Mixture analysis: one sample split into K components of one family (normal, exponential or
// Poisson) by maximum likelihood, with the EM algorithm on the values grouped by distinct value
// from random starts; the corrected Akaike criterion and the assignment of each value to its
// most probable component.
#pragma once

#include <QString>
#include <functional>

#include "core/arrays.h"
#include "core/progress.h"

namespace mixture {

enum Family { Normal = 0, Exponential = 1, Poisson = 2 };
inline constexpr int familyCount = 3;
// The names of the families, in the enum's order.
inline constexpr const char* familyNames[familyCount] = {"Normal", "Exponential", "Poisson"};

// The EM's faults: 2 a proportion outside (0, 1], 3 a mean outside the data, 4 a normal
// component with sigma <= 0, 5 a distinct value where every density underflows, 6 a component
// without weight, 8 and 9 two normal components with equal means (8 different, 9 equal sigmas),
// 10 the guard against a run that never ends reached.
//
// The EM itself has no iteration limit: a start runs until it converges, however long (a start
// of a three-component normal fit may need several thousand iterations). The guard is only a
// stop for a run that would never end, so it sits far beyond any converging run.
inline constexpr long long iterationGuard = 1000000;

struct Params {
    TarrayD alpha, mu, sigma;  // [1..K]
};

// The sorted values grouped: x[1..m] the distinct values ascending, n[1..m] their counts.
struct Grouped {
    int m = 0;
    TarrayD x, n;
};
Grouped group(const TarrayD& sorted, int N);

// The full density of a family at v: the normal with its 1/sqrt(2 pi), the Poisson probability
// exp(v ln mu - mu - ln Gamma(v + 1)) (also at non-integer v); 0 for a normal with sigma <= 0.
double density(Family family, double v, double mu, double sigma);

// The log of the constant factor of the density at v that the log likelihood leaves out:
// ln sqrt(2 pi) for the normal, ln v! (ln Gamma(v + 1)) for the Poisson, 0 for the
// exponential. The log likelihood of the EM is sum n_i ln T_i with T_i the mixture density of
// the distinct value x_i without that factor, so it differs from the full log likelihood by a
// constant of the data.
double droppedLogConstant(Family family, double v);

struct EmResult {
    double logl = NAN;  // of the last E step, without the constants (droppedLogConstant)
    // The rounding logl carries (an absolute bound), from the magnitudes it was formed from:
    // the data and parameters behind each log density, and units of its terms per term of the
    // sum. Two starts whose log likelihoods lie within the sum of their roundings tie.
    double loglRounding = 0;
    long long iterations = 0;
    int ifault = 0;
};
// EM iterations from p until the log likelihood changes by at most tol, a fault occurs or guard
// iterations have run (fault 10, the parameters of the last step kept). p holds the parameters
// after the last M step. progress runs every few iterations (total unknown: 0).
EmResult mixture(const Grouped& g, int N, Family family, int K, Params& p, double tol,
                 const Progress& progress = {}, long long guard = iterationGuard);

inline constexpr const char* msgFailed =
    "Mixture analysis failed - distribution is too far from model";

struct Fit {
    QString error;  // msgFailed when no start counted; empty on success
    int N = 0, K = 0;
    Family family = Normal;
    int parameters = 0;        // 3K for the normal, 2K otherwise
    double logl = NAN;         // the best start's log likelihood, without the constants of the data
    double aicc = NAN;         // 2p - 2L + 2p(p + 1)/(N - p - 1); NaN when N - p - 1 <= 0
    Params best;               // pk, mk, sk
    long long iterations = 0;  // of the best start
    // The values the EM ran on: (v - centre) 2^-scale; fitted holds the parameters in those units.
    double centre = 0;
    int scale = 0;
    Params fitted;
};
// Five starts: alpha_j = 1/K, mu_j = min + r (max - min) with r from uniform, sigma_j = s/K (s the
// standard deviation of the values), each run to convergence; faults 4, 5, 6 and 10 (the guard)
// discard a start, the others compete with their last log likelihood. A start replaces the best
// only when its log likelihood is clearly greater (the tie rule of core/resampling.h): the
// first of equal starts wins. values[1..N] is left unchanged.
//
// The normal family runs on the values less their minimum (exact where they share an offset),
// so that the same data at an offset run the same iterations, tie the same starts and list the
// components in the same order. The normal and the exponential family run on values divided by
// a power of two where their size lies beyond about 1E±77, whose squares and densities would
// leave the double range; the means and deviations are shown in the data's units, and the log
// likelihood is that of the data (each density carries the power of two once).
Fit fit(const TarrayD& values, int N, Family family, int K, const std::function<double()>& uniform,
        const Progress& progress = {}, long long guard = iterationGuard);

// The weighted density pk_j d_j(v) of each component ([1..K]) and the first largest (of
// components whose weighted densities at v tie within the rounding they carry from v and their
// parameters, the first).
TarrayD weighted(const Fit& f, double v);
int maxGroup(const Fit& f, double v);

}  // namespace mixture
