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
    double s = 0;
    for (int l = 1; l <= h; ++l) {
        const int m = l == h ? 1 : l + 1;
        s += hx[std::size_t(l)] * hy[std::size_t(m)] - hx[std::size_t(m)] * hy[std::size_t(l)];
    }
    return s / 2;
}

}  // namespace pointpattern
