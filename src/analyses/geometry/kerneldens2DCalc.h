// Kernel density of a 2-D point pattern on a regular matrix of nodes over a square region
// around the points, with one of four radially symmetric kernels.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace kerneldens2D {

enum class Kernel { Gaussian = 0, Paraboloid = 1, Triangular = 2, Uniform = 3 };
inline constexpr int kernelCount = 4;
// The names of the kernels, in the enum's order.
inline constexpr const char* kernelNames[kernelCount] = {"Gaussian", "Paraboloid", "Triangular",
                                                         "Uniform"};

// The square region of the matrix: s = 1.05 times the longer side of the points' bounding
// box, centred on the box.
struct Region {
    double minx = 0, maxx = 0, miny = 0, maxy = 0;
};
Region boundgridding(const TarrayD& x, const TarrayD& y);

// Node (i, j) of an M x N matrix (row 1 at the top): x = minx + (j - 1)(maxx - minx)/(N - 1),
// y = miny + (M - i)(maxy - miny)/(M - 1). Cell centres, for the display and the hull test:
// x = minx + (j - 1/2)(maxx - minx)/N, y = miny + (M - i + 1/2)(maxy - miny)/M.
double nodex(const Region& g, int j, int N);
double nodey(const Region& g, int i, int M);
double cellx(const Region& g, int j, int N);
double celly(const Region& g, int i, int M);

// The window's refusals of a radius and of points it cannot compute on.
inline constexpr const char* invalidRadius = "Invalid radius value";
inline constexpr const char* spanTooWide =
    "The coordinates span more than 1E150: too wide a range for a density map";

// Empty when the region's nodes can be computed on, else spanTooWide: its bounds finite and
// its side at most 1.05E150, so that a squared distance between two of its places stays in
// the double range.
QString regionError(const Region& g);
// Empty when a kernel of radius r can be formed, else invalidRadius: r a finite positive
// number whose pi r^2 is a normal double (nan, inf, r <= 0 and 1e-300 are refused).
QString radiusError(double r);
// Empty when the densities grid[1..M][1..N] of the kernel can be shown, else invalidRadius:
// the radius was so small for the points and nodes that a density overflowed, or (Gaussian
// kernel) that every density fell to 0 or below the normal double range.
QString densityError(const TarrayDD& grid, int M, int N, Kernel kernel);

// Density at the nodes, grid[1..M][1..N]: the sum over the points of the kernel term at the
// squared distance d^2, divided by pi r^2. Terms: Gaussian exp(-d^2/(2 r^2)); Paraboloid
// 1.5 (1 - d^2/r^2), Triangular 2 (1 - d/r) and Uniform 1, each only for d^2 < r^2.
// progress runs after every 100th row. M, N >= 2 and r > 0.
TarrayDD kerneldens(const TarrayD& x, const TarrayD& y, Kernel kernel, double r,
                    const Region& region, int M, int N, const Progress& progress = {});

}  // namespace kerneldens2D
