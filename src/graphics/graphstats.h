// Statistical plot builders: summaries of a sample drawn into a graph context - a box plot at a
// position, the bars of a histogram with an optional fitted normal curve and Gaussian kernel
// density, and a rose diagram of directions with an optional circular kernel curve. Like the
// other builders they only append objects to the display list; the caller scales and draws.
//
// Samples are 1-based vectors of known values (callers remove the missing code first). The
// summaries themselves (quartiles, bins, bandwidth, densities) are the core's, in
// core/plotstats.h, which this header brings along.
#pragma once

#include "core/plotstats.h"
#include "graphics/graphUnit.h"

// The six series colours of histograms: blue, red, green, yellow, purple, lime.
TAlphaColor histogramcolor(int series);

// One box plot of data[1..n] at x = position (at y = position with flip). data is sorted
// ascending in place. method 1 interpolates the quartiles between order statistics, any other
// method takes the nearest rank (halves to even; core boxsummary). With outliers the whiskers
// end at the most extreme values within 1.5 IQR of the box and the values beyond are marked in
// layer 1, a Circle within 3 IQR and a Star beyond; without, the whiskers reach the minimum and
// maximum. Objects in this order: outlier symbols, the two whisker caps (p +- 0.1), the median
// line (p +- 0.25), the upper and the lower whisker (all black Lines in layer 2), and the box
// from Q1 to Q3 over p +- 0.25 as a Rec in layer 1, colour aqua $FF00FFFF. An empty sample adds
// nothing.
void plotboxplot(grcontext* grc, TarrayD& data, int position, int method, bool outliers, bool flip);

// The histogram bars of series number series (0-based) of nseries drawn side by side: nbins
// equal bins from start to end (a start or end equal to the missing code is replaced by the
// sample's minimum or maximum and handed back). Bin k's bar is a Rec in layer 1 over its slot
// series/nseries .. (series + 1)/nseries of the bin, height = its count (core
// histogramcounts); colour color, or histogramcolor(series) when color is 0. With normal, the
// fitted normal curve n w phi((x - mean)/sd)/sd (w the bin width; only when the variance is not
// 0), black; with kernel, the Gaussian kernel density (bandwidth kernelwidth) scaled by the
// total count times w, maroon $FF800000; each a Polyline of 101 points in layer 2 from
// 1.1 start - 0.1 end to 1.1 end - 0.1 start. flip swaps x and y. A range without spread
// (start = end) shows "No spread in data" and adds nothing; start > end adds nothing. slack
// (one per value, as histogramcounts takes it) puts computed distances that lie on an edge in
// the bin that the edge opens.
void plothistogram(grcontext* grc, const TarrayD& data, int series, int nseries, TAlphaColor color,
                   int nbins, double& start, double& end, bool normal, bool kernel, bool flip,
                   const TarrayD& slack = {});

// Rose diagram of angles[1..n] in degrees: counts in nbins equal sectors of the full circle
// (angle a in sector Trunc(nbins a/360) + 1, 360 in the last; angles outside 0..360 are not
// counted); maxcount receives the largest count. With draw: sectors (aqua Sector objects in
// layer 1 about the origin, radius = count or its square root with sqrtradius, each labelled
// with its count, with halflabels only the first nbins div 2), and kernel, a circular Gaussian
// kernel curve (bandwidth kernelwidth/1.5 degrees, on the arc distance) scaled like the sectors,
// 50 points as a maroon Polyline in layer 1.
void plotrose(grcontext* grc, const TarrayD& angles, int nbins, bool sqrtradius, bool halflabels,
              bool draw, bool sectors, bool kernel, int& maxcount);
