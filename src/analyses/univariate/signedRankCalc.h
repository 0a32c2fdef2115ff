// Wilcoxon's signed-rank test, shared by the paired-sample and one-sample windows: the ranks of
// the absolute differences, the statistic W with its normal approximation, and the exact p from
// the signed-rank distribution.
//
// Differences come as 1-based vectors of non-zero values (d[1..n], n = length - 1); zero
// differences are left out by the callers.
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace signedrank {

struct SignedRanks {
    int n = 0;
    TarrayD ranks;      // [1..n]: mid-ranks of |d| in ascending order of |d|
    TarrayD signs;      // [1..n]: +1 or -1, the sign of the difference of the same rank
    double tieSum = 0;  // sum of t^3 - t over tied runs of |d|
    double tPlus = 0;   // sum of the ranks of the positive differences
    double tMinus = 0;  // of the negative ones
    double W = NAN;     // max(tPlus, tMinus)
    double z = NAN;     // (W - mu)/sigma, mu = n(n + 1)/4, no continuity correction
    double p = NAN;     // two-tailed normal p of z
};

// Sorts |d| ascending carrying the signed differences (heapsort2), ranks them with mean ranks
// for ties (crank) and forms T+, T-, W = max(T+, T-) and
//   z = (W - n(n + 1)/4) / sqrt(n(n + 1)(2n + 1)/24 - tieSum/48),  p = erfcc(|z|/sqrt 2).
// scale[i] is the larger magnitude of the two values d[i] was formed from: two |d| within 8 units
// in the last place of the larger of their scales are ties (the tie rule of core/resampling.h,
// roundingOf), so that differences equal in exact arithmetic (|8.3 - 7.1| and
// |9.1 - 7.9|) are not split by rounding, neither in their ranks nor in their order
// (heapsort2Rounded, crankRounded), while differences of time stamps a millisecond apart stay apart and
// a pair of large values elsewhere in the data widens no other pair's slack. d is not changed.
// n = 0 gives W, z and p NAN.
SignedRanks signedRanks(const TarrayD& d, const TarrayD& scale);

// Exact two-tailed p of W: the fraction of the 2^n sign patterns of the ranks whose larger rank
// sum is at least W. Counted on the distribution of twice the positive rank sum (mid-ranks are
// multiples of one half), so ties in |d| are handled exactly and the count equals the one a
// walk through all patterns gives. NAN for n = 0 or n > 62.
double exactP(const SignedRanks& r);

}  // namespace signedrank
