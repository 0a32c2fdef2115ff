/*
 * Places three-part rows in an equilateral triangle and interpolates a fourth value over it.
 * trigrid runs each usable row through ternarypoint, merges coinciding points, fits a radial-basis
 * surface to them and samples it on a fixed grid. The point vectors are 1-based: entry 0 is a
 * filler, so their sizes are one more than the counts.
 */
#include "analyses/plots/ternaryCalc.h"

#include <algorithm>
#include <cmath>

#include "core/thinplate.h"

void ternarypoint(double a, double b, double c, double& x, double& y) {
    double s = a + b + c;
    // Parts near the end of the double range overflow their sum: the same proportions a
    // quarter as large do not.
    if (!std::isfinite(s) && std::isfinite(a) && std::isfinite(b) && std::isfinite(c)) {
        a /= 4;
        b /= 4;
        c /= 4;
        s = a + b + c;
    }
    x = (c + a / 2) / s;
    y = std::sqrt(3.0) / 2 * a / s;
}

// For (1E16, -1E16, 1) the sum is 1 and the size 2E16; 1 is below 1E-12 * 2E16 = 20000, so the sum
// counts as negligible.
bool ternarysumnegligible(double a, double b, double c) {
    double s = a + b + c, size = std::fabs(a) + std::fabs(b) + std::fabs(c);
    if (!std::isfinite(size)) {
        s = a / 4 + b / 4 + c / 4;
        size = std::fabs(a) / 4 + std::fabs(b) / 4 + std::fabs(c) / 4;
    }
    return std::fabs(s) <= ternaryNegligibleSum * size;
}

TernaryGrid trigrid(const TarrayDD& arr, int numrows) {
    TernaryGrid g;
    TarrayD x{0.0}, y{0.0}, z{0.0};
    std::vector<int> merged{0};  // how many rows each point stands for
    for (int r = 1; r <= numrows; ++r) {
        const TarrayD& row = arr[std::size_t(r)];
        if (row.size() < 5 || std::any_of(row.begin() + 1, row.begin() + 5, isMissing)) continue;
        double px = 0, py = 0;
        ternarypoint(row[1], row[2], row[3], px, py);
        // The range comes from the single rows, before merging averages them.
        if (x.size() == 1) {
            g.zmin = g.zmax = row[4];
        } else {
            g.zmin = std::min(g.zmin, row[4]);
            g.zmax = std::max(g.zmax, row[4]);
        }
        std::size_t k = 1;
        while (k < x.size() && !(x[k] == px && y[k] == py)) ++k;
        if (k < x.size()) {
            z[k] += row[4];
            ++merged[k];
            continue;
        }
        x.push_back(px);
        y.push_back(py);
        z.push_back(row[4]);
        merged.push_back(1);
    }
    g.points = int(x.size()) - 1;
    // Too few points for a linear trend: the grid stays empty, which the caller detects through
    // points.
    if (g.points <= 2) return g;
    for (std::size_t k = 1; k < z.size(); ++k) z[k] /= merged[k];

    const LinearRbf f = fitlinearrbf(x, y, z, g.points);
    const int mm = ternaryGridRows, n = ternaryGridColumns;
    g.grid = newMatrix(mm, n);
    const double h = std::sqrt(3.0) / 2;
    for (int i = 1; i <= mm; ++i)
        for (int j = 1; j <= n; ++j) {
            const double gx = double(j - 1) / (n - 1), gy = double(mm - i) / (mm - 1) * h;
            const bool inside = gy <= std::sqrt(3.0) * (0.5 - std::fabs(gx - 0.5)) + 0.06;
            const double v = inside ? linearrbfvalue(f, gx, gy) : 0.0;
            // With z from 5 to 9, the 0 given outside becomes 5.
            g.grid[std::size_t(i)][std::size_t(j)] = std::clamp(v, g.zmin, g.zmax);
        }
    return g;
}
