// Removal of size from distance measurements (one specimen per row, one measurement per
// column): Burnaby's projection orthogonal to the first principal axis, on the raw values
// (isometric) or their base-10 logarithms (allometric), or an allometric adjustment of every
// measurement to the mean of a standard size variable (the first column).
#pragma once

#include <QString>

#include "core/arrays.h"

namespace remsizedist {

enum class Method { isometricBurnaby, allometricBurnaby, allometricStandard };

// Covariances (divisor M - 1) of the N columns of a[1..M][1..N] into carr[1..N][1..N].
void covar(const TarrayDD& a, TarrayDD& carr, int M, int N);

struct SizeResult {
    TarrayDD values;  // [1..n][1..p]
    QString error;    // non-empty: nothing to write
};

// The size-free values of v[1..n][1..p] (no missing values). Every value is checked before
// anything is computed: the allometric methods need values above 0 ("Can not log-transform
// zero or negative values"); at least two specimens are needed ("At least 2 rows required").
// A result that is not a finite number (values near the largest Double) fails the whole
// computation with an error and no values.
SizeResult burnaby(const TarrayDD& v, int n, int p, Method method);

}  // namespace remsizedist
