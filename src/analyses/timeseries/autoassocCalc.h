// Autoassociation: the autocorrelation of a nominal sequence. For each lag the proportion of
// pairs of positions holding the same state, with a chi-square p for no association or an
// exact p over every rearrangement without successive equal states.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace autoassoc {

// The exact test enumerates at most this many rearrangements (a few seconds).
inline constexpr double maxArrangements = 1.0e6;

// "One column must be selected", "At least four values must be given", "All states equal" or
// empty.
QString check(const Tcolumns& columns);

struct Result {
    double expected = 0.0;  // E, the expected proportion of equal pairs
    TarrayD cvec, pvec;     // [1..cn]: lag k - 1
};

// The association at lags 0 .. cn - 1 of x[1..n] (missing values keep their positions but make
// no pairs) with chi-square p values (1 df, Yates' correction on the absolute difference);
// p is NaN where it has no definition (no pairs, or E of 0).
Result associations(const TarrayD& x, int n, int cn);

// The number of distinct rearrangements of x[1..n] (missing values as one more state) in
// which no two successive positions hold the same value.
double admissibleArrangements(const TarrayD& x, int n);

// The exact p of every lag into pvec: the share of admissible rearrangements whose
// association is at least cvec's. totperm receives their number.
void norepPerm(const TarrayD& x, int n, const TarrayD& cvec, TarrayD& pvec, double& totperm,
               const Progress& progress = {});

}  // namespace autoassoc
