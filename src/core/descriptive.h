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
// Sample variance of the k known elements (divisor k - 1, two passes); 0 when k < 2. The sums
// run on the values divided by a power of two near the largest magnitude, so that any finite
// data give their variance; one beyond the range of normal doubles (values of 1e200 or 1e-300)
// is NaN, never infinity or a rounded-away 0.
double variance(const TarrayD& x);
// The standard deviation, sqrt of the variance formed in the same scaled way: finite and right
// also where the variance itself is NaN.
double stdev(const TarrayD& x);
// Sample skewness n/((n-1)(n-2)) * sum z^3, z = (x - mean)/stdev over all n elements (formed on
// the scaled values, so that it does not depend on the size of the data); 0 when stdev is 0 or
// n <= 2.
double skewness(const TarrayD& x);
// Sample excess kurtosis over all n elements: for n > 3
// n(n+1)/((n-1)(n-2)(n-3)) * sum z^4 - 3(n-1)^2/((n-2)(n-3)), else sum z^4 / n - 3;
// 0 when stdev is 0.
double kurtosis(const TarrayD& x);
// Geometric mean exp(sum ln x / n); 0 when an element is 0 and none is negative (the product
// is 0); NaN (undefined) when an element is negative or NaN, and for n < 1.
double geomean(const TarrayD& x);
// The exponent e with 2^(e-1) <= big < 2^e (0 for 0 or a non-finite big): values divided by
// 2^e lie below 1 in magnitude, and their squares neither overflow nor underflow.
int scaleExponent(double big);
// scaleExponent of the largest magnitude of v[1..n] that is not the missing code.
int scaleExponentOf(const TarrayD& v, int n);
// The exponent a column with scale exponent own is divided by beside columns scaled by the
// common one (that of the largest): the common one, so that rounding and rotations stay those of
// the table as it is, except for a column more than 2^240 below, whose products with the others
// would leave the double range in the common scale; that one takes its own.
inline int columnExponent(int own, int common) {
    return own < common - 240 ? own : common;
}
// v 2^e when that is a normal double (0 stays 0, NaN stays NaN), else NaN: a statistic beyond
// the double range reads as undefined.
double scaledOrNan(double v, int e);

// Sample covariance Sxy/(n - 1) of x[1..n], y[1..n], the products formed about the means on
// columns scaled by powers of two (centredSums); 0 for n < 2, NaN beyond the double range.
double covariance(const TarrayD& x, const TarrayD& y, int n);
// Quantile of an ascending x[1..n] at fraction p: h = (n+1)p interpolated between x[floor h]
// and x[floor h + 1]; x[1] when h < 1, x[n] when h >= n; 0 for an empty vector.
double quantileinterp(const TarrayD& x, double p);
// The same on a raw ascending x[1..n], n >= 1 (unchecked: for inner loops).
double quantileinterp(const double* x, int n, double p);
// Median of a raw ascending x[1..n], n >= 1 (unchecked).
double sortedmedian(const double* x, int n);
// The finishing steps of skewness and kurtosis for n values whose standardised deviations
// z = (x - mean)/stdev have the sums s3 = sum z^3 and s4 = sum z^4 (skewness 0 for n <= 2).
double skewnessOfSum(double s3, int n);
double kurtosisOfSum(double s4, int n);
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
// heapsort2 for computed keys (distances, differences) that carry the rounding
// keyRounding[1..n] (absolute slacks from the magnitudes each key was formed from,
// core/resampling.h's TieRounding), moved with its key: two keys within the larger of their
// roundings compare as equal, so keys equal in exact arithmetic leave their partners in the
// order heapsort2 gives them on the exact values, however they were rounded.
void heapsort2Rounded(int n, TarrayD& key, TarrayD& other, TarrayD& keyRounding);
// Replaces an ascending w[1..n] by its ranks, tied runs by their mean rank;
// s = sum over tied runs of t^3 - t.
void crank(int n, TarrayD& w, double& s);
// crank for computed values (distances, differences) that carry the rounding rounding[1..n]
// (absolute slacks, in the order of w as heapsort2Rounded leaves it): a tied run is a value and
// the values after it within the larger of its and their roundings (core/resampling.h's
// TieRounding), so that values equal in exact arithmetic share their mean rank however they
// were rounded.
void crankRounded(int n, TarrayD& w, double& s, const TarrayD& rounding);
