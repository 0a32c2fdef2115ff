#include "analyses/geometry/pointalignCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace pointalign {

namespace {
// Critical values of Rbar for k = 2..7 neighbours: p 0.07, 0.03 and 0 from each on.
constexpr double criticalValues[6][3] = {{0.988, 0.997, 0.9992}, {0.885, 0.941, 0.97},
                                         {0.768, 0.847, 0.905},  {0.677, 0.754, 0.816},
                                         {0.618, 0.69, 0.753},   {0.572, 0.642, 0.702}};
}  // namespace

CircleStats insidecircle(const TarrayD& x, const TarrayD& y, int ind, double R) {
    CircleStats s;
    const int n = sizeOf(x);
    const double xi = x[std::size_t(ind)], yi = y[std::size_t(ind)];
    double C = 0, S = 0, m = 0;
    int k = 0;
    for (int j = 1; j <= n; ++j) {
        if (j == ind) continue;
        const double dx = x[std::size_t(j)] - xi, dy = y[std::size_t(j)] - yi;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d < R)) continue;
        m += d;
        double phi = std::atan2(dy, dx);
        if (phi < 0) phi += 2 * pi;
        phi = std::fmod(2 * phi, 2 * pi);
        C += std::cos(phi);
        S += std::sin(phi);
        ++k;
    }
    s.k = k;
    if (k <= 1) return s;
    s.m = m / (k * R);
    s.Rbar = std::sqrt(C * C + S * S) / k;
    s.theta = std::atan2(S, C) / 2;
    const double R2 = s.Rbar * s.Rbar;
    s.p = std::exp(-((2 * k - 1) * R2 + k * R2 * R2 / 2) / 2);
    if (k <= 7) {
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
    for (int ind = 1; ind <= n; ++ind) {
        const double xi = x[std::size_t(ind)], yi = y[std::size_t(ind)];
        if (!(*xlo + o.R <= xi && xi <= *xhi - o.R && *ylo + o.R <= yi && yi <= *yhi - o.R))
            continue;
        const CircleStats s = insidecircle(x, y, ind, o.R);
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
    if (x.size() < 2) return 0;
    const auto [lo, hi] = std::minmax_element(x.begin() + 1, x.end());
    return (*hi - *lo) / 10;
}

}  // namespace pointalign
