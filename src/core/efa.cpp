/*
 * Describes a closed polygon by four Fourier coefficients per harmonic, brings them to a standard
 * size, direction and starting point, and sums them back into an outline. The steps and first
 * point from efadiff feed efacoeff; its coefficients and offsets can go to efainverse directly or
 * after efanormalize has rewritten them in place. Nothing is kept between calls: results travel in
 * the caller's vectors and references.
 */
#include "core/efa.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/messages.h"

namespace {

// Makes v hold elements 1..n (grown with zeros, never shrunk).
void holdOneBased(TarrayD& v, int n) {
    // n must not be negative, since the cast to std::size_t would wrap; the callers return or
    // clamp first.
    if (v.size() < std::size_t(n) + 1) v.resize(std::size_t(n) + 1, 0.0);
}

}  // namespace

void efadiff(int n, const TarrayD& x, const TarrayD& y, TarrayD& dx, TarrayD& dy, double& xmean,
             double& ymean, double& x1, double& y1) {
    xmean = ymean = x1 = y1 = 0.0;
    if (n < 1 || x.size() < std::size_t(n) + 1 || y.size() < std::size_t(n) + 1) return;
    holdOneBased(dx, n);
    holdOneBased(dy, n);
    for (int i = 1; i < n; ++i) {
        dx[i] = x[i + 1] - x[i];
        dy[i] = y[i + 1] - y[i];
    }
    // The closing step makes the steps sum to zero (up to rounding), which the periodic series in
    // efacoeff depends on.
    dx[n] = x[1] - x[n];
    dy[n] = y[1] - y[n];
    double sx = 0.0, sy = 0.0;
    for (int i = 1; i <= n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    xmean = sx / n;
    ymean = sy / n;
    x1 = x[1];
    y1 = y[1];
}

void efacoeff(int specimen, int n, const TarrayD& dx, const TarrayD& dy, int nharm, double x1,
              double y1, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, double& a0, double& c0,
              double& period, TarrayD& dxdt, TarrayD& dydt, TarrayD& dt, int& error, bool quiet) {
    (void)specimen;
    error = 0;
    if (n < 1 || dx.size() < std::size_t(n) + 1 || dy.size() < std::size_t(n) + 1) {
        if (!quiet) showError(QString::fromLatin1(efaIdenticalPointsText));
        error = 1;
        return;
    }
    if (nharm < 0) nharm = 0;
    holdOneBased(dxdt, n);
    holdOneBased(dydt, n);
    holdOneBased(dt, n);
    // A vector that is already longer keeps its old values above nharm, so callers must go by
    // nharm and not by the size.
    holdOneBased(a, nharm);
    holdOneBased(b, nharm);
    holdOneBased(c, nharm);
    holdOneBased(d, nharm);

    // The offsets: the mean of x(t) and y(t) over the perimeter, step by step.
    double sumA = 0.0, sumC = 0.0;
    double sx = 0.0, sy = 0.0;  // sums of the earlier steps
    double t = 0.0;
    for (int p = 1; p <= n; ++p) {
        dt[p] = std::sqrt(dx[p] * dx[p] + dy[p] * dy[p]);
        // Tested before the divisions below. On this return a0, c0, period and the coefficients
        // have not been assigned.
        if (dt[p] == 0.0) {
            if (!quiet) showError(QString::fromLatin1(efaIdenticalPointsText));
            error = 1;
            return;
        }
        dxdt[p] = dx[p] / dt[p];
        dydt[p] = dy[p] / dt[p];
        double xi = 0.0, delta = 0.0;
        if (p > 1) {
            // On step p, x relative to x1 is the line dxdt[p] * s + xi at perimeter position s.
            // For a unit square with steps (1,0), (0,1), (-1,0), (0,-1), step 3 has sx = 1 and t =
            // 2, so xi = 3 and x falls from 1 to 0.
            xi = sx - t * dxdt[p];
            delta = sy - t * dydt[p];
        }
        const double tnext = t + dt[p];
        // Adds the integral of that line from t to tnext. The square's steps give 0.5 + 1 + 0.5 +
        // 0 = 2, and with T = 4 the offset a0 is x1 + 0.5, its centre.
        sumA += dxdt[p] / 2.0 * (tnext * tnext - t * t) + xi * dt[p];
        sumC += dydt[p] / 2.0 * (tnext * tnext - t * t) + delta * dt[p];
        sx += dx[p];
        sy += dy[p];
        t = tnext;
    }
    const double T = t;
    if (T > 0.0) {
        a0 = x1 + sumA / T;
        c0 = y1 + sumC / T;
    }
    period = T;

    for (int j = 1; j <= nharm; ++j) {
        const double factor = T / (2.0 * pi * pi * j * j);
        double sa = 0.0, sb = 0.0, sc = 0.0, sd = 0.0;
        // Each step's end phase is the next one's start, so one cosine and sine per step suffice.
        double cosPrev = 1.0, sinPrev = 0.0;  // phi_0 = 0
        double tp = 0.0;
        for (int p = 1; p <= n; ++p) {
            tp += dt[p];
            const double phi = 2.0 * pi * j * tp / T;
            const double cosNow = std::cos(phi);
            const double sinNow = std::sin(phi);
            const double dcos = cosNow - cosPrev;
            const double dsin = sinNow - sinPrev;
            sa += dxdt[p] * dcos;
            sb += dxdt[p] * dsin;
            sc += dydt[p] * dcos;
            sd += dydt[p] * dsin;
            cosPrev = cosNow;
            sinPrev = sinNow;
        }
        a[j] = factor * sa;
        b[j] = factor * sb;
        c[j] = factor * sc;
        d[j] = factor * sd;
    }
}

void efanormalize(int nharm, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, int sizeflag,
                  int rotflag, int startflag, double& scale, double& psi, double& theta, double& a0,
                  double& c0) {
    scale = 1.0;
    psi = 0.0;
    theta = 0.0;
    if (nharm > 0 && a.size() > 1 && b.size() > 1 && c.size() > 1 && d.size() > 1) {
        const double a1 = a[1], b1 = b[1], c1 = c[1], d1 = d[1];
        // The phase of the semi-major axis of the first-harmonic ellipse, then that axis.
        const double th =
            0.5 * std::atan2(2.0 * (a1 * b1 + c1 * d1), a1 * a1 + c1 * c1 - b1 * b1 - d1 * d1);
        // With a1 = 0, b1 = 2, c1 = 1, d1 = 0 the phase th is pi/2, giving astar = 2, cstar = 0
        // and a semi-major axis of 2.
        const double astar = a1 * std::cos(th) + b1 * std::sin(th);
        const double cstar = c1 * std::cos(th) + d1 * std::sin(th);
        // Both ends of the axis would fit; th stays within pi/2 of 0, which settles the end used
        // and hence ps.
        const double ps = std::atan2(cstar, astar);
        const double e = std::sqrt(astar * astar + cstar * cstar);
        if (e != 0.0 && sizeflag != 0) scale = e;
        if (rotflag != 0) psi = ps;
        if (startflag != 0) theta = th;
    }
    // A flag that is off leaves its angle 0 or scale 1, so the same loop serves every combination.
    const double co = std::cos(psi);
    const double si = std::sin(psi);
    // The cast to long comes before the subtraction, so an empty vector gives -1 and no pass of
    // the loop.
    const int last =
        std::min<long>(nharm, long(std::min({a.size(), b.size(), c.size(), d.size()})) - 1);
    for (int i = 1; i <= last; ++i) {
        // Moving the start by theta shifts harmonic i by i * theta.
        const double ci = std::cos(i * theta);
        const double sn = std::sin(i * theta);
        const double p = co * a[i] + si * c[i];
        const double q = co * b[i] + si * d[i];
        const double r = co * c[i] - si * a[i];
        const double s = co * d[i] - si * b[i];
        a[i] = (ci * p + sn * q) / scale;
        b[i] = (ci * q - sn * p) / scale;
        c[i] = (ci * r + sn * s) / scale;
        d[i] = (ci * s - sn * r) / scale;
    }
    const double olda0 = a0;
    a0 = (co * olda0 + si * c0) / scale;
    c0 = (co * c0 - si * olda0) / scale;
}

void efainverse(int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c, const TarrayD& d,
                double a0, double c0, int npts, TarrayD& x, TarrayD& y) {
    if (npts < 1) return;
    holdOneBased(x, npts);
    holdOneBased(y, npts);
    const int last =
        std::min<long>(nharm, long(std::min({a.size(), b.size(), c.size(), d.size()})) - 1);
    for (int i = 0; i < npts; ++i) {
        // The angle 2 pi is left out: it would repeat the first point.
        const double t = 2.0 * pi * i / npts;
        double sx = a0, sy = c0;
        for (int j = 1; j <= last; ++j) {
            const double cj = std::cos(j * t);
            const double sj = std::sin(j * t);
            sx += a[j] * cj + b[j] * sj;
            sy += c[j] * cj + d[j] * sj;
        }
        x[i + 1] = sx;
        y[i + 1] = sy;
    }
}
