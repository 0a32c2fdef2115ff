// The computations of the "One-sample tests" window: the t test of a given mean, Wilcoxon's
// signed-rank test of a given median and the single-case test of one observation against the
// sample.
//
// The sample is a 1-based vector of known values x[1..N], N >= 2. Results come in records
// whose every field has a value, also when a test stops early.
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace onesample {

// The exact signed-rank test is made up to this many differences from the given median.
inline constexpr int exactLimit = 12;

struct TTestResult {
    int N = 0;
    double mean = NAN;
    bool zeroVariance = false;          // all values equal: nothing below was computed
    double confLo = NAN, confHi = NAN;  // mean -/+ t(0.975, N - 1) s/sqrt(N)
    double diff = NAN;                  // |mean - mu0|
    double diffLo = NAN, diffHi = NAN;  // diff -/+ the same half-width
    double t = NAN, p = NAN;            // (mean - mu0)/(s/sqrt(N)), two-tailed, df = N - 1
};
TTestResult ttest(const TarrayD& x, double mu0);

struct WilcoxonResult {
    int n = 0;                // values that differ from the given median
    double median = NAN;      // of all N values
    double W = NAN;           // max(T+, T-)
    double z = NAN, p = NAN;  // normal approximation without continuity correction
    bool exact = false;       // 1 <= n <= exactLimit
    double exactP = NAN;
};
// The differences x - m0 of the values that differ from m0, ranked by absolute value.
WilcoxonResult wilcoxontest(const TarrayD& x, double m0);

struct SingleCaseResult {
    double mean = NAN;
    bool zeroVariance = false;
    double z = NAN, pz = NAN;  // (x0 - mean)/s, two-tailed normal p
    double t = NAN, pt = NAN;  // (x0 - mean)/(s sqrt((N + 1)/N)), df = N - 1
};
SingleCaseResult singletest(const TarrayD& x, double x0);

}  // namespace onesample
