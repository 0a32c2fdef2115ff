// Ternary plot coordinates and the gridded map of a fourth column over the triangle.
#pragma once

#include "core/arrays.h"

// The position of a composition (a, b, c) in the triangle with corners (0, 0) bottom left,
// (1, 0) bottom right and (0.5, sqrt 3/2) at the top: x = (c + a/2)/s, y = (sqrt 3/2) a/s with
// s = a + b + c (column 1 at the top, 2 bottom left, 3 bottom right). The plot lifts y by 0.05.
void ternarypoint(double a, double b, double c, double& x, double& y);

// Whether the sum of a row's parts is negligible beside the parts (|a + b + c| at most
// ternaryNegligibleSum times |a| + |b| + |c|): parts that cancel, like (1E16, -1E16, 1), leave a
// sum that is mostly the rounding of the parts, and would place the row so far out that the
// triangle shrinks to a dot. Zero sums included.
constexpr double ternaryNegligibleSum = 1e-12;
bool ternarysumnegligible(double a, double b, double c);

// The gridded map: rows of arr with all four values known, placed by ternarypoint; points at
// exactly the same place are merged into the first of them with the mean of their z. With at
// least 3 points, grid[1..69][1..80] is filled by linear radial-basis interpolation with a
// linear trend (core fitlinearrbf): node (i, j) at x = (j - 1)/79, y = (69 - i)/68 sqrt 3/2
// holds the interpolated value inside the triangle (with a margin of 0.06) and 0 outside, each
// clamped into the range of the z values (the triangle mask hides the outside).
struct TernaryGrid {
    int points = 0;  // M2, the distinct points
    double zmin = 0, zmax = 0;
    TarrayDD grid;  // [1..69][1..80], empty with fewer than 3 points
};
constexpr int ternaryGridRows = 69;  // Trunc(sqrt 3 * 80 / 2)
constexpr int ternaryGridColumns = 80;
TernaryGrid trigrid(const TarrayDD& arr, int numrows);
