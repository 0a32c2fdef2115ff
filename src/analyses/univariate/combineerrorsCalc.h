// Combination of measurements with standard errors: the inverse-variance weighted mean, its
// standard error, and the sum of the measurements' normal error curves scaled to a histogram.
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace combineerrors {

// sum(v / s^2) / sum(1 / s^2) and sqrt(1 / sum(1 / s^2)) over v[1..n], s[1..n].
struct Combined {
    double mean = NAN, se = NAN;
};
Combined combine(const TarrayD& v, const TarrayD& s, int n);

// The histogram's area: the values in nbins equal bins from start to end (the end in the last
// bin, values outside skipped) times the bin width.
double histogramArea(const TarrayD& v, int n, int nbins, double start, double end);

// The error curve: 101 points from 1.1 start - 0.1 end to 1.1 end - 0.1 start of
// (area / n) sum exp(-(x - v_i)^2 / (2 s_i^2)) / (sqrt(2 pi) s_i); x, y [1..101].
void errorCurve(const TarrayD& v, const TarrayD& s, int n, double area, double start, double end,
                TarrayD& x, TarrayD& y);

}  // namespace combineerrors
