// The complete pairs of two columns: the rows where both values are known.
#pragma once

#include "core/arrays.h"

struct KnownPairs {
    TarrayD x{0.0}, y{0.0};  // [1..n()], in row order
    TarrayI rows{0};         // [1..n()]: the index in a and b of each pair
    int n() const { return sizeOf(x); }
};

// The pairs (a[i], b[i]), i = 1..n, whose two values are both known.
KnownPairs knownPairs(const TarrayD& a, const TarrayD& b, int n);
// The pairs (m[i][a], m[i][b]) of two columns of a matrix, i = 1..n, whose two values are both
// known.
KnownPairs knownPairs(const TarrayDD& m, int n, int a, int b);
