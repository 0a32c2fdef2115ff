// Thin-plate splines in the plane (Bookstein 1989, "Principal warps: thin-plate splines and the
// decomposition of deformations", IEEE PAMI 11, 567-585) and radial-basis interpolation with a
// linear kernel: the two interpolants that deformation grids and gridded maps are drawn from.
//
// Points are 1-based vectors. The linear systems are solved by gaussj (core/linalg.h),
// whose error boxes are shown; the routines make no check of their own, so that a singular
// configuration (two landmarks at one place, all on one line) gives gaussj's message and a
// partly reduced solution, as the callers expect.
#pragma once

#include "core/arrays.h"

// f(x, y) = (fx, fy), fx = c1 + ax1 x + ay1 y + sum_k w1[k] U(d_k), fy likewise with the second
// set, d_k the distance to source landmark k and U(d) = d^2 ln d (U(0) = 0).
struct ThinPlateSpline {
    TarrayD x, y;    // the source landmarks [1..n]
    TarrayD w1, w2;  // the bending weights [1..n]
    double c1 = 0, c2 = 0, ax1 = 0, ax2 = 0, ay1 = 0, ay2 = 0;
    int error = 0;  // gaussj's error flag: 1 when the system was singular or ill-conditioned
};

// The thin-plate spline that maps (x1[k], y1[k]) exactly onto (x2[k], y2[k]), k = 1..n: the
// system L W = V of order n + 3 with L[i][j] = U(|p_i - p_j|), the affine border (1, x1, y1)
// and a zero 3 x 3 block, V = the targets and three zero rows (for landmarks closer than 1, in
// their coordinates divided by a power of two near their extent; the spline's fields are in the
// landmarks' own units). quiet: a singular system sets error without gaussj's box (for callers
// that refuse it with a message of their own).
ThinPlateSpline fitthinplate(const TarrayD& x1, const TarrayD& y1, const TarrayD& x2,
                             const TarrayD& y2, int n, bool quiet = false);
// The image (fx, fy) of (x, y).
void thinplatemap(const ThinPlateSpline& s, double x, double y, double& fx, double& fy);
// The local area expansion |det J| of the spline at (x, y), the Jacobian summed over the
// landmarks at a positive distance (J11 = ax1 + sum (x - x_k) w1[k] (ln d_k^2 + 1), ...).
double thinplateexpansion(const ThinPlateSpline& s, double x, double y);

// Radial-basis interpolation with the kernel phi(r) = r and a linear trend through the points
// (x[i], y[i], z[i]), i = 1..m: the system of order m + 3 with A[i][j] = |p_i - p_j|, the
// border (1, x, y) and a zero 3 x 3 block, right-hand side z and three zeros.
struct LinearRbf {
    TarrayD x, y;                   // the points [1..m]
    TarrayD w;                      // weights [1..m]
    double c1 = 0, c2 = 0, c3 = 0;  // constant, x and y coefficients of the trend
    int error = 0;                  // gaussj's error flag
};
LinearRbf fitlinearrbf(const TarrayD& x, const TarrayD& y, const TarrayD& z, int m);
// c1 + c2 x + c3 y + sum_k w[k] |(x, y) - p_k|.
double linearrbfvalue(const LinearRbf& f, double x, double y);
