// Point alignments: a point lies on a linear alignment when the directions to its neighbours
// within a radius, taken as axes, have a significant preferred orientation (Rayleigh test on
// the doubled angles, with tabulated critical values for few neighbours).
#pragma once

#include "core/arrays.h"

namespace pointalign {

// The axial statistics of the neighbours of point ind (the other points closer than R). A
// distance within the rounding of R lies on the circle and is no neighbour: the rounding of the
// two points' coordinates, of R and of radiusMagnitude, the magnitudes R was formed from (the
// bounding box for the derived radius), so that a lattice written in other units or at map
// coordinates has the neighbours its integers have.
// k: their number; m: their mean distance over R; Rbar: mean resultant length of the doubled
// angles; theta: the axis atan2(S, C)/2 in radians; p = exp(-X/2) with
// X = (2k - 1) Rbar^2 + k Rbar^4/2, replaced for 2 <= k <= 7 from the critical values of
// Rbar (0.07, 0.03 or 0 above the three levels). With k <= 1: Rbar = 0, p = 1.
struct CircleStats {
    int k = 0;
    double Rbar = 0, theta = 0, p = 1, m = 0;
};
CircleStats insidecircle(const TarrayD& x, const TarrayD& y, int ind, double R,
                         double radiusMagnitude = 0);

struct PointalignOptions {
    double R = 0;
    double alpha = 0.1;
    bool dispersion = false;  // keep only points whose m lies in (0.6, 0.74)
};

// The alignments: every point whose circle of radius R lies inside the bounding box
// (xmin + R <= x <= xmax - R, likewise y; a point within the rounding of the box's
// coordinates, of R and of its own of a bound lies on it) and whose p < alpha (and, with the
// dispersion filter, 0.6 < m < 0.74), in point order: its index and its axis angle in radians.
struct PointalignResult {
    int numlines = 0;
    TarrayI alignindex = TarrayI(1, 0);
    TarrayD thetavec = TarrayD(1, 0.0);
};
PointalignResult pointalign(const TarrayD& x, const TarrayD& y, const PointalignOptions& options);

// The radius derived from the points: a tenth of the width of their bounding box.
double autoradius(const TarrayD& x);

}  // namespace pointalign
