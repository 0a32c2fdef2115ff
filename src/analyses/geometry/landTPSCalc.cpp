/*
 * Reads landmark shapes from table rows, fits a thin-plate spline from one shape to another and
 * measures the local strain of the fitted map by finite differences. Each row holds x1, y1, x2, y2
 * and so on from column 1. checkSelection comes first, since the shape readers do not test for
 * missing values. Failures of the fit and of the strain are returned as text in the result, to be
 * read before its numbers.
 */
#include "analyses/geometry/landTPSCalc.h"

#include <algorithm>
#include <cmath>

#include "core/linalg.h"
#include "core/sizelimits.h"

namespace landtps {

QString checkSelection(const TarrayDD& arr, int M, int ncols) {
    // The division drops an odd last column: 7 columns give 3 landmarks, and the seventh is not
    // searched for missing values.
    const int k = ncols / 2;
    if (M < 1 || k < 3) return QStringLiteral("At least 3 landmarks (6 columns) required");
    if (QString why = sizelimits::checkRows(k, sizelimits::landTPSLandmarks, "landmarks");
        !why.isEmpty())
        return why;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= 2 * k; ++j)
            if (isMissing(arr[std::size_t(i)][std::size_t(j)]))
                return QStringLiteral("Missing values not supported");
    return QString();
}

Shape meanShape(const TarrayDD& arr, int M, int k) {
    Shape s{newVector(k), newVector(k)};
    for (int i = 1; i <= k; ++i) {
        double sx = 0, sy = 0;
        for (int r = 1; r <= M; ++r) {
            sx += arr[std::size_t(r)][std::size_t(2 * i - 1)];
            sy += arr[std::size_t(r)][std::size_t(2 * i)];
        }
        s.x[std::size_t(i)] = sx / M;
        s.y[std::size_t(i)] = sy / M;
    }
    return s;
}

Shape rowShape(const TarrayDD& arr, int row, int k) {
    Shape s{newVector(k), newVector(k)};
    for (int i = 1; i <= k; ++i) {
        s.x[std::size_t(i)] = arr[std::size_t(row)][std::size_t(2 * i - 1)];
        s.y[std::size_t(i)] = arr[std::size_t(row)][std::size_t(2 * i)];
    }
    return s;
}

Spline fitSpline(const Shape& source, const Shape& target, int k) {
    Spline r;
    r.tps = fitthinplate(source.x, source.y, target.x, target.y, k, true);
    if (r.tps.error != 0)
        r.error = QStringLiteral(
            "Singular thin-plate spline: source landmarks coincide or lie on one line");
    return r;
}

namespace {

// The step of the strains: 0.00001 in the landmarks' units, shrunk for landmarks closer than 1
// (at 1E-8 it would reach a thousand times beyond the configuration) by the power of two that
// brings their extent into [0.5, 1).
double strainStep(const ThinPlateSpline& s) {
    const int n = int(s.x.size()) - 1;
    if (n < 1) return 0.00001;
    const auto [xlo, xhi] = std::minmax_element(s.x.begin() + 1, s.x.end());
    const auto [ylo, yhi] = std::minmax_element(s.y.begin() + 1, s.y.end());
    const double extent = std::max(*xhi - *xlo, *yhi - *ylo);
    // Coinciding landmarks and extents of 1 or more keep the plain step.
    if (!(extent > 0.0) || !(extent < 1.0)) return 0.00001;
    int e = 0;
    // An extent of 0.1 is 0.8 times 2^-3, so e = -3 and the step becomes 0.00001 / 8 = 0.00000125.
    std::frexp(extent, &e);
    return std::ldexp(0.00001, e);
}

}  // namespace

Strain principalStrain(const ThinPlateSpline& s, double x, double y) {
    Strain r;
    const double h = strainStep(s);
    double f0x, f0y, f1x, f1y, f2x, f2y;
    thinplatemap(s, x, y, f0x, f0y);
    thinplatemap(s, x + h, y, f1x, f1y);
    thinplatemap(s, x, y + h, f2x, f2y);
    const double d1x = f1x - f0x, d1y = f1y - f0y, d2x = f2x - f0x, d2y = f2y - f0y;
    const double n2 = d1x * d1x + d1y * d1y;
    if (!(n2 > 0)) {
        r.error = collapsedStepText;
        return r;
    }
    // Expresses the image of the y step in a frame where the image of the x step is (1, 0), which
    // removes rotation and overall size. A map stretching x by 2 and y by 3 gives u = 0 and v =
    // 1.5, so the strains are 1.5 and 1, relative to the x step.
    const double u = (d1x * d2x + d1y * d2y) / n2;
    const double v = (d1x * d2y - d1y * d2x) / n2;
    TarrayDD a = newMatrix(2, 2), V = newMatrix(2, 2);
    TarrayD w = newVector(2);
    a[1][1] = 1;
    a[1][2] = u;
    a[2][1] = 0;
    a[2][2] = v;
    r.error = svdcmpError(a, 2, 2, w, V);
    if (!r.error.isEmpty()) return r;
    int p = 1, q = 2;
    // Puts the larger strain first; the matching columns of a, which hold the directions after the
    // decomposition, are picked by the same indices.
    if (w[2] > w[1]) std::swap(p, q);
    r.w1 = w[std::size_t(p)];
    r.w2 = w[std::size_t(q)];
    r.u11 = a[1][std::size_t(p)];
    r.u21 = a[2][std::size_t(p)];
    r.u12 = a[1][std::size_t(q)];
    r.u22 = a[2][std::size_t(q)];
    return r;
}

void extendRange(double& lo, double& hi) {
    const double w = hi - lo;
    // Both limits are worked out from the old pair: 0 to 10 becomes -2.5 to 12.5.
    const double newlo = hi - 1.25 * w;
    hi = lo + 1.25 * w;
    lo = newlo;
}

}  // namespace landtps
