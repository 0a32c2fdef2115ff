// Series helpers shared by the time-series windows: a column's known values, a series of
// (time, value) pairs taken from one or two columns, ordering and centring of such a series,
// and the rotating phasors that step cos(k d) and sin(k d) from one harmonic k to the next
// without a trigonometric call.
//
// Vectors are used from index 1 (element 0 unused); the missing code marks unknown values.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace series {

// A series of n pairs (t[i], y[i]), i = 1..n.
struct TimeSeries {
    TarrayD t{0.0};
    TarrayD y{0.0};
    int n = 0;
    QString error;  // why the selection gives no series; empty when it does
};

// The pairs of a selection of one or two data columns. Two columns: times from the first,
// values from the second, row by row where both cells are known; the columns must span the
// same number of rows. One column: the time of each known value is its position in the column
// (1 for the first non-empty cell, gaps counted), so a column with gaps is an unevenly sampled
// series. Errors: "One or two columns must be selected", "Equal number of values in the two
// columns required". Fewer than two pairs is not an error here; windows state their own minimum.
TimeSeries timeValuePairs(const Tcolumns& columns);

// Whether what detrend left of a series is its rounding only: the values lie on a straight line
// in exact arithmetic (the data as written), and a spectrum of the residuals would show rounding
// noise, or divide by a zero maximum or level. The residuals res[1..n] of the line of slope
// `slope` on the times t[1..n] carry the rounding of the magnitudes they were formed from: the
// values as written (valueMagnitude, their largest |y| before any centring: 1.7E9 for time
// stamps, whose milliseconds vary far above it) and the line's values (|slope| times the largest
// |t|), a few units in the last place of those and the rounding of the extended sums of n terms.
// The residuals are rounding only when none exceeds that.
bool onlyRoundingLeft(const TarrayD& t, const TarrayD& res, int n, double valueMagnitude,
                      double slope);

// An evenly spaced series: the known values of the one selected column, gaps closed up, with
// the least-squares line on the positions 1..N removed: vec[1..n]. Refusals: "One column must be
// selected", "At least 32 values must be given", and for values on a straight line, whose
// residuals are rounding only (onlyRoundingLeft), "No variance left after removing the linear
// trend".
struct EvenSeries {
    TarrayD vec{0.0};
    int n = 0;
    QString error;
};
EvenSeries detrendedColumn(const Tcolumns& columns);

// Sorts the pairs by ascending time (heapsort with the times as key; equal times in no
// particular order).
void sortByTime(TimeSeries& s);

// Subtracts the mean of y[1..n] from each value.
void removeMean(TarrayD& y, int n);

// cos(k d_i) and sin(k d_i) for the angles d_i, i = 1..n, advanced from k to k + 1 by one
// rotation per point (the trigonometric recurrence): the angles are turned into their cosine
// and sine once, after which every step costs four products and two sums per point. The
// rounding error grows about linearly with k (some 1e-16 per step).
class RotatingPhasors {
public:
    // Starts at k = 1: c[i] = cos d[i], s[i] = sin d[i]. d is 1-based; n = its length - 1.
    void start(const TarrayD& d);
    // From k to k + 1.
    void advance();
    int size() const { return n_; }
    // Cosines and sines of the present harmonic, 1-based.
    const TarrayD& cosines() const { return c_; }
    const TarrayD& sines() const { return s_; }
    // The step rotations cos d[i], sin d[i], 1-based.
    const TarrayD& stepCosines() const { return dc_; }
    const TarrayD& stepSines() const { return ds_; }
    // For kernels that advance the phasors themselves while they sum.
    double* cosinesData() { return c_.data(); }
    double* sinesData() { return s_.data(); }

private:
    int n_ = 0;
    TarrayD c_, s_, dc_, ds_;
};

// The "Plot style" list of the correlogram windows, in the enum's order.
enum class PlotStyle { Line, Bars, Points };
inline constexpr int plotStyleCount = 3;
inline constexpr const char* plotStyleNames[plotStyleCount] = {"Line", "Bars", "Points"};

}  // namespace series
