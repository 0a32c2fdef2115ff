/*
 * Resamples data columns at evenly spaced positions. resample sorts the positions in column 1,
 * checks them, writes the new positions and then interpolates each further column at them. Both
 * positionsError and interpolate rely on ascending positions, so sortPositions has to run first.
 * Vectors and matrices are used from index 1.
 */
#include "analyses/transforms/reginterpolCalc.h"

#include <cmath>

#include "core/descriptive.h"
#include "analyses/transforms/valuetransformsCalc.h"

namespace reginterpol {

// The row numbers travel with the positions through the sort: positions 5, 2, 9 give xvals 2, 5, 9
// and index 2, 1, 3.
SortedPositions sortPositions(const TarrayDD& arr, int M) {
    SortedPositions s;
    s.xvals = newVector(M);
    s.index = newVector(M);
    for (int i = 1; i <= M; ++i) {
        s.xvals[std::size_t(i)] = arr[std::size_t(i)][1];
        s.index[std::size_t(i)] = i;
    }
    heapsort2(M, s.xvals, s.index);
    return s;
}

QString positionsError(const TarrayD& xvals, int M) {
    if (M < 1 || isMissing(xvals[1]))
        return "The first selected column (the positions) holds no number";
    // Finite ends can still be too far apart: from -1E308 to 1E308 the difference overflows to
    // infinity. Last minus first is the widest gap, so one test covers the gaps between.
    if (!std::isfinite(xvals[std::size_t(M)] - xvals[1]))
        return "The positions span more than \u00b11.7977E308: no spacing can be computed";
    return QString();
}

namespace {
// Parabola through three points at t (Newton's divided differences about the middle point);
// a repeated position falls back to the line through the distinct ones.
double parabola(double x0, double y0, double x1, double y1, double x2, double y2, double t) {
    if (x0 == x1 || x1 == x2 || x0 == x2) {
        if (x1 != x2) return y1 + (y2 - y1) * (t - x1) / (x2 - x1);
        if (x0 != x1) return y0 + (y1 - y0) * (t - x0) / (x1 - x0);
        return y1;
    }
    const double d01 = (y1 - y0) / (x1 - x0);
    const double d12 = (y2 - y1) / (x2 - x1);
    const double d012 = (d12 - d01) / (x2 - x0);
    // Through (0, 0), (1, 1), (2, 4) at t = 1.5 the slopes are 1 and 3 and d012 is 1, giving 1 +
    // 0.5 + 0.75 = 2.25.
    return y1 + d01 * (t - x1) + d012 * (t - x1) * (t - x0);
}
}  // namespace

double interpolate(const TarrayD& x, const TarrayD& y, int M, double t, Method method) {
    if (M < 2) return y[1];
    // k becomes the first point beyond t, so t lies between points k - 1 and k; a t equal to a
    // position takes that point as the left end.
    int k = 1;
    while (k <= M && !(x[std::size_t(k)] > t)) ++k;
    // At or past the last position the final interval is used, so linear and quadratic extend its
    // curve.
    if (k > M) k = M;
    if (k < 2) k = 2;  // t below the first position (it never is: the series starts there)
    const double xa = x[std::size_t(k - 1)], xb = x[std::size_t(k)];
    const double ya = y[std::size_t(k - 1)], yb = y[std::size_t(k)];
    switch (method) {
        case Method::nearest:
            if (t >= x[std::size_t(M)]) return y[std::size_t(M)];
            // A tie goes to the later point.
            return std::fabs(xb - t) <= std::fabs(xa - t) ? yb : ya;
        case Method::linear:
            // Two points at one position: the later one's value.
            if (xb == xa) return yb;
            return ya + (yb - ya) * (t - xa) / (xb - xa);
        case Method::quadratic: {
            if (M < 3) return xb == xa ? yb : ya + (yb - ya) * (t - xa) / (xb - xa);
            // The third point is the nearer outer neighbour. For positions 0, 1, 2, 5 and t = 1.4,
            // k is 3 and 0 is nearer than 5, so first = 1. The tests for k == 2 and k == M come
            // first to keep k - 2 and k + 1 within 1..M.
            int first;
            if (k == 2)
                first = 1;
            else if (k == M)
                first = M - 2;
            else if (std::fabs(x[std::size_t(k + 1)] - t) > std::fabs(x[std::size_t(k - 2)] - t))
                first = k - 2;
            else
                first = k - 1;
            const std::size_t a = std::size_t(first);
            return parabola(x[a], y[a], x[a + 1], y[a + 1], x[a + 2], y[a + 2], t);
        }
    }
    return ya;
}

Resampled resample(const TarrayDD& arr, int M, int N, int newM, double newdt, Method method) {
    Resampled r;
    const SortedPositions s = sortPositions(arr, M);
    r.error = positionsError(s.xvals, M);
    if (!r.error.isEmpty()) return r;
    TarrayDD out = newMatrix(newM, N);
    double t = s.xvals[1];
    for (int j = 1; j <= newM; ++j) {
        out[std::size_t(j)][1] = t;
        t += newdt;
    }
    TarrayD y = newVector(M);
    for (int c = 2; c <= N; ++c) {
        // Puts the column into the order of the sorted positions, so that y[m] belongs to
        // xvals[m].
        for (int m = 1; m <= M; ++m)
            y[std::size_t(m)] = arr[std::size_t(s.index[std::size_t(m)])][std::size_t(c)];
        for (int j = 1; j <= newM; ++j) {
            const double v = interpolate(s.xvals, y, M, out[std::size_t(j)][1], method);
            // Differences and products of finite values can overflow; one such result abandons the
            // whole table, and r.values is not filled.
            if (!std::isfinite(v)) {
                r.error = valuetransforms::tooLargeResult;
                return r;
            }
            out[std::size_t(j)][std::size_t(c)] = v;
        }
    }
    r.values = std::move(out);
    return r;
}

}  // namespace reginterpol
