#include "core/thinplate.h"

#include <algorithm>
#include <cmath>

#include "core/linalg.h"

namespace {

// U(d) = d^2 ln d, written from the squared distance: r2 ln(r2) / 2.
double tpskernel(double dx, double dy) {
    const double r2 = dx * dx + dy * dy;
    return r2 > 0 ? 0.5 * r2 * std::log(r2) : 0.0;
}

// The bordered system of the two interpolants: kernel block [1..n][1..n], then the rows and
// columns n + 1 (ones), n + 2 (x) and n + 3 (y), and a zero 3 x 3 block.
template <class Kernel>
TarrayDD borderedsystem(const TarrayD& x, const TarrayD& y, int n, Kernel kernel) {
    TarrayDD a = newMatrix(n + 3, n + 3);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            a[std::size_t(i)][std::size_t(j)] = kernel(x[std::size_t(i)] - x[std::size_t(j)],
                                                       y[std::size_t(i)] - y[std::size_t(j)]);
        const std::size_t b1 = std::size_t(n) + 1, b2 = b1 + 1, b3 = b1 + 2;
        a[std::size_t(i)][b1] = a[b1][std::size_t(i)] = 1;
        a[std::size_t(i)][b2] = a[b2][std::size_t(i)] = x[std::size_t(i)];
        a[std::size_t(i)][b3] = a[b3][std::size_t(i)] = y[std::size_t(i)];
    }
    return a;
}

// The power of two 2^e that brings the extent of the points (the larger of their ranges in x
// and y) into [0.5, 1) when it is below 1; e = 0 otherwise (and for fewer than two distinct
// points).
int extentExponent(const TarrayD& x, const TarrayD& y, int n) {
    double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    for (int k = 1; k <= n; ++k) {
        xlo = std::min(xlo, x[std::size_t(k)]);
        xhi = std::max(xhi, x[std::size_t(k)]);
        ylo = std::min(ylo, y[std::size_t(k)]);
        yhi = std::max(yhi, y[std::size_t(k)]);
    }
    const double extent = std::max(xhi - xlo, yhi - ylo);
    if (!(extent > 0.0) || !(extent < 1.0)) return 0;
    int e = 0;
    std::frexp(extent, &e);
    return e;
}

}  // namespace

ThinPlateSpline fitthinplate(const TarrayD& x1, const TarrayD& y1, const TarrayD& x2,
                             const TarrayD& y2, int n, bool quiet) {
    ThinPlateSpline s;
    s.x.assign(x1.begin(), x1.begin() + n + 1);
    s.y.assign(y1.begin(), y1.begin() + n + 1);
    // Landmarks closer than 1 are fitted in their coordinates divided by a power of two 2^e near
    // their extent: the kernel of points 1E-8 apart, near 1E-15, would be lost in the rounding
    // of the border's ones and the system refused. With u = x 2^-e, U(|u - u_k|) =
    // 2^-2e U(|x - x_k|) - e ln 2 |u - u_k|^2, and the weights (which sum to 0 and are orthogonal
    // to the coordinates) turn the second term into the constant -e ln 2 sum w_k |u_k|^2: the
    // spline in the landmarks' own units has the weights w 2^-2e, the slopes a 2^-e and that
    // constant added to c.
    const int e = extentExponent(x1, y1, n);
    TarrayD ux = x1, uy = y1;
    if (e != 0)
        for (int k = 1; k <= n; ++k) {
            ux[std::size_t(k)] = std::ldexp(x1[std::size_t(k)], -e);
            uy[std::size_t(k)] = std::ldexp(y1[std::size_t(k)], -e);
        }
    TarrayDD l = borderedsystem(ux, uy, n, tpskernel);
    TarrayDD v = newMatrix(n + 3, 2);
    for (int i = 1; i <= n; ++i) {
        v[std::size_t(i)][1] = x2[std::size_t(i)];
        v[std::size_t(i)][2] = y2[std::size_t(i)];
    }
    gaussj(l, n + 3, v, 2, s.error, quiet);
    s.w1 = newVector(n);
    s.w2 = newVector(n);
    for (int k = 1; k <= n; ++k) {
        s.w1[std::size_t(k)] = v[std::size_t(k)][1];
        s.w2[std::size_t(k)] = v[std::size_t(k)][2];
    }
    const std::size_t b1 = std::size_t(n) + 1;
    s.c1 = v[b1][1];
    s.c2 = v[b1][2];
    s.ax1 = v[b1 + 1][1];
    s.ax2 = v[b1 + 1][2];
    s.ay1 = v[b1 + 2][1];
    s.ay2 = v[b1 + 2][2];
    if (e != 0 && s.error == 0) {
        // sum w_k |u_k|^2 = sum w_k |u_k - m|^2 for any m: about the landmarks' mean, which
        // keeps it free of the coordinates' offset.
        double mx = 0.0, my = 0.0;
        for (int k = 1; k <= n; ++k) {
            mx += ux[std::size_t(k)];
            my += uy[std::size_t(k)];
        }
        mx /= n;
        my /= n;
        double q1 = 0.0, q2 = 0.0;
        for (int k = 1; k <= n; ++k) {
            const double dx = ux[std::size_t(k)] - mx, dy = uy[std::size_t(k)] - my;
            const double r2 = dx * dx + dy * dy;
            q1 += s.w1[std::size_t(k)] * r2;
            q2 += s.w2[std::size_t(k)] * r2;
            s.w1[std::size_t(k)] = std::ldexp(s.w1[std::size_t(k)], -2 * e);
            s.w2[std::size_t(k)] = std::ldexp(s.w2[std::size_t(k)], -2 * e);
        }
        const double lnScale = e * std::log(2.0);
        s.c1 -= lnScale * q1;
        s.c2 -= lnScale * q2;
        s.ax1 = std::ldexp(s.ax1, -e);
        s.ax2 = std::ldexp(s.ax2, -e);
        s.ay1 = std::ldexp(s.ay1, -e);
        s.ay2 = std::ldexp(s.ay2, -e);
    }
    return s;
}

void thinplatemap(const ThinPlateSpline& s, double x, double y, double& fx, double& fy) {
    fx = s.c1 + s.ax1 * x + s.ay1 * y;
    fy = s.c2 + s.ax2 * x + s.ay2 * y;
    const int n = int(s.w1.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        const double u = tpskernel(x - s.x[std::size_t(k)], y - s.y[std::size_t(k)]);
        fx += s.w1[std::size_t(k)] * u;
        fy += s.w2[std::size_t(k)] * u;
    }
}

double thinplateexpansion(const ThinPlateSpline& s, double x, double y) {
    double j11 = s.ax1, j12 = s.ay1, j21 = s.ax2, j22 = s.ay2;
    const int n = int(s.w1.size()) - 1;
    for (int k = 1; k <= n; ++k) {
        const double dx = x - s.x[std::size_t(k)], dy = y - s.y[std::size_t(k)];
        const double d2 = dx * dx + dy * dy;
        if (!(d2 > 0)) continue;
        const double g = std::log(d2) + 1;
        j11 += dx * s.w1[std::size_t(k)] * g;
        j12 += dy * s.w1[std::size_t(k)] * g;
        j21 += dx * s.w2[std::size_t(k)] * g;
        j22 += dy * s.w2[std::size_t(k)] * g;
    }
    return std::fabs(j11 * j22 - j21 * j12);
}

LinearRbf fitlinearrbf(const TarrayD& x, const TarrayD& y, const TarrayD& z, int m) {
    LinearRbf f;
    f.x.assign(x.begin(), x.begin() + m + 1);
    f.y.assign(y.begin(), y.begin() + m + 1);
    TarrayDD a = borderedsystem(x, y, m, [](double dx, double dy) { return std::hypot(dx, dy); });
    TarrayDD b = newMatrix(m + 3, 1);
    for (int i = 1; i <= m; ++i) b[std::size_t(i)][1] = z[std::size_t(i)];
    gaussj(a, m + 3, b, 1, f.error, false);
    f.w = newVector(m);
    for (int k = 1; k <= m; ++k) f.w[std::size_t(k)] = b[std::size_t(k)][1];
    const std::size_t b1 = std::size_t(m) + 1;
    f.c1 = b[b1][1];
    f.c2 = b[b1 + 1][1];
    f.c3 = b[b1 + 2][1];
    return f;
}

double linearrbfvalue(const LinearRbf& f, double x, double y) {
    double v = f.c1 + f.c2 * x + f.c3 * y;
    const int m = int(f.w.size()) - 1;
    for (int k = 1; k <= m; ++k)
        v += f.w[std::size_t(k)] * std::hypot(x - f.x[std::size_t(k)], y - f.y[std::size_t(k)]);
    return v;
}
