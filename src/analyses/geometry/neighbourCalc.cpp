/*
 * Tests whether points are clustered, random or overdispersed by comparing the mean distance to
 * the nearest neighbour with the one expected of a random pattern. neighbours() does the search
 * and the test; expectedcurve() then turns its N and delta into a curve to lay over a histogram of
 * the distances. Arrays are used from index 1.
 */
#include "analyses/geometry/neighbourCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/geometry/pointpatternCalc.h"
#include "core/constants.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace neighbour {

NeighbourResult neighbours(const TarrayD& x, const TarrayD& y, const NeighbourOptions& options) {
    NeighbourResult r;
    const int N = sizeOf(x);
    r.N = N;
    r.edge = options.edge;
    // A single point has no neighbour, so this case is reported through the same flag as an empty
    // area.
    if (N < 2) {
        r.zeroArea = true;
        return r;
    }
    const auto [xmin, xmax] = std::minmax_element(x.begin() + 1, x.end());
    const auto [ymin, ymax] = std::minmax_element(y.begin() + 1, y.end());
    const double W = *xmax - *xmin, H = *ymax - *ymin;
    const double A = options.area == Area::ConvexHull ? pointpattern::convexarea(x, y) : W * H;
    r.area = A;
    // Written as a negation so that an area that is not a number stops here too, before the
    // divisions by delta and s.
    if (!(A > 0)) {
        r.zeroArea = true;
        return r;
    }
    const double n = N;
    double s2 = 0;
    if (options.edge == Edge::Donnelly) {
        const double P = 2 * (W + H);
        r.delta = 0.5 * std::sqrt(A / n) + (0.0514 + 0.0412 / std::sqrt(n)) * P / n;
        s2 = 0.07 * A / (n * n) + 0.037 * P * std::sqrt(A / std::pow(n, 5));
    } else {
        // For example, an area of 100 with 25 points gives 0.5 * sqrt(4) = 1.
        r.delta = 0.5 * std::sqrt(A / n);
        s2 = (4 - pi) * A / (4 * pi * n * n);
    }
    r.s = std::sqrt(s2);
    r.nndists.assign(std::size_t(N) + 1, 0.0);
    r.direction.assign(std::size_t(N) + 1, 0.0);
    r.magnitude.assign(std::size_t(N) + 1, 0.0);
    const bool wrap = options.edge == Edge::WrapAround;
    // Distances equal in exact arithmetic may differ in the last place (0.3 - 0.2 against
    // 0.2 - 0.1): the first of equal candidates stays. Each carries some units in the last place
    // of the coordinates it is the difference of (two distances: both points of each pair).
    const TieRounding rounding = roundingOf(
        4.0 * std::max({std::fabs(*xmin), std::fabs(*xmax), std::fabs(*ymin), std::fabs(*ymax)}),
        16.0);
    // Wrapped differences are also computed from W and H, so they carry the rounding of the box's
    // limits as well.
    const double box =
        wrap ? std::fabs(*xmin) + std::fabs(*xmax) + std::fabs(*ymin) + std::fabs(*ymax) : 0.0;
    double sum = 0;
    for (int i = 1; i <= N; ++i) {
        double best = HUGE_VAL;
        int jbest = 0;
        for (int j = 1; j <= N; ++j) {
            if (j == i) continue;
            double dx = std::fabs(x[std::size_t(i)] - x[std::size_t(j)]);
            double dy = std::fabs(y[std::size_t(i)] - y[std::size_t(j)]);
            if (wrap) {
                // The shorter way round the torus: with W = 10, a difference of 8 becomes 2.
                if (dx > W - dx) dx = W - dx;
                if (dy > H - dy) dy = H - dy;
            }
            const double d = std::sqrt(dx * dx + dy * dy);
            if (jbest == 0 || clearlyBelow(d, best, rounding)) {
                best = d;
                jbest = j;
            }
        }
        r.nndists[std::size_t(i)] = best;
        r.magnitude[std::size_t(i)] =
            std::fabs(x[std::size_t(i)]) + std::fabs(x[std::size_t(jbest)]) +
            std::fabs(y[std::size_t(i)]) + std::fabs(y[std::size_t(jbest)]) + box;
        sum += best;
        // Both directions along a line give the same angle: -135 becomes 45 and 180 becomes 0. The
        // second test must follow the first, because a tiny negative angle plus 180 can round to
        // exactly 180.
        double a = std::atan2(y[std::size_t(i)] - y[std::size_t(jbest)],
                              x[std::size_t(i)] - x[std::size_t(jbest)]) *
                   180 / pi;
        if (a < 0) a += 180;
        if (a >= 180) a -= 180;
        r.direction[std::size_t(i)] = a;
    }
    r.dmean = sum / n;
    r.R = r.dmean / r.delta;
    r.Z = (r.dmean - r.delta) / r.s;
    r.p = erfcc(std::fabs(r.Z) / std::sqrt(2.0));
    return r;
}

void expectedcurve(const NeighbourResult& r, double D, int bins, TarrayD& cx, TarrayD& cy) {
    cx.assign(101, 0.0);
    cy.assign(101, 0.0);
    // Leaves both curves at zero rather than dividing by a zero delta or bin count.
    if (r.delta <= 0 || bins < 1) return;
    const double lambda = 1 / (4 * r.delta * r.delta);
    const double h = D / bins;
    for (int k = 1; k <= 100; ++k) {
        const double xk = (k - 1) * 1.1 * D / 100;
        cx[std::size_t(k)] = xk;
        // The probability density at distance xk times the bin width and N, which is the expected
        // count in a bin.
        cy[std::size_t(k)] = r.N * h * 2 * pi * lambda * xk * std::exp(-pi * lambda * xk * xk);
    }
}

}  // namespace neighbour
