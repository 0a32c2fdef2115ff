/*
 * Tests each point for a preferred axis among its neighbours. pointalign() passes over points
 * whose circle would leave the bounding box, hands the rest to insidecircle() for their axial
 * statistics and keeps those whose p lies below alpha. autoradius() can supply the radius
 * beforehand. The arrays are 1-based with an unused entry 0, and nothing is kept between calls.
 */
#include "analyses/geometry/pointalignCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/roundingbounds.h"

namespace pointalign {

namespace {
// Critical values of Rbar for k = 2..7 neighbours: p 0.07, 0.03 and 0 from each on.
constexpr double criticalValues[6][3] = {{0.988, 0.997, 0.9992}, {0.885, 0.941, 0.97},
                                         {0.768, 0.847, 0.905},  {0.677, 0.754, 0.816},
                                         {0.618, 0.69, 0.753},   {0.572, 0.642, 0.702}};
}  // namespace

CircleStats insidecircle(const TarrayD& x, const TarrayD& y, int ind, double R,
                         double radiusMagnitude) {
    CircleStats s;
    const int n = sizeOf(x);
    const double xi = x[std::size_t(ind)], yi = y[std::size_t(ind)];
    const double own = std::fabs(xi) + std::fabs(yi) + std::fabs(R) + std::fabs(radiusMagnitude);
    double C = 0, S = 0, m = 0;
    int k = 0;
    for (int j = 1; j <= n; ++j) {
        if (j == ind) continue;
        const double dx = x[std::size_t(j)] - xi, dy = y[std::size_t(j)] - yi;
        const double d = std::sqrt(dx * dx + dy * dy);
        // Strictly within R: a distance within the rounding of the radius lies on the circle.
        const double slack =
            boundSlack(own + std::fabs(x[std::size_t(j)]) + std::fabs(y[std::size_t(j)]));
        if (!clearlyBelowBound(d, R, slack)) continue;
        m += d;
        double phi = std::atan2(dy, dx);
        if (phi < 0) phi += 2 * pi;
        // Doubling makes opposite directions agree: neighbours at 10 and 190 degrees both become
        // 20, so they add up in C and S instead of cancelling.
        phi = std::fmod(2 * phi, 2 * pi);
        C += std::cos(phi);
        S += std::sin(phi);
        ++k;
    }
    s.k = k;
    // Returns before the division by k and before k - 2 could index below the table. A single
    // neighbour would give Rbar = 1 in whatever direction it lay.
    if (k <= 1) return s;
    s.m = m / (k * R);
    s.Rbar = std::sqrt(C * C + S * S) / k;
    s.theta = std::atan2(S, C) / 2;
    const double R2 = s.Rbar * s.Rbar;
    s.p = std::exp(-((2 * k - 1) * R2 + k * R2 * R2 / 2) / 2);
    if (k <= 7) {
        // Row k - 2 serves k neighbours, the highest level tested first. With k = 4 and Rbar =
        // 0.85 the row is 0.768, 0.847, 0.905, so p becomes 0.03; below 0.768 the exponential p
        // stands.
        const double* t = criticalValues[k - 2];
        if (s.Rbar >= t[2])
            s.p = 0;
        else if (s.Rbar >= t[1])
            s.p = 0.03;
        else if (s.Rbar >= t[0])
            s.p = 0.07;
    }
    return s;
}

PointalignResult pointalign(const TarrayD& x, const TarrayD& y, const PointalignOptions& o) {
    PointalignResult r;
    const int n = sizeOf(x);
    if (n < 1) return r;
    const auto [xlo, xhi] = std::minmax_element(x.begin() + 1, x.end());
    const auto [ylo, yhi] = std::minmax_element(y.begin() + 1, y.end());
    // The magnitudes behind the box's bounds: the box and the radius (derived from the box's
    // width, or typed).
    const double box = std::fabs(*xlo) + std::fabs(*xhi) + std::fabs(*ylo) + std::fabs(*yhi);
    for (int ind = 1; ind <= n; ++ind) {
        const double xi = x[std::size_t(ind)], yi = y[std::size_t(ind)];
        // Inside the box, a point within the rounding of a bound lying on it.
        const double slack = boundSlack(box + std::fabs(o.R) + std::fabs(xi) + std::fabs(yi));
        if (!(withinBound(*xlo + o.R, xi, slack) && withinBound(xi, *xhi - o.R, slack) &&
              withinBound(*ylo + o.R, yi, slack) && withinBound(yi, *yhi - o.R, slack)))
            continue;
        const CircleStats s = insidecircle(x, y, ind, o.R, box);
        // Without the filter 0.666 replaces m; it lies inside the window below, so one condition
        // serves both cases.
        const double m = o.dispersion ? s.m : 0.666;
        if (s.p < o.alpha && m > 0.6 && m < 0.74) {
            ++r.numlines;
            r.alignindex.push_back(ind);
            r.thetavec.push_back(s.theta);
        }
    }
    return r;
}

double autoradius(const TarrayD& x) {
    // Entry 0 is no point, so a size below 2 means an empty range, whose ends must not be
    // dereferenced.
    if (x.size() < 2) return 0;
    const auto [lo, hi] = std::minmax_element(x.begin() + 1, x.end());
    return (*hi - *lo) / 10;
}

}  // namespace pointalign
