/*
 * Lays a square region round a point pattern, sums a kernel over the points at each node of a
 * matrix on that region, and returns a message when the region, the radius or the finished
 * densities cannot be used. The vectors are 1-based, so element 0 of x and y takes no part.
 * kerneldens calls none of the checks: region and radius are to be tested before it and its matrix
 * afterwards.
 */
#include "analyses/geometry/kerneldens2DCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

namespace kerneldens2D {

// Needs at least one point. Points spanning 0 to 10 in x and 0 to 4 in y give s = 10.5, hence x
// from -0.25 to 10.25 and y from -3.25 to 7.25.
Region boundgridding(const TarrayD& x, const TarrayD& y) {
    const auto [xlo, xhi] = std::minmax_element(x.begin() + 1, x.end());
    const auto [ylo, yhi] = std::minmax_element(y.begin() + 1, y.end());
    const double s = std::max(1.05 * (*yhi - *ylo), 1.05 * (*xhi - *xlo));
    // Halves first: the same rounding, and no overflow for coordinates near the double limit.
    const double cx = *xlo / 2 + *xhi / 2, cy = *ylo / 2 + *yhi / 2;
    return {cx - s / 2, cx + s / 2, cy - s / 2, cy + s / 2};
}

double nodex(const Region& g, int j, int N) {
    return g.minx + (j - 1) * (g.maxx - g.minx) / (N - 1);
}
double nodey(const Region& g, int i, int M) {
    return g.miny + (M - i) * (g.maxy - g.miny) / (M - 1);
}
// Nodes reach the region's edges while cell centres stay half a cell inside: over 0 to 10 with N =
// 5 the nodes are 0, 2.5, 5, 7.5, 10 and the centres 1, 3, 5, 7, 9.
double cellx(const Region& g, int j, int N) {
    return g.minx + (j - 0.5) * (g.maxx - g.minx) / N;
}
double celly(const Region& g, int i, int M) {
    return g.miny + (M - i + 0.5) * (g.maxy - g.miny) / M;
}

QString regionError(const Region& g) {
    constexpr double widest = 1.05e150;
    const double side = std::max(g.maxx - g.minx, g.maxy - g.miny);
    const bool finite = std::isfinite(g.minx) && std::isfinite(g.maxx) && std::isfinite(g.miny) &&
                        std::isfinite(g.maxy);
    return finite && side <= widest ? QString() : QString(spanTooWide);
}

QString radiusError(double r) {
    // Squaring hides the sign, so r > 0 is tested as well: r = -2 would give a perfectly normal
    // area.
    const double area = pi * r * r;
    return r > 0 && std::isnormal(area) ? QString() : QString(invalidRadius);
}

QString densityError(const TarrayDD& grid, int M, int N, Kernel kernel) {
    // A compact kernel is exactly 0 beyond its radius: a map of zeros is its answer. The
    // Gaussian is positive everywhere, so zeros are densities lost below the double range.
    bool shown = kernel != Kernel::Gaussian;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            const double d = grid[std::size_t(i)][std::size_t(j)];
            if (!std::isfinite(d)) return invalidRadius;
            if (std::isnormal(d)) shown = true;
        }
    return shown ? QString() : QString(invalidRadius);
}

TarrayDD kerneldens(const TarrayD& x, const TarrayD& y, Kernel kernel, double r,
                    const Region& region, int M, int N, const Progress& progress) {
    TarrayDD grid = newMatrix(M, N);
    const int n = int(x.size()) - 1;
    const double r2 = r * r, norm = pi * r2;
    for (int i = 1; i <= M; ++i) {
        const double yn = nodey(region, i, M);
        for (int j = 1; j <= N; ++j) {
            const double xn = nodex(region, j, N);
            double S = 0;
            for (int k = 1; k <= n; ++k) {
                const double dx = xn - x[std::size_t(k)], dy = yn - y[std::size_t(k)];
                const double d2 = dx * dx + dy * dy;
                switch (kernel) {
                    case Kernel::Gaussian:
                        S += std::exp(-d2 / (2 * r2));
                        break;
                    case Kernel::Paraboloid:
                        // With r = 2 and a point at distance 1 the term is 1.5 (1 - 1/4) = 1.125,
                        // which adds 1.125 / (4 pi), about 0.0895.
                        if (d2 < r2) S += 1.5 * (1 - d2 / r2);
                        break;
                    case Kernel::Triangular:
                        if (d2 < r2) S += 2 * (1 - std::sqrt(d2) / r);
                        break;
                    case Kernel::Uniform:
                        if (d2 < r2) S += 1;
                        break;
                }
            }
            grid[std::size_t(i)][std::size_t(j)] = S / norm;
        }
        if (i % 100 == 0) reportProgress(progress, i, M);
    }
    return grid;
}

}  // namespace kerneldens2D
