#include "analyses/fitting/sinusoidalCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/linalg.h"
#include "core/specfun.h"

namespace sinusoidal {

int coefficients(const Model& m) {
    return m.phase == Free ? 2 * m.numharms + 1 : m.numharms + 1;
}

void basis(const Model& m, double x, TarrayD& p) {
    p[1] = 1;
    int j = 1;
    for (int k = 1; k <= m.numharms; ++k) {
        const double angle = 2 * pi * (x - m.minx) / m.pers[k];
        if (m.phase != Sines) p[std::size_t(++j)] = std::cos(angle);
        if (m.phase != Cosines) p[std::size_t(++j)] = std::sin(angle);
    }
}

Fit svdfit(const Model& m, const TarrayD& x, const TarrayD& y, int n) {
    Fit f;
    const int ma = coefficients(m);
    f.n = n;
    f.ma = ma;
    TarrayDD u = newMatrix(n, ma), v = newMatrix(ma, ma);
    TarrayD w = newVector(ma), p = newVector(ma);
    for (int i = 1; i <= n; ++i) {
        basis(m, x[std::size_t(i)], p);
        for (int j = 1; j <= ma; ++j) u[std::size_t(i)][std::size_t(j)] = p[std::size_t(j)];
    }
    int err = 0;
    svdcmp(u, n, ma, w, v, err);
    if (err != 0) return f;
    double wmax = 0;
    for (int j = 1; j <= ma; ++j) wmax = std::max(wmax, w[std::size_t(j)]);
    for (int j = 1; j <= ma; ++j)
        if (w[std::size_t(j)] < 1e-5 * wmax) w[std::size_t(j)] = 0;
    f.a = newVector(ma);
    svbksb(u, w, v, n, ma, n, ma, y, f.a);
    double chisq = 0, ybar = 0;
    for (int i = 1; i <= n; ++i) ybar += y[std::size_t(i)];
    ybar /= n;
    double s0 = 0;
    for (int i = 1; i <= n; ++i) {
        const double r = y[std::size_t(i)] - value(m, f, x[std::size_t(i)]);
        chisq += r * r;
        s0 += (y[std::size_t(i)] - ybar) * (y[std::size_t(i)] - ybar);
    }
    f.chisq = chisq;
    f.r2 = 1 - chisq / s0;
    const int df1 = ma - 1, df2 = n - ma;
    f.F = 0;
    if (df2 > 0) {
        f.F = ((s0 - chisq) / df1) / (chisq / df2);
        f.p = betai(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * f.F));
    }
    const int k = ma;
    if (n - k - 1 > 0 && chisq > 0)
        f.aicc = n * std::log(chisq / n) + 2.0 * k + 2.0 * k * (k + 1) / (n - k - 1);
    f.ok = true;
    return f;
}

double value(const Model& m, const Fit& f, double x) {
    TarrayD p = newVector(f.ma);
    basis(m, x, p);
    double s = 0;
    for (int j = 1; j <= f.ma; ++j) s += f.a[std::size_t(j)] * p[std::size_t(j)];
    return s;
}

double amplitude(const Model& m, const Fit& f, int k) {
    if (m.phase != Free) return f.a[std::size_t(k + 1)];
    return std::hypot(f.a[std::size_t(2 * k)], f.a[std::size_t(2 * k + 1)]);
}

double phase(const Model& m, const Fit& f, int k) {
    if (m.phase != Free) return NAN;
    return std::atan2(f.a[std::size_t(2 * k + 1)], f.a[std::size_t(2 * k)]);
}

double search(Model m, int harm, const TarrayD& x, const TarrayD& y, int n,
              const Progress& progress) {
    m.numharms = harm;
    const double range = m.maxx - m.minx;
    const double spread = n / 2.0 - 0.5;
    auto period = [&](int b) { return range / (spread * b / 1000.0 + 1); };
    double best = 999999999999999.0, bestPeriod = 0, c = 0, d = 0;
    constexpr int total = 2000;
    for (int b = 0; b <= 999; ++b) {
        if (b % 200 == 0) reportProgress(progress, b, total);
        m.pers[harm] = period(b);
        const Fit f = svdfit(m, x, y, n);
        if (f.ok && f.chisq < best) {
            best = f.chisq;
            bestPeriod = m.pers[harm];
            c = period(b + 1);
            d = period(b - 1);
        }
    }
    if (bestPeriod == 0) return 0;
    for (int i = 0; i <= 999; ++i) {
        if (i % 200 == 0) reportProgress(progress, 1000 + i, total);
        m.pers[harm] = c + (i / 1000.0) * (d - c);
        const Fit f = svdfit(m, x, y, n);
        if (f.ok && f.chisq < best) {
            best = f.chisq;
            bestPeriod = m.pers[harm];
        }
    }
    return bestPeriod;
}

}  // namespace sinusoidal
