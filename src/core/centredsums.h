// Sums of squares and products about the means, formed on values divided by a power of two.
//
// One-pass forms such as n*Sxy - Sx*Sy lose every digit when the data carry a large offset
// (timestamps near 1.7E9, projected coordinates near 5E6), and squares and products of values
// near 1E-200 or 1E200 underflow or overflow. Here each column is divided by the power of two
// that brings its largest magnitude below 1 (exact), its mean is formed in extended precision
// with one correction pass, and the sums are formed about it. Statistics that do not depend on
// the scale (r, t, F, a slope's ratio) are then formed from the scaled sums; quantities in the
// data's units are the scaled ones times a power of two (scaledOrNan), "?" beyond the double
// range.
#pragma once

#include <cmath>

#include "core/arrays.h"

// Division by 2^e for loops over the data: a product with 2^-e where that is a normal double
// (the same rounding as ldexp, at the cost of a multiplication), ldexp otherwise.
struct PowerOfTwo {
    explicit PowerOfTwo(int e)
        : e_(e), f_(std::ldexp(1.0, -e)), product_(e >= -1000 && e <= 1000) {}
    double operator()(double v) const { return product_ ? v * f_ : std::ldexp(v, -e_); }

private:
    int e_;
    double f_;
    bool product_;
};

// The scaled column: x[k] = v[k] * 2^(-e) with e = scaleExponent(max |v|), and its mean.
struct ScaledColumn {
    int e = 0;        // the power of two taken out
    double mean = 0;  // the mean of the scaled values
};
// Scale and mean of v[1..n] (n >= 1; missing values are not skipped).
ScaledColumn scaledColumn(const TarrayD& v, int n);
// The same on a raw v[0..n-1].
ScaledColumn scaledColumn(const double* v, int n);

// Sums about the means of two columns, in their scaled units.
struct CentredSums {
    int n = 0;
    ScaledColumn x, y;
    double sxx = 0, syy = 0, sxy = 0;
    // The means in the data's units.
    double meanX() const;
    double meanY() const;
    // The sample covariance (n - 1 in the denominator) in the data's units; NaN beyond the
    // double range, 0 for n < 2.
    double covariance() const;
    // The sample variances in the data's units (NaN beyond the double range).
    double varianceX() const;
    double varianceY() const;
    // Pearson's r = Sxy/(sqrt Sxx sqrt Syy); 0 when a column has no variation (see hasVariation).
    double r() const;
    // The least-squares slope of y on x in the data's units, Sxy/Sxx 2^(ey - ex); NaN when x has
    // no variation or the slope is beyond the double range.
    double slope() const;
    // Both columns vary: sums about a rounded mean of equal values are not variation.
    bool xVaries = false, yVaries = false;
};
// x[1..n], y[1..n], n >= 1.
CentredSums centredSums(const TarrayD& x, const TarrayD& y, int n);
