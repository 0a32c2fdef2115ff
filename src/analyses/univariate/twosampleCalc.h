// The computations of the two-sample window's pages "t test", "F test" and
// "Coeff. of variation": equal means (Student's and Welch's t, bootstrap interval, Monte Carlo
// and exact permutation tests), equal variances (F test, Monte Carlo and exact permutation
// tests) and equal coefficients of variation (bootstrap intervals and a Fligner-Killeen rank
// test on log deviations).
//
// Every routine takes its samples as 1-based vectors of known values (x[1..n], n = length - 1,
// n >= 2) and returns a result record whose every field has a value, also when it stops early.
// The bootstraps and Monte Carlo tests draw from ran1, the program's generator, in the order
// their steps state (value floor(ran1 n) + 1 of a sample, n draws per resample); ran1 is never
// re-seeded here. With a Ran1Feed (core/ran1feed.h) the same values are read from a stream drawn
// ahead on another thread and the loops run on several threads: every result is the same.
#pragma once

#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

class Ran1Feed;

namespace twosample {

// Exact permutation tests are made when the two samples hold at most this many values in all.
inline constexpr int exactPermutationLimit = 26;

// ---- Equal means ----

struct MeansTestResult {
    int n1 = 0, n2 = 0;
    double mean1 = NAN, mean2 = NAN;
    double var1 = NAN, var2 = NAN;        // divisor n - 1; exactly 0 for a sample of equal values
    double conf1Lo = NAN, conf1Hi = NAN;  // 95 % interval of each mean (Student's t)
    double conf2Lo = NAN, conf2Hi = NAN;
    bool zeroVariance = false;            // a sample of equal values: nothing below was computed
    double diff = NAN;                    // D = |mean1 - mean2|
    double paramLo = NAN, paramHi = NAN;  // D -/+ t * pooled standard error
    double bootLo = NAN, bootHi = NAN;    // basic bootstrap interval of D
    double t = NAN, p = NAN;              // pooled-variance t test
    double welchT = NAN, welchP = NAN;    // Welch's test
    double permP = NAN;                   // Monte Carlo permutation p
    bool exact = false;                   // n1 + n2 <= exactPermutationLimit
    double exactP = NAN;                  // exact permutation p
};

// The "t test" page: descriptive lines, parametric and bootstrap intervals of the difference of
// means (bootN replicates, at least 39), Student's and Welch's tests, the Monte Carlo
// permutation test (permN shuffles, permmeans) and, for n1 + n2 <= 26, the exact permutation
// test. The bootstrap draws n1 values from x1 and then n2 from x2 per replicate.
// Each sample's own statistics run on its values divided by a power of two near its own largest
// magnitude, so that data of any finite size give every representable result (a variance beyond
// the double range is NaN; a sample of values that differ never reads as of zero variance) and
// neither sample's depend on the other's; the tests that pool or compare them run on both
// divided by the power of two of the larger.
// progress runs every progressInterval replicates and subsets and after each test.
MeansTestResult ttests(const TarrayD& x1, const TarrayD& x2, int bootN, int permN,
                       const Progress& progress = {}, Ran1Feed* feed = nullptr);

// Exact permutation test of the difference of means: with k = min(n1, n2), every k-element
// subset of the pooled values (sample 1 first) is visited in lexicographic order; a subset
// counts when the absolute difference between its mean and the mean of the rest is at least
// observed or tied with it (MeanDifferenceTie: the slack is the rounding of the sums of both
// splits, so that subsets whose difference equals the observed one in exact arithmetic are
// counted and no other). p = count / C(n, k). NAN unless 2 <= n1, n2 and n1 + n2 <= 26.
double exactpermmeans(const TarrayD& x1, const TarrayD& x2, double observed,
                      const Progress& progress = {});

// ---- Equal variances ----

struct VariancesTestResult {
    int n1 = 0, n2 = 0;
    double var1 = NAN, var2 = NAN;
    bool zeroVariance = false;  // a sample of equal values: no test
    double F = NAN, p = NAN;    // larger over smaller variance, two-tailed p (ftest)
    double permP = NAN;         // Monte Carlo permutation p (permvariances)
    bool exact = false;
    double exactP = NAN;
};

// The "F test" page: variances, the F test, the Monte Carlo permutation test with permN
// shuffles and, for n1 + n2 <= 26, the exact permutation test. Each variance is formed on its
// own sample scaled by a power of two; an F beyond the double range is NaN, with the p of its
// far tail, and the permutation tests take it in extended precision.
VariancesTestResult Ftests(const TarrayD& x1, const TarrayD& x2, int permN,
                           const Progress& progress = {}, Ran1Feed* feed = nullptr);

// Exact permutation test of the ratio of variances: every k-element subset (k = min(n1, n2))
// of the pooled values; the variance of the subset (divisor k - 1) and of the rest (divisor
// n - k - 1), each with both passes about its own mean; a subset in which either part holds
// equal values only (variance 0) is skipped and not counted at all; otherwise it counts when
// larger/smaller >= observed or tied with it (VarianceRatioTie). p = count / subsets not
// skipped. NAN unless 2 <= n1, n2 and n1 + n2 <= 26, and when every subset is skipped. The
// observed ratio is taken in extended precision, so that one beyond the double range is judged.
double exactpermvariances(const TarrayD& x1, const TarrayD& x2, long double observed,
                          const Progress& progress = {});

// ---- Equal coefficients of variation ----

struct CvTestResult {
    int n1 = 0, n2 = 0;
    int nonPositiveColumn = 0;    // 1 or 2: a value <= 0 in that sample, nothing else computed
    double cv1 = NAN, cv2 = NAN;  // 100 s / mean
    double conf1Lo = NAN, conf1Hi = NAN, conf2Lo = NAN, conf2Hi = NAN;  // basic bootstrap
    double T = NAN;          // sum of the smaller sample's scores
    double expectedT = NAN;  // its expectation
    double varianceT = NAN;
    bool zeroStandardError = false;  // varianceT <= 0: no z test
    double z = NAN, pOneTailed = NAN, pTwoTailed = NAN;
};

// Fligner-Killeen test of equal coefficients of variation on the absolute deviations of the
// logarithms from their sample median (the value at the median itself, or the next above it,
// is left out of each sample), with normal scores (Phi^-1(1/2 + r/(2(T + 1))))^2 averaged over
// tied deviations; preceded by the coefficients of variation and their basic bootstrap
// intervals (bootN replicates per sample, sample 1 first). progress runs every
// progressInterval replicates.
CvTestResult cvartests(const TarrayD& x1, const TarrayD& x2, int bootN,
                       const Progress& progress = {}, Ran1Feed* feed = nullptr);

}  // namespace twosample
