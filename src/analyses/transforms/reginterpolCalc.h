// Regular interpolation: an irregularly sampled series (positions in column 1, variables in
// the others) resampled at evenly spaced positions by nearest neighbour, linear or quadratic
// interpolation.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace reginterpol {

enum class Method { nearest, linear, quadratic };

// The positions sorted ascending (xvals[1..M]) and, for each, its row in the selection.
struct SortedPositions {
    TarrayD xvals;
    TarrayD index;
};
SortedPositions sortPositions(const TarrayDD& arr, int M);

// Why sorted positions xvals[1..M] give no spacing to resample at: none of them is known (the
// column held no number, so its missing codes stay after filling), or they span more than a
// Double holds. Empty when they do.
QString positionsError(const TarrayD& xvals, int M);

// The value at t of one variable: y[m] is its value at the m-th smallest position xvals[m].
// k is the smallest index with xvals[k] > t, or M when there is none (k >= 2 for M >= 2).
double interpolate(const TarrayD& xvals, const TarrayD& y, int M, double t, Method method);

struct Resampled {
    TarrayDD values;  // [1..newM][1..N]; empty on an error
    QString error;    // why the series cannot be written; empty when it can
};

// The new series: newM positions from xvals[1] in steps of newdt (values[j][1]) and the
// interpolated values of columns 2..N (values[j][c]) of arr (M rows, no missing values). A
// series with a value beyond the range of a Double (a line or parabola through values near
// +-1e308) is refused whole.
Resampled resample(const TarrayDD& arr, int M, int N, int newM, double newdt, Method method);

}  // namespace reginterpol
