// Descriptive statistics, sorting and ranking: the small kernels nearly every analysis calls.
//
// Vectors are used from index 1 (n = length - 1 unless a count is passed). mean, total,
// variance, stdev and fillmissing skip the missing code; skewness and kurtosis take mean and
// stdev over the known values but sum their moments over all n elements; the rest treat the
// code as an ordinary number, so callers pass them known values only. None of these routines
// shows a message or sets a flag.
#pragma once

#include "core/arrays.h"

// Mean of the known elements; 0 when none is known.
double mean(const TarrayD& x);
// Sum of the known elements; 0 when none is known.
double total(const TarrayD& x);
// Sample variance of the k known elements (divisor k - 1, two passes); 0 when k < 2.
double variance(const TarrayD& x);
// Square root of variance.
double stdev(const TarrayD& x);
// Sample skewness n/((n-1)(n-2)) * sum z^3, z = (x - mean)/stdev over all n elements;
// 0 when stdev is 0 or n <= 2.
double skewness(const TarrayD& x);
// Sample excess kurtosis over all n elements: for n > 3
// n(n+1)/((n-1)(n-2)(n-3)) * sum z^4 - 3(n-1)^2/((n-2)(n-3)), else sum z^4 / n - 3;
// 0 when stdev is 0.
double kurtosis(const TarrayD& x);
// Geometric mean exp(sum ln x / n); 0 as soon as an element is <= 0, and for n < 1.
double geomean(const TarrayD& x);
// Sample covariance (n*Sxy - Sx*Sy)/(n(n-1)) of x[1..n], y[1..n]; 0 for n < 2.
double covariance(const TarrayD& x, const TarrayD& y, int n);
// Quantile of an ascending x[1..n] at fraction p: h = (n+1)p interpolated between x[floor h]
// and x[floor h + 1]; x[1] when h < 1, x[n] when h >= n; 0 for an empty vector.
double quantileinterp(const TarrayD& x, double p);
// The k-th smallest of x[1..n] by quickselect; x is reordered so that no element before
// position k is larger and none after it smaller. 0 unless 1 <= k <= n.
double selectk(int k, int n, TarrayD& x);
// Median of x[1..n] (selection on a copy; x is not changed); 0 for n < 1.
double median(const TarrayD& x);
// Replaces every missing value of a[1..m][1..k] by the mean of its column's known values
// (k from row 0). A column without any known value is left as it is.
void fillmissing(TarrayDD& a);
// The same on a selection record's matrix.
void fillmissing(Tmyarray& data);
// Sorts x[1..n] ascending in place (heapsort, not stable).
void heapsort(int n, TarrayD& x);
// Sorts key[1..n] ascending and makes every move in other[1..n] too.
void heapsort2(int n, TarrayD& key, TarrayD& other);
// Replaces an ascending w[1..n] by its ranks, tied runs by their mean rank;
// s = sum over tied runs of t^3 - t.
void crank(int n, TarrayD& w, double& s);
