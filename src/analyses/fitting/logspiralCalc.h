// Spiral fit: a logarithmic spiral r = a exp(b theta) or an Archimedean spiral r = a + b theta
// about an unknown centre, found by Nelder-Mead simplex minimisation of the root mean square
// radial misfit; for each trial centre a and b follow from a straight-line fit of the radius (or
// its logarithm) against the unwrapped polar angle. The points must run along the spiral in
// their order.
#pragma once

#include "core/arrays.h"

namespace logspiral {

enum SpiralType { Logarithmic = 1, Archimedean = 2 };
inline constexpr int maxEvaluations = 5000;

// The misfit of the centre (cx, cy): rms of the radii about the fitted spiral, with a and b.
struct Misfit {
    double rms = NAN, a = NAN, b = NAN;
};
Misfit misfit(int type, double cx, double cy, const TarrayD& x, const TarrayD& y, int N);

// Angles of the points about (cx, cy) in (-pi, pi], unwrapped along the row order.
TarrayD unwrappedAngles(double cx, double cy, const TarrayD& x, const TarrayD& y, int N);

// The start centre from the local curvature of the polyline through the points (the centroid
// when that lies beyond 1e6).
void startCentre(const TarrayD& x, const TarrayD& y, int N, double& xc, double& yc);

struct Fit {
    double xfit = NAN, yfit = NAN, rms = NAN;
    double afit = NAN, bfit = NAN;  // of the fitted centre
    double th_min = NAN, th_max = NAN;
    int nfunk = 0;
    bool limitReached = false;  // the search stopped at its evaluation limit
};
Fit fit(int type, const TarrayD& x, const TarrayD& y, int N);

}  // namespace logspiral
