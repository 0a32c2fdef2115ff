// The rounding that the distances and similarities of a measure carry, object by object, for the
// tie rules of the clustering and neighbour-joining windows.
//
// A measure computed from the data differs from its value in exact arithmetic (the data as
// written, in decimals) by rounding in proportion to the terms behind it: the value itself and
// the data of the two objects compared. A coordinate's difference carries the rounding of the
// coordinates, so the Euclidean distance of two points near 1E6 carries some units in the last
// place of 1E6 however small it is, while two points near 0 carry almost none, whatever other
// rows hold.
#pragma once

#include <vector>

#include "core/arrays.h"
#include "core/constants.h"
#include "core/distances.h"
#include "core/resampling.h"

namespace multivariate {

// The weight that turns a magnitude of the data into a rounding size for the tie rule
// (core/resampling.h): sizeRounding(magnitude * dataRoundingWeight(u)) is u units in the last
// place of the magnitude. A value formed from coordinates near 1E9 carries rounding near
// 1E-7, and 1E-12 of the coordinates would tie values 0.001 apart.
using ::dataRoundingWeight;
using ::sizeRounding;

// size[1..M] such that the value of the measure for objects a and b (a distance or its
// similarity twin) carries rounding of a few units in the last place of
// |value| + size[a] + size[b] at most:
// - Euclidean: sqrt(N) times the row's largest magnitude; Manhattan: N times it; Gower: the
//   row's largest magnitude in units of its column's range. The data's magnitudes (these three
//   and Correlation's below) come weighted so that the tie
//   rule's sizeRounding of them is 8 units in the last place of the magnitude itself: a
//   coordinate near 1E9 carries rounding near 1E-7, and 1E-12 of it would tie distances
//   0.001 apart;
// - the similarity indices and the sequence distances (ratios and proportions), and 1 - r of
//   Correlation: 16 units in the last place of 1 each (weighted as above), for the term 1 of
//   1 - s and a ratio's rounding, whatever the size of the value: no fixed fraction of 1, since
//   Bray-Curtis distances of counts near 1E6 that differ by 5E-13 are different;
// - Chord: 8 units of 1 (rows of unit length);
// - Correlation: besides, (weighted as above) the row's largest magnitude over the root mean
//   square of its deviations from its mean, whose rounding (that of the values, near an offset
//   that of the offset) reaches r in that proportion; with missing cells, of the row's own
//   known values;
// - Mixed: the sizes of each column type's measure on that type's columns (mixed chooses them,
//   as the measure dialog does), weighted by the type's share of the columns: with Gower on the
//   continuous columns, their magnitudes in units of their ranges;
// - user-supplied distances: 0 (the values are the data); user-supplied similarities:
//   |arr[1][1]|, the other term of their difference (weighted as above);
// - Bray-Curtis: 1 unit in the last place of 1 for each object (weighted as above), the
//   rounding of the values as written per unit of the denominator; 0 for a row of whole numbers
//   whose magnitudes sum to at most 2^52 (counts: exact as written and in their sums);
// - Mahalanobis: 2 units (weighted as above) of the row's magnitudes in the metric of the
//   inverse covariance, sqrt(sum over its known values of W_cc x_c^2): the rounding of the values
//   (near an offset, that of the offset) in units of the columns' spread;
// - geographical distances (metres from degrees): 32 units (weighted as above) of the
//   semi-major axis times (|latitude| + |longitude| in radians + 1).
// Missing cells are left out.
TarrayD measureRoundingSizes(SimilarityIndex index, const Tmyarray& data, int M, int N,
                             const TarrayDD& values, const MixedMeasures& mixed);
// The same with the measure dialog's first choices for Mixed.
TarrayD measureRoundingSizes(SimilarityIndex index, const Tmyarray& data, int M, int N,
                             const TarrayDD& values);

// The rounding of each squared distance dist[i][j]^2, i < j, row by row (the order of
// PERMANOVA's upper triangle), that enters sums of up to M terms: d2Rounding (core/resampling.h)
// of the distance's rounding, 8 units in the last place of |d| and sizeRounding of the two
// objects' sizes (measureRoundingSizes).
std::vector<double> squaredDistanceRoundings(SimilarityIndex index, const Tmyarray& data, int M,
                                             int N, const TarrayDD& dist,
                                             const MixedMeasures& mixed);

}  // namespace multivariate
