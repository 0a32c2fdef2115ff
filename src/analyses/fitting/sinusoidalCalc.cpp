#include "analyses/fitting/sinusoidalCalc.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/messages.h"
#include "core/roundingbounds.h"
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

namespace {

// The work space of one fit, reused by the period search: the design matrix (kept), its
// decomposition and the coefficients.
struct Workspace {
    TarrayDD design, u, v;
    TarrayD w, a;
    // y[1..n] divided by 2^e, the power of two that brings its largest magnitude below 1
    // (exact), about its mean there: the sums of squares neither overflow (y near 1E155) nor
    // underflow (near 1E-170), and an offset of y (time stamps near 1.7E9) leaves the fit's
    // arithmetic its digits. a, chisq and s0 are on that scale, a[1] about the mean.
    TarrayD ys;
    int e = 0;
    double mean = 0;
    // The magnitude through which the fit's own rounding reaches chisq (the values' rounding,
    // and the mean's, are the same for every period the search compares):
    // 2 sum |r| (|y - mean| + sum |a_j p_j|) over the residuals r, plus chisq itself.
    double rounding = 0;
    void prepare(int n, int ma) {
        if (int(ys.size()) != n + 1) ys = newVector(n);
        if (int(design.size()) == n + 1 && int(w.size()) == ma + 1) return;
        design = newMatrix(n, ma);
        u = newMatrix(n, ma);
        v = newMatrix(ma, ma);
        w = newVector(ma);
        a = newVector(ma);
    }
};

// The least-squares fit into work.a; chisq its residual sum of squares and s0 the sum of squares
// about the fitted constant a[1], all on the scale of work.ys. False when the decomposition did
// not converge.
bool fitInto(const Model& m, const TarrayD& x, const TarrayD& y, int n, Workspace& work,
             double& chisq, double& s0) {
    const int ma = coefficients(m);
    work.prepare(n, ma);
    const ScaledColumn sc = scaledColumn(y, n);
    work.e = sc.e;
    work.mean = sc.mean;
    const PowerOfTwo down(work.e);
    for (int i = 1; i <= n; ++i) work.ys[std::size_t(i)] = down(y[std::size_t(i)]) - sc.mean;
    for (int i = 1; i <= n; ++i) {
        basis(m, x[std::size_t(i)], work.design[std::size_t(i)]);
        for (int j = 1; j <= ma; ++j)
            work.u[std::size_t(i)][std::size_t(j)] = work.design[std::size_t(i)][std::size_t(j)];
    }
    int err = 0;
    svdcmp(work.u, n, ma, work.w, work.v, err);
    if (err != 0) return false;
    double wmax = 0;
    for (int j = 1; j <= ma; ++j) wmax = std::max(wmax, work.w[std::size_t(j)]);
    for (int j = 1; j <= ma; ++j)
        if (work.w[std::size_t(j)] < 1e-5 * wmax) work.w[std::size_t(j)] = 0;
    const TarrayD& ys = work.ys;
    svbksb(work.u, work.w, work.v, n, ma, n, ma, ys, work.a);
    // R^2 and the F test compare the model with its own constant alone, not with the mean of y:
    // the partials are what the test is about.
    const double a1 = work.a[1];
    chisq = s0 = 0;
    double weight = 0;
    for (int i = 1; i <= n; ++i) {
        double fit = 0, size = 0;
        for (int j = 1; j <= ma; ++j) {
            const double term =
                work.a[std::size_t(j)] * work.design[std::size_t(i)][std::size_t(j)];
            fit += term;
            size += std::fabs(term);
        }
        const double r = ys[std::size_t(i)] - fit;
        chisq += r * r;
        weight += std::fabs(r) * (std::fabs(ys[std::size_t(i)]) + size);
        s0 += (ys[std::size_t(i)] - a1) * (ys[std::size_t(i)] - a1);
    }
    work.rounding = 2 * weight + chisq;
    return true;
}

}  // namespace

Fit svdfit(const Model& m, const TarrayD& x, const TarrayD& y, int n) {
    Fit f;
    const int ma = coefficients(m);
    f.n = n;
    f.ma = ma;
    Workspace work;
    double chisq = 0, s0 = 0;
    bool fitted = false;
    {
        const ErrorCapture capture;
        fitted = fitInto(m, x, y, n, work, chisq, s0);
        f.error = capture.first();
    }
    if (!fitted) return f;
    // The coefficients and chi-square in the data's units ("?" beyond the double range); R^2 and
    // F, free of the scale, from the scaled sums.
    f.a = work.a;
    f.a[1] = scaledOrNan(work.a[1] + work.mean, work.e);
    for (int j = 2; j <= ma; ++j) f.a[std::size_t(j)] = scaledOrNan(work.a[std::size_t(j)], work.e);
    f.chisq = scaledOrNan(chisq, 2 * work.e);
    f.r2 = 1 - chisq / s0;
    const int df1 = ma - 1, df2 = n - ma;
    f.F = 0;
    if (df2 > 0) {
        f.F = ((s0 - chisq) / df1) / (chisq / df2);
        f.p = betai(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * f.F));
    }
    const int d = ma - 1;  // the coefficients besides the constant
    if (n - d - 1 > 0) {
        // chisq in the data's units, however small: below the double range it adds nothing.
        const double aicc =
            std::ldexp(chisq, 2 * work.e) + 2.0 * d + 2.0 * d * (d + 1) / (n - d - 1);
        f.aicc = std::isfinite(aicc) ? aicc : INFINITY;
    }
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
    double bestPeriod = 0, c = 0, d = 0, chisq = 0, s0 = 0;
    Workspace work;
    // The chi-squares are on the scale of y / 2^e: the bound 999999999999999 in the data's
    // units is taken to it.
    double best = std::ldexp(999999999999999.0, -2 * scaledColumn(y, n).e);
    constexpr int total = 2000;
    // A smaller chi-square wins only when it is clearly smaller, beyond the rounding that both
    // carry from the values and the basis they were formed from: the first of equal minima is
    // kept.
    double bestRounding = 0;
    const auto better = [&]() {
        return clearlyBelowBound(chisq, best, boundSlack(work.rounding + bestRounding));
    };
    for (int b = 0; b <= 999; ++b) {
        if (b % 200 == 0) reportProgress(progress, b, total);
        m.pers[harm] = period(b);
        if (fitInto(m, x, y, n, work, chisq, s0) && better()) {
            best = chisq;
            bestRounding = work.rounding;
            bestPeriod = m.pers[harm];
            c = period(b + 1);
            d = period(b - 1);
        }
    }
    if (bestPeriod == 0) return 0;
    for (int i = 0; i <= 999; ++i) {
        if (i % 200 == 0) reportProgress(progress, 1000 + i, total);
        m.pers[harm] = c + (i / 1000.0) * (d - c);
        if (fitInto(m, x, y, n, work, chisq, s0) && better()) {
            best = chisq;
            bestRounding = work.rounding;
            bestPeriod = m.pers[harm];
        }
    }
    return bestPeriod;
}

}  // namespace sinusoidal
