// What the point-pattern windows share: the (x, y) points of a two-column selection and the
// area of their convex hull.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace pointpattern {

// The points of a selection of exactly two columns (x, y): the rows where both values are
// known, packed in order. rows[i] is the selection row (1..numrows of the record) of point i,
// for its row name, group and colour. error holds the message to show when the selection does
// not qualify ("Two columns must be selected", "Equal number of values in the two columns
// required", "More than one value pair must be given"); the vectors are then empty.
struct PointSet {
    TarrayD x = TarrayD(1, 0.0), y = TarrayD(1, 0.0);
    TarrayI rows = TarrayI(1, 0);
    int n = 0;
    QString error;
};
PointSet takePoints(const Tcolumns& columns);

// Area of the convex hull of the points (x[i], y[i]), i = 1..n (shoelace formula over the hull
// vertices, counter-clockwise, so not negative, summed about the first vertex so that points at
// an offset give the area of the same points near the origin); 0 for points on one line.
double convexarea(const TarrayD& x, const TarrayD& y);

}  // namespace pointpattern
