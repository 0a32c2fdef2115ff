// Ripley's K function of a 2-D point pattern in a rectangle with the isotropic edge
// correction (Ripley 1988), at 100 distances, with an envelope from 400 Poisson patterns of
// the same number of points.
#pragma once

#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace ripley {

inline constexpr int ripleyBins = 100;
inline constexpr int ripleySimulations = 400;

// The study rectangle and the distances of a pattern: the bounding box widened about its
// centre by 1.001 each way, its area, and dist[l] = l dmax/100 (l = 1..100), dmax half the
// shorter side. zeroArea when the box has no width or no height.
struct RipleySetup {
    double minx = 0, maxx = 0, miny = 0, maxy = 0, area = 0;
    TarrayD dist = TarrayD(ripleyBins + 1, 0.0);
    bool zeroArea = false;
};
RipleySetup ripleysetup(const TarrayD& x, const TarrayD& y);

// Work space of computeripley, sized once for N points so that repeated calls allocate
// nothing.
struct RipleyWork {
    explicit RipleyWork(int N);
    std::vector<std::pair<double, double>> pairs;  // distance and weight from one point
};

// K(d) at setup.dist[1..100] of the N points (x, y) in the rectangle, into kd[1..100]:
// K(d) = A/N^2 sum_i sum_{j != i, d_ij < d} w_ij, w_ij = 2 pi/(2 pi - phi) with phi the angle
// of the circle of radius d_ij about point i that lies outside the rectangle (the corner
// angles used where the circle passes a corner).
void computeripley(const TarrayD& x, const TarrayD& y, int N, double A, const RipleySetup& setup,
                   TarrayD& kd, RipleyWork& work);

// K of the data and the 2.5 % and 97.5 % points (10th and 390th of the 400 sorted values) of K
// over simulated patterns: N points each drawn with ran1, x then y, uniformly in the
// rectangle. progress runs every 50 patterns.
struct RipleyResult {
    TarrayD kd = TarrayD(ripleyBins + 1, 0.0);
    TarrayD kdlo = TarrayD(ripleyBins + 1, 0.0);
    TarrayD kdhi = TarrayD(ripleyBins + 1, 0.0);
};
RipleyResult ripley(const TarrayD& x, const TarrayD& y, double A, const RipleySetup& setup,
                    const Progress& progress = {});

// The function of K(d) a curve shows, with its name.
enum class Curve { K, L, LMinusD };
inline constexpr int curveCount = 3;
inline constexpr const char* curveNames[curveCount] = {"K(d)", "L(d)", "L(d) - d"};

// L(d) = sqrt(K(d) / pi), which is d for a Poisson pattern.
double ripleyL(double k);
// K(d), L(d) or L(d) - d at dist[1..100] from K(d) at the same distances, [0..100] (entry 0 is
// 0).
TarrayD ripleyCurve(const TarrayD& k, const TarrayD& dist, Curve curve);

}  // namespace ripley
