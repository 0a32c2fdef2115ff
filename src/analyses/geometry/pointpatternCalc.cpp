#include "analyses/geometry/pointpatternCalc.h"

#include "core/hull.h"

namespace pointpattern {

PointSet takePoints(const Tcolumns& columns) {
    PointSet p;
    if (columns.columnlist.size() != 2) {
        p.error = "Two columns must be selected";
        return p;
    }
    const Tcolumn& cx = *columns.columnlist[0];
    const Tcolumn& cy = *columns.columnlist[1];
    if (cx.nall != cy.nall) {
        p.error = "Equal number of values in the two columns required";
        return p;
    }
    for (int i = 1; i <= cx.nall; ++i) {
        const double a = cx.vec[std::size_t(i)], b = cy.vec[std::size_t(i)];
        if (a == missing || b == missing) continue;
        p.x.push_back(a);
        p.y.push_back(b);
        p.rows.push_back(cx.firstrow - columns.firstrow + i);
    }
    p.n = sizeOf(p.x);
    if (p.n < 2) {
        p = PointSet();
        p.error = "More than one value pair must be given";
    }
    return p;
}

double convexarea(const TarrayD& x, const TarrayD& y) {
    TarrayD hx, hy;
    convexhull(x, y, hx, hy);
    const int h = sizeOf(hx);
    if (h < 3) return 0;
    // The shoelace sum about the first vertex: on the coordinates themselves its products carry
    // the rounding of the coordinates' squares (points at 6.5E6 m + cm, or tenths + 1E9, lose
    // the area), about a vertex only that of the differences, which the shifted data keep.
    const double x0 = hx[1], y0 = hy[1];
    double s = 0;
    for (int l = 2; l < h; ++l) {
        const double ax = hx[std::size_t(l)] - x0, ay = hy[std::size_t(l)] - y0;
        const double bx = hx[std::size_t(l) + 1] - x0, by = hy[std::size_t(l) + 1] - y0;
        s += ax * by - bx * ay;
    }
    return s / 2;
}

}  // namespace pointpattern
