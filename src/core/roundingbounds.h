// A computed value against a bound: a distance against a bin's edge or a radius, a value against
// a fence or a mean.
//
// A value computed from data differs from its value in exact arithmetic (the data as written, in
// decimals) by the rounding of the magnitudes it was formed from: a distance of 0.2 between
// coordinates near 1000 carries some units in the last place of 1000, a fence the rounding of
// the quartiles behind it. A bound computed from the data (a bin edge from the largest distance,
// a radius from the bounding box, a fence, a mean) carries its own. So the same data written as
// integers, tenths or tenths near an offset put a value that lies on a bound in exact arithmetic
// on either side of it, once computed. Here a value within the rounding of both of a bound lies
// on it, and the bound's rule (included or excluded) decides.
//
// The slack is a few units in the last place of the magnitudes behind the value and the bound
// (the tie rule of core/resampling.h, roundingOf, and of the multivariate windows' rounding
// sizes: a magnitude weighted by dataRoundingWeight(units)), never a fixed fraction of them and never the value's
// own size: at an offset of 1.7E9 1E-12 would be 1.7E-3, while eight units in the last place are
// 3E-6; near 0 both shrink with the data.
#pragma once

// Units in the last place that a value formed in a few steps from the data carries at most (the
// data's own rounding as written, and that of the steps).
inline constexpr double boundUnits = 8.0;

// The rounding that a value formed from data of total magnitude `magnitude` (the sum of the
// magnitudes behind it and behind the bound it is compared with) can carry: `units` units in the
// last place of it. 0 for a magnitude that is not finite.
double boundSlack(double magnitude, double units = boundUnits);

// value lies on bound: within slack of it.
bool onBound(double value, double bound, double slack);
// value >= bound, or on it.
bool reachesBound(double value, double bound, double slack);
// value <= bound, or on it.
bool withinBound(double value, double bound, double slack);
// value < bound and not on it.
bool clearlyBelowBound(double value, double bound, double slack);
// value > bound and not on it.
bool clearlyAboveBound(double value, double bound, double slack);

// The bin of value among nbins half-open bins [origin + (c - 1) width, origin + c width),
// c = 1..nbins, a value within slack of an edge lying on it and so in the bin that the edge
// opens. 0 for a value below the first edge or at or above the last one (so on the last edge
// too), for a value that is not finite, and for a width that is not positive.
int halfOpenBin(double value, double origin, double width, int nbins, double slack);
