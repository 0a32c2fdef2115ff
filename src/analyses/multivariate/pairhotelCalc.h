// The paired Hotelling's T-squared test: is the mean vector of paired multivariate differences
// zero? With its F approximation and, for up to 16 pairs, the exact p from all sign changes of
// the differences.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace pairhotel {

inline constexpr int maxExactPairs = 16;

struct PairhotelResult {
    QString error;          // a refused selection
    bool singular = false;  // the differences' covariance matrix is singular: no test (no failure)
    int pairs = 0, N = 0;
    double T2 = NAN, F = NAN, p = NAN;
    int df1 = 0, df2 = 0;
    bool exact = false;
    double pExact = NAN;  // (patterns with T2* >= T2)/2^pairs, the observed pattern included
};

// x [1..M][1..N]; rows of group code 1 are paired in order with rows of group code 2 (other
// codes are ignored); G is the number of groups of the group column.
PairhotelResult pairhotel(const TarrayDD& x, int M, int N, const TarrayI& groups, int G);

}  // namespace pairhotel
