// Polynomial regression of order 1 to 5 by least squares through an extended-precision singular
// value decomposition of the design on standardised x, with the coefficients rewritten for
// powers of x.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace polynomial {

inline constexpr int maxOrder = 5;
inline constexpr int curvePoints = 50;

struct Result {
    QString error;  // the decomposition's text when it did not converge; empty on success
    int order = 0, N = 0;
    TarrayE a;  // [1..order+1]: a[1] the constant, a[k+1] the coefficient of x^k
    // The fit as it was made: f(x) = my + sum_j c[j+1] ((x - mx)/sx)^j. Fitted values are formed
    // this way; the powers of x of a large x lose every digit to cancellation.
    TarrayE c;
    long double mx = 0.0L, sx = 1.0L, my = 0.0L;
    double chisq = NAN;  // residual sum of squares (NaN beyond the double range)
    double R2 = NAN;
    double F = NAN, p = NAN;  // NaN when N - order - 1 <= 0
    int df1 = 0, df2 = 0;
    // Akaike's criteria with chisq as chi-square, chisq + 2k (+ 2k(k+1)/(N-k-1) for the
    // corrected one), k = order + 1; NaN ("NA") when N - k - 1 <= 0.
    double aicc = NAN, aic = NAN;
};

// The fit of y[1..N] on x[1..N].
Result fit(const TarrayD& x, const TarrayD& y, int N, int order);

// The fitted value at x, sum_j a_j x^j, formed on the standardised x of the fit.
double value(const Result& r, double x);
// The residual y - f(x), formed about the means of the fit.
double residual(const Result& r, double x, double y);

// The equation as the graph title shows it, highest power first: "1.5x2+2x-3" (4 significant
// digits). A power is followed by "+" when the next lower coefficient is not negative.
QString equation(const Result& r);

}  // namespace polynomial
