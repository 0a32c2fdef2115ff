// Summaries of a sample that statistical plots draw: the default number of histogram bins, the
// bandwidth of a Gaussian kernel, order-statistic positions (box-plot quartiles, percentiles),
// histogram counts on equal bins, Gaussian kernel densities and the normal order statistic
// medians of a probability plot.
//
// Vectors are used from index 1 (n = length - 1) and hold known values only (callers remove the
// missing code). No routine here shows a message.
#pragma once

#include "core/arrays.h"

// x rounded to the nearest whole number, halves to the even neighbour (2.5 -> 2, 7.5 -> 8), as
// the run-time library's Round does.
double roundhalfeven(double x);

// The value at rank position r of an ascending x[1..n] (n >= 1).
//   interpolate: with k = Trunc(r), x[n] when k >= n, x[1] when k < 1, else
//                x[k] + (x[k + 1] - x[k])(r - k);
//   otherwise:   x[k] with k = r rounded half to even, held within 1..n.
// 0 for an empty vector.
double rankvalue(const TarrayD& x, double r, bool interpolate);

// The value at p percent of an ascending x[1..n]: rankvalue at h = p/100 (n + 1).
double percentilevalue(const TarrayD& x, double p, bool interpolate);

// Box-plot summary of an ascending x[1..n] (n >= 1): quartiles at ranks 0.25(n + 1),
// 0.5(n + 1) and 0.75(n + 1) by rankvalue (method 1 interpolates, any other method rounds), the
// inner fences at 1.5 IQR and the outer fences at 3 IQR beyond the quartiles, and the whisker
// ends: with outliers the most extreme values within the inner fences, else the minimum and
// maximum. Every field stays 0 for an empty vector. A value on a fence lies within it: the
// fences are computed from the quartiles, and a value within their rounding of a fence is on it
// (core/roundingbounds.h), so data written as tenths or near an offset draw the whiskers and
// outliers that their integers draw.
struct BoxSummary {
    double q1 = 0, median = 0, q3 = 0;
    double lowerInner = 0, upperInner = 0, lowerOuter = 0, upperOuter = 0;
    double lowerWhisker = 0, upperWhisker = 0;
    double quartileMagnitude = 0;  // of the sorted values that Q1 and Q3 were formed from
};
BoxSummary boxsummary(const TarrayD& x, int method, bool outliers);
// v lies within (or on) the inner fences; within (or on) the outer fences: a value beyond an
// inner fence is an outlier, marked as lying far out (a star) when also beyond an outer fence.
bool withinInnerFences(const BoxSummary& b, double v);
bool withinOuterFences(const BoxSummary& b, double v);

// Default number of histogram bins of data[1..n] (Scott's rule with a robust spread):
// s = min(standard deviation, (Q3 - Q1)/1.349) with Q1 = x(Trunc(0.25n + 1)) and
// Q3 = x(Trunc(0.75n + 1)) of the sorted values, bin width 3.49 s n^(-1/3), bins = range/width
// rounded half to even. At least 2 (also when the width is 0) and at most maxHistogramBins, so
// that one far outlier among tightly packed values cannot ask for millions of bins.
constexpr int maxHistogramBins = 1000;
int histbins(const TarrayD& data);

// Bandwidth of a Gaussian kernel for data[1..n] (Silverman's rule of thumb, R's bw.nrd0 with the
// quartiles of histbins): 0.9 s n^(-1/5), s the standard deviation, replaced by (Q3 - Q1)/1.34
// when that is smaller and not 0. 0 for an empty vector or a sample without spread.
double kernelwidth(const TarrayD& data);

// Counts of data[1..n] in nbins equal bins from lo to hi (counts[1..nbins]): x falls in bin
// Trunc(nbins (x - lo)/(hi - lo)) + 1, hi itself in the last bin; values whose bin lies outside
// 1..nbins are not counted (so a value less than one bin width below lo still falls in bin 1:
// the truncation is toward zero). All counts are 0 unless lo < hi and nbins >= 1.
// A value as written carries its own rounding and an edge that of lo and hi: a value within a few
// units in the last place of their magnitudes (core/roundingbounds.h) of an edge lies on it and
// falls in the bin that the edge opens, one on hi in the last bin, so the same data written as
// integers, tenths, at an offset or in other units fall in the same bins.
// With slack[1..n] (one per value: the rounding that the value and the edges carry, as
// core/roundingbounds.h forms it, e.g. histogramslacks), a computed value within its slack of an
// edge lies on it and falls in the bin that the edge opens, one within it of hi in the last bin:
// the bars of distances and residuals agree with the bins that the same values have in exact
// arithmetic, in every written form of the data. The rule of the bins is the same.
TarrayI histogramcounts(const TarrayD& data, int nbins, double lo, double hi,
                        const TarrayD& slack = {});

// The slacks (for histogramcounts) of computed values data[1..n], value i formed from data of
// total magnitude magnitude[i] (the sum of the magnitudes behind it: a residual x - mean,
// |x| + |mean|): the rounding of the value and of the edges lo and hi. An edge equal to one of
// the values (the smallest or the largest, the histogram's default range) carries the magnitude
// behind that value, an edge given otherwise its own. All 0 when the sizes differ.
TarrayD histogramslacks(const TarrayD& data, const TarrayD& magnitude, double lo, double hi);

// Gaussian kernel density estimate of data[1..n] with bandwidth h at x:
// sum exp(-((x - data[i])/h)^2 / 2) / (sqrt(2 pi) n h). 0 for h = 0 or an empty vector.
double kerneldensity(const TarrayD& data, double h, double x);

// Normal order statistic medians of a sample of n: m[k] = normquant(filliben(k, n)), k = 1..n
// (Filliben 1975, the abscissae of the normal probability plot correlation coefficient).
TarrayD normalordermedians(int n);
