// The least trimmed squares (LTS) line: the line whose h smallest squared residuals have the
// smallest sum, h = floor((n + p + 1)/2), found by Rousseeuw and Van Driessen's FAST-LTS
// ("Computing LTS regression for large data sets", Data Mining and Knowledge Discovery 12, 2006):
// exact fits of elementary p-subsets (all of them for small n, 500 random ones otherwise),
// concentration steps, the intercept adjustment by the univariate LTS location, and for
// n >= 600 a partition into at most five subsamples of 300 whose best fits meet in a merged set
// of at most 1500 cases before the final concentration on all n. The result is the raw LTS fit
// (no reweighting step, no standard errors).
//
// Random subsets and groups are drawn from the run-time library generator (rtlRandomInt), so a
// fit with random starts (n > 50 with intercept, n > 500 through the origin, n >= 600) depends
// on the generator's state; with full enumeration it is deterministic. Nothing here shows a
// message.
#pragma once

#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/arrays.h"

namespace lts {

// One candidate fit in standardised units: its objective and coefficients (slope, intercept),
// the rounding its objective carries and that of each coefficient (absolute bounds, from the
// magnitudes they were formed from): two objectives, or two coefficients, within the sum of
// their roundings are equal in exact arithmetic.
struct Candidate {
    double objective = 0;
    std::array<double, 2> theta{};
    double rounding = 0;
    std::array<double, 2> thetaRounding{};
};

// Work buffers of fastlts, grown on demand and kept between calls so that a bootstrap refits
// without allocating.
struct LtsWork {
    std::vector<double> xs, ys;               // standardised data by case, 0-based
    std::vector<double> res, sorted, absres;  // residuals of the current set and their copies
    std::vector<int> all, selected;           // case lists: every case, a C-step's cases
    std::vector<int> groupcases;              // the cases of the groups, one after the other
    std::vector<char> taken;                  // rdraw's marks
    std::vector<double> buf;                  // statis
    std::vector<std::uint64_t> keys, keys2;   // the radix sort of the residuals
    std::vector<Candidate> best;              // 10 per group (up to 5) and 10 for the merged set
    void reserve(int n);
};

// A fit that finds no line has no text of its own (a bootstrap redraws the replicate; a window
// reports the failed fit in its own words); only the refusal of too few cases has a box text.
struct LtsFit {
    // A line was found: not with too few cases, no spread, or no non-singular start.
    bool fitted = false;
    double slope = NAN, intercept = NAN;
    double objective = NAN;  // the sum of the h smallest squared residuals, in data units
    int h = 0;
    QString refusal;  // the box text of too few cases, unless quiet; else empty
};

// The LTS line of y[1..n] on x[1..n]; with zeroIntercept through the origin (p = 1, intercept 0).
// Not fitted: n <= 2p, with the refusal "The number of rows must be at least 5" unless quiet; a
// variable without scale by both the MAD and the mean absolute deviation (at most rounding
// residue of its values), without a refusal.
LtsFit fastlts(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, bool quiet,
               LtsWork& work);
LtsFit fastlts(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, bool quiet);

// ---- The pieces, open for tests ----

// The univariate LTS location of ascending s[0..m-1] with coverage h: the mean of the window of
// h consecutive values with the smallest sum of squares about its own mean; of several equal
// windows the middle one (the floor((count + 1)/2)-th). Each value may carry residualRounding (an
// absolute bound, from the data it was formed from); windows whose sums of squares differ by no
// more than that rounding and the rounding of their sums are equal.
double mcduni(const double* s, int m, int h, double residualRounding = 0.0);

// The next p-subset a[0..p-1] of 1..n in lexicographic order; false after the last one.
bool genpn(int n, int p, int* a);

// The number of final concentration steps for n cases and p coefficients.
int finalsteps(int n, int p);

// The sizes of the groups of the partition of n >= 600 cases into sizes[0..count - 1] (at most
// 5); returns count (0 below 600).
int groupsizes(int n, int* sizes);

}  // namespace lts
