// The autocorrelation window's numbers: the correlation of each selected series with itself at
// lags 0 .. m - 1 (m = the column's rows div 2) and the half-width of its band.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace autocorr {

// The autocorrelation of y[1..n] (missing values allowed) at lags L = 0 .. rn - 1 into
// r[1..rn]: over the positions t = 1 .. n - L, m1 and m2 are the means of the known y[t] and of
// the known y[t + L], Sxx and Syy the sums of squared deviations of each side over its own
// known values, Sxy the sum of products over the t where both are known, and
// r[L + 1] = Sxy / sqrt(Sxx Syy), formed on the series divided by a power of two. Without a
// spread on one side (its known values all equal) the correlation has no definition and
// r[L + 1] is the missing code. r is resized to rn + 1.
void autocorr(const TarrayD& y, int n, TarrayD& r, int rn);

// The half-width of the band at lag k - 1 of a column with m lags: 1.76 / sqrt(m - k + 3).
double bandHalfWidth(int m, int k);

struct AutocorrResult {
    int numcolumns = 0;
    TarrayI clengths{0};  // [1..numcolumns]: lags m of each column
    int cmax = 0;         // the largest m
    TarrayDD cvec2;       // [1..cmax][1..numcolumns]: correlation at lag k - 1 (missing: none)
    TarrayDD confvec2;    // the same shape: half-width of the band
    QString error;        // "Zero variance in column" when a column was refused
};

// Every column of the selection in grid order: a column whose known values have no variance
// (all equal, or fewer than two) stops the computation with "Zero variance in column".
AutocorrResult autocorrelations(const Tcolumns& columns);

// Column c's correlations (band false) or band half-widths (band true) as a series [1..m].
TarrayD columnSeries(const AutocorrResult& r, int c, bool band);

}  // namespace autocorr
