// Counts and abundances: a cell of a taxa x samples table counts individuals or measures an
// abundance, and neither can be negative. The windows that compute with them as quantities
// refuse a negative cell, all with the same message, before anything is computed.
#pragma once

#include "core/arrays.h"

inline constexpr const char* negativeValuesMessage = "Negative values not supported";

// The largest total of counts a window computes with: up to 2^53 whole counts add up exactly,
// and the products of two totals that the tests form (2^106 at most) stay far inside a Double.
inline constexpr double maxCountTotal = 9007199254740992.0;

// The smallest total of counts a window computes with: the smallest normal Double. Below it
// (counts of 1e-320) the reciprocal of the total overflows, the proportions keep only a few of
// their digits, and every index divided by the total comes out astronomic.
inline constexpr double minCountTotal = 2.2250738585072014e-308;
inline constexpr const char* tinyCountsMessage =
    "The counts of a column are too small to compute with: they sum to less than 2.2251E-308";

// Whether the known values above 0 of v[1..n] sum to more than 0 but less than minCountTotal.
bool tinyTotal(const TarrayD& v, int n);
// Whether a column of a[1..rows][1..cols] has such a total.
bool anyTinyColumnTotal(const TarrayDD& a, int rows, int cols);

// Whether a known (non-missing) cell of a[1..rows][1..cols] is below 0.
bool anyNegative(const TarrayDD& a, int rows, int cols);
// Whether a known element of v[1..n] is below 0.
bool anyNegative(const TarrayD& v, int n);
