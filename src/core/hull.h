// Planar convex hull and the point-in-convex-polygon test.
#pragma once

#include "core/arrays.h"

// Convex hull of the points (x[i], y[i]), i = 1..n, by gift wrapping: hx and hy are resized
// and receive the vertices hx[1..h], hy[1..h], counter-clockwise, starting at the first point
// of lowest y. Points with a missing (or NaN) coordinate and repeated points are left out.
// Among collinear candidates the first in the input order wins, so points on a hull edge may
// or may not be vertices, and for points all on one line the hull may hold only some of them.
// One kept point gives a hull of that point, none an empty hull.
void convexhull(const TarrayD& x, const TarrayD& y, TarrayD& hx, TarrayD& hy);

// True when (x, y) lies inside or on the boundary of the counter-clockwise convex polygon
// (px[i], py[i]), i = 1..n (the last vertex joined to the first). A polygon without vertices
// contains every point.
bool inconvexpoly(const TarrayD& px, const TarrayD& py, double x, double y);
