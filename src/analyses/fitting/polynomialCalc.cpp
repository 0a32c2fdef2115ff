/*
 * Fits a polynomial by linear least squares and evaluates the result. The fit standardises x,
 * centres y, solves for the coefficients through a decomposition of the design matrix, refines
 * them, and finally rewrites them for plain powers of x. Its result carries both forms: fitted
 * values and residuals use the standardised one, the printed equation the expanded one. After a
 * failed decomposition both coefficient arrays stay empty, which the evaluating functions test
 * before indexing. Data and coefficients count from 1.
 */
#include "analyses/fitting/polynomialCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/messages.h"
#include "core/numtext.h"
#include "core/specfun.h"

namespace polynomial {

namespace {

// An extended value as a double; NaN where it passes the double range.
double inDoubleRange(long double v) {
    // Zero needs its own test because isnormal is false for it. Overflow, underflow to zero and
    // subnormal values such as 1e-310 all become NaN.
    const double d = double(v);
    return v == 0.0L || std::isnormal(d) ? d : NAN;
}

}  // namespace

Result fit(const TarrayD& x, const TarrayD& y, int N, int order) {
    Result r;
    order = std::clamp(order, 1, maxOrder);
    r.order = order;
    r.N = N;
    const int k = order + 1;
    // Standardised x and centred y keep the powers of a wide x range well conditioned.
    TarrayD xs(x.begin(), x.begin() + N + 1), ys(y.begin(), y.begin() + N + 1);
    const long double mx = mean(xs), sx = stdev(xs), my = mean(ys);
    TarrayE t(std::size_t(N + 1), 0.0L), yc(std::size_t(N + 1), 0.0L);
    for (int i = 1; i <= N; ++i) {
        t[i] = (x[i] - mx) / sx;
        yc[i] = y[i] - my;
    }
    TarrayEE U(std::size_t(N + 1), TarrayE(std::size_t(k + 1), 0.0L));
    for (int i = 1; i <= N; ++i) {
        U[i][1] = 1.0L;
        for (int j = 2; j <= k; ++j) U[i][j] = t[i] * U[i][j - 1];
    }
    TarrayE w(std::size_t(k + 1), 0.0L);
    TarrayEE V(std::size_t(k + 1), TarrayE(std::size_t(k + 1), 0.0L));
    int err = 0;
    {
        const ErrorCapture capture;
        svdcmpext(U, N, k, w, V, err);
        r.error = capture.first();
    }
    if (err != 0) return r;
    const long double wmax = *std::max_element(w.begin() + 1, w.end());
    // A singular value set to 0 makes the back substitution skip that direction instead of
    // dividing by a tiny number. With wmax = 20, values under 0.0002 are dropped.
    for (int j = 1; j <= k; ++j)
        if (w[j] < 1e-5L * wmax) w[j] = 0.0L;
    TarrayE c(std::size_t(k + 1), 0.0L);
    svbksbext(U, w, V, N, k, N, k, yc, c);
    // Iterative refinement: the least-squares correction of the residuals, formed in extended
    // precision, through the same decomposition; it restores the last digits the back
    // substitution leaves (NIST's Wampler1 to its certified 1 in every coefficient).
    {
        TarrayE res(std::size_t(N + 1), 0.0L), dc(std::size_t(k + 1), 0.0L);
        for (int pass = 0; pass < 3; ++pass) {
            for (int i = 1; i <= N; ++i) {
                long double f = 0.0L;
                for (int j = k; j >= 1; --j) f = f * t[i] + c[j];
                res[i] = yc[i] - f;
            }
            svbksbext(U, w, V, N, k, N, k, res, dc);
            long double step = 0.0L, size = 0.0L;
            for (int j = 1; j <= k; ++j) {
                step = std::max(step, std::fabs(dc[j]));
                size = std::max(size, std::fabs(c[j]));
            }
            if (!std::isfinite(step)) break;
            for (int j = 1; j <= k; ++j) c[j] += dc[j];
            // Tested after the correction is added, so the last one still counts; at most three
            // passes run.
            if (step <= std::numeric_limits<long double>::epsilon() * size) break;
        }
    }

    long double sse = 0.0L, sst = 0.0L, ycbar = 0.0L;
    for (int i = 1; i <= N; ++i) ycbar += yc[i];
    ycbar /= N;
    for (int i = 1; i <= N; ++i) {
        long double f = 0.0L, pw = 1.0L;
        for (int j = 1; j <= k; ++j) {
            f += c[j] * pw;
            pw *= t[i];
        }
        sse += (yc[i] - f) * (yc[i] - f);
        sst += (yc[i] - ycbar) * (yc[i] - ycbar);
    }
    r.chisq = inDoubleRange(sse);
    r.R2 = double(1.0L - sse / sst);
    r.df1 = order;
    r.df2 = N - order - 1;
    if (r.df2 > 0) {
        r.F = double(((sst - sse) / order) / (sse / r.df2));
        // The test also rejects a NaN F, and an infinite one from a zero sse; p then stays NaN.
        if (r.F >= 0.0 && std::isfinite(r.F))
            r.p = betai(r.df2 / 2.0, r.df1 / 2.0, r.df2 / (r.df2 + r.df1 * r.F));
    }
    // This needs one more pair than F does: at order 2 (k = 3) F starts at N = 4, the criteria at
    // N = 5. For N = 10 the correction is 24 / 6 = 4.
    if (N - k - 1 > 0) {
        r.aic = r.chisq + 2.0 * k;
        r.aicc = r.aic + 2.0 * k * (k + 1) / (N - k - 1);
    }

    // sum_j c_j ((x - mx)/sx)^j expanded by the binomial theorem into sum_m a_m x^m.
    r.a.assign(std::size_t(k + 1), 0.0L);
    // For order 1 with c = (1, 6), mx = 10, sx = 2 and my = 4, the slope is 6 / 2 = 3 and the
    // constant 1 - 30 + 4 = -25; at x = 10 both forms give 5.
    for (int j = 0; j <= order; ++j) {
        long double binom = 1.0L;  // C(j, m)
        for (int m = 0; m <= j; ++m) {
            r.a[std::size_t(m + 1)] +=
                c[std::size_t(j + 1)] * binom * std::pow(-mx, j - m) / std::pow(sx, j);
            binom = binom * (j - m) / (m + 1);
        }
    }
    r.a[1] += my;
    r.c = c;
    r.mx = mx;
    r.sx = sx;
    r.my = my;
    return r;
}

namespace {

// sum_j c[j+1] t^j at the standardised x.
long double centredValue(const Result& r, double x) {
    const long double t = (x - r.mx) / r.sx;
    long double f = 0.0L, pw = 1.0L;
    for (int j = 1; j <= r.order + 1; ++j) {
        f += r.c[std::size_t(j)] * pw;
        pw *= t;
    }
    return f;
}

}  // namespace

double value(const Result& r, double x) {
    if (r.c.empty()) return NAN;
    return inDoubleRange(r.my + centredValue(r, x));
}

double residual(const Result& r, double x, double y) {
    if (r.c.empty()) return NAN;
    // The mean is taken from y first, so a small residual on a large offset is not lost in
    // rounding.
    return inDoubleRange((y - r.my) - centredValue(r, x));
}

QString equation(const Result& r) {
    if (!r.error.isEmpty() || r.a.empty()) return QString();
    static const char* const powers[maxOrder + 1] = {"", "x", "x2", "x3", "x4", "x5"};
    QString eq = floatToStrG(double(r.a[1]), 4);
    // Terms are put in front of the text, so a[j] is the coefficient just to the right. From -3,
    // 2, 1.5 come "-3", "2x-3", "1.5x2+2x-3".
    for (int j = 1; j <= r.order; ++j)
        eq = floatToStrG(double(r.a[std::size_t(j + 1)]), 4) + powers[j] +
             (r.a[std::size_t(j)] >= 0.0L ? "+" : "") + eq;
    return eq;
}

}  // namespace polynomial
