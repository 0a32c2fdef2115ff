// The computations of the "Two-sample paired tests" window: the paired t test with its exact
// sign-flip p, the sign test and Wilcoxon's signed-rank test (normal approximation, Monte Carlo
// and exact p).
//
// Samples are 1-based vectors; results come in records whose every field has a value, also
// when a test stops early.
#pragma once

#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace twosamplepaired {

// The exact tests enumerate 2^N sign patterns and are made up to this many differences.
inline constexpr int exactLimit = 25;
// Replicates of the Monte Carlo signed-rank test (fixed: the window has no count box).
inline constexpr int monteCarloN = 99999;
// Replicates between two progress reports of the Monte Carlo test.
inline constexpr int monteCarloInterval = 10000;

// The pairs of two columns of one selection. A value belongs to the grid row it stands in
// (the column's first row plus its position - 1), and the two values of a pair come from the
// same grid row; rows in which either column is empty are left out.
struct PairedSamples {
    int N = 0;          // rows with both values known
    TarrayD vec1{0.0};  // [1..N] the first column's values of those rows, in row order
    TarrayD vec2{0.0};  // [1..N] the second column's
    TarrayD vec{0.0};   // [1..N] vec1 - vec2
    int N0 = 0;         // non-zero differences
    TarrayD vec0{0.0};  // [1..N0] those differences in order
    TarrayD mag0{0.0};  // [1..N0] the larger magnitude of the two values behind each of them
};
PairedSamples pairByRow(const Tcolumn& col1, const Tcolumn& col2);

struct PairedTResult {
    int N = 0;
    double mean1 = NAN, mean2 = NAN;
    double median1 = NAN, median2 = NAN;
    bool zeroVariance = false;          // all differences equal: nothing below was computed
    double meanDiff = NAN;              // |mean difference|
    double confLo = NAN, confHi = NAN;  // |mean difference| -/+ t(0.975, N - 1) s/sqrt(N)
    double t = NAN, p = NAN;            // t (signed) and its two-tailed p, df = N - 1
    bool exact = false;                 // N <= exactLimit
    double exactP = NAN;
};

// Descriptive lines and the paired t test of vec1 - vec2, with the exact sign-flip test when
// N <= exactLimit. progress is called during the exact test.
PairedTResult pairedttest(const PairedSamples& s, const Progress& progress = {});

// Exact sign-flip test of the mean of d[1..n] (n <= exactLimit): the fraction of the 2^n
// patterns of reversed signs whose mean is at least as far from 0 as the observed one. The
// patterns are walked in Gray-code order, each one a single sign change from the last, with the
// sum in extended precision; a pattern and its complement have opposite sums, so only the half
// with the last sign kept is walked, the sum formed afresh every 65536 patterns. Sums that equal
// the observed one in exact arithmetic count as at least as far (the tie rule of
// core/resampling.h): the slack is 8 units in the last place of magnitude, the sum of the
// magnitudes of the values the differences were formed from (each difference carries their
// rounding, not its own; 0 for differences that are data themselves), and 32 of sum |d| for the
// walk's own rounding. progress gets (done, total) every progressInterval patterns. NAN for
// n < 1 or n > exactLimit.
double exactSignFlipP(const TarrayD& d, int n, double magnitude = 0.0,
                      const Progress& progress = {});
// The magnitude behind the differences of the pairs: sum of |vec1| + |vec2| over the pairs
// that differ (an equal pair's difference, 0, is exact).
double pairMagnitude(const PairedSamples& s);

struct SignTestResult {
    int N0 = 0;
    int r = 0;       // the larger of the numbers of negative and of positive differences
    double p = NAN;  // 2 P(X >= r), X binomial(N0, 1/2), at most 1
};
SignTestResult signtest(const PairedSamples& s);

struct WilcoxonResult {
    int N0 = 0;
    double W = NAN;            // max(T+, T-)
    double z = NAN, p = NAN;   // normal approximation without continuity correction
    double monteCarloP = NAN;  // monteCarloN replicates, run-time library generator
    bool exact = false;        // N0 <= exactLimit
    double exactP = NAN;
};

// Wilcoxon's signed-rank test of the non-zero differences. The Monte Carlo test draws one
// uniform value of the run-time library's generator per rank and replicate (above 0.5 reverses
// the difference's sign) and counts the replicates whose larger rank sum is at least W (or tied);
// p = (count + 1)/(monteCarloN + 1). progress is called every monteCarloInterval replicates.
WilcoxonResult wilcoxontest(const PairedSamples& s, const Progress& progress = {});

}  // namespace twosamplepaired
