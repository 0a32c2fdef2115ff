// Counts and abundances: a cell of a taxa x samples table counts individuals or measures an
// abundance, and neither can be negative. The windows that compute with them as quantities
// refuse a negative cell, all with the same message, before anything is computed.
#pragma once

#include "core/arrays.h"

inline constexpr const char* negativeValuesMessage = "Negative values not supported";

// Whether a known (non-missing) cell of a[1..rows][1..cols] is below 0.
bool anyNegative(const TarrayDD& a, int rows, int cols);
// Whether a known element of v[1..n] is below 0.
bool anyNegative(const TarrayD& v, int n);
