#include "analyses/geometry/landlinregCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/sizelimits.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace landlinreg {

QString checkSelection(int M, int N) {
    if (M < 3 || N < 2) return QStringLiteral("At least 3 rows and 2 columns required");
    // The MANOVA holds cross products of every pair of dependent columns and takes their
    // determinants; the deformation grid solves the spline of every pair of landmarks.
    return sizelimits::checkRows(N, sizelimits::landlinregColumns, "columns");
}

double scoreStep(double A) {
    const struct {
        double above, step;
    } steps[] = {{10000, 500}, {5000, 100}, {1000, 50},  {500, 10},   {100, 5},     {50, 1},
                 {10, 0.5},    {1, 0.1},    {0.5, 0.05}, {0.1, 0.01}, {0.05, 0.005}};
    for (const auto& s : steps)
        if (A > s.above) return s.step;
    return 0.001;
}

namespace {

// The determinant of a[1..n][1..n] by LU decomposition (a copy); false when a row is zero.
bool determinantOf(TarrayDD a, int n, double& det) {
    double d = 1;
    if (!ludet(a, n, d)) return false;
    for (int i = 1; i <= n; ++i) d *= a[std::size_t(i)][std::size_t(i)];
    det = d;
    return true;
}

}  // namespace

Result compute(const TarrayDD& data, int M, int N, const Progress& progress) {
    Result r;
    r.M = M;
    r.N = N;
    r.p = N - 1;
    const int p = r.p;
    r.arr = newMatrix(M, N);
    r.xMissing.assign(std::size_t(M) + 1, false);
    for (int i = 1; i <= M; ++i) {
        for (int j = 1; j <= N; ++j) r.arr[i][j] = data[i][j];
        r.xMissing[std::size_t(i)] = isMissing(data[i][1]);
    }
    fillmissing(r.arr);
    r.slopes = newVector(p);
    r.intercepts = newVector(p);
    r.errslopes = newVector(p);
    r.errintercepts = newVector(p);
    r.rs = newVector(p);
    r.ps = newVector(p);

    // Every column is divided by a power of two near its largest magnitude (exact), so that the
    // sums of squares and products neither overflow nor underflow for data anywhere in the
    // Double range; the slopes and errors scale back exactly, and r, p, R^2 and Wilks' lambda
    // do not depend on the scale. For ordinary data the numbers are bit for bit the unscaled
    // ones. A value that scales back beyond the Double range is NaN (shown "?").
    auto columnExponent = [&](int j) {
        double big = 0;
        for (int i = 1; i <= M; ++i)
            if (std::isfinite(r.arr[i][j])) big = std::max(big, std::fabs(r.arr[i][j]));
        return scaleExponent(big);
    };
    const int ex = columnExponent(1);
    std::vector<int> ey(std::size_t(p) + 1, 0);
    TarrayD x = newVector(M), y = newVector(M);
    for (int i = 1; i <= M; ++i) x[i] = std::ldexp(r.arr[i][1], -ex);
    const double sdx = stdev(x);
    if (sdx == 0) {
        r.error = QStringLiteral("Zero standard deviation on X");
        return r;
    }
    bool zeroY = false;
    const TarrayD sig = newVector(M, 1.0);
    TarrayD as = newVector(p), bs = newVector(p);  // intercepts and slopes of the scaled data
    TarrayDD ys = newMatrix(M, p);
    for (int j = 1; j <= p; ++j) {
        reportProgress(progress, j - 1, p);
        ey[std::size_t(j)] = columnExponent(j + 1);
        for (int i = 1; i <= M; ++i)
            y[i] = ys[i][j] = std::ldexp(r.arr[i][j + 1], -ey[std::size_t(j)]);
        const double sdy = stdev(y);
        double rr = 0;
        if (sdy == 0)
            zeroY = true;
        else
            rr = std::clamp(covariance(x, y, M) / (sdx * sdy), -1.0, 1.0);
        const double t = rr * std::sqrt((M - 2) / ((1 - rr + 1e-15) * (1 + rr + 1e-15)));
        const double den = M - 2 + t * t;
        r.rs[j] = rr;
        r.ps[j] = den == 0 ? 1.0 : betai((M - 2) / 2.0, 0.5, (M - 2) / den);
        double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
        bool error = false;
        linfit(x, y, M, sig, 0, a, b, siga, sigb, chi2, q, false, error);
        as[j] = a;
        bs[j] = b;
        const int e = ey[std::size_t(j)];
        r.intercepts[j] = scaledOrNan(a, e);
        r.slopes[j] = scaledOrNan(b, e - ex);
        r.errintercepts[j] = scaledOrNan(siga, e);
        r.errslopes[j] = scaledOrNan(sigb, e - ex);
    }

    // Hypothesis and residual sums of squares and products, in the scaled units.
    TarrayDD H = newMatrix(p, p), E = newMatrix(p, p);
    TarrayD m = newVector(p);
    for (int j = 1; j <= p; ++j) {
        double s = 0;
        for (int i = 1; i <= M; ++i) s += ys[i][j];
        m[j] = s / M;
    }
    std::vector<double> fit(std::size_t(p) + 1), res(std::size_t(p) + 1);
    for (int i = 1; i <= M; ++i) {
        for (int j = 1; j <= p; ++j) {
            const double predicted = as[j] + bs[j] * x[i];
            fit[std::size_t(j)] = predicted - m[j];
            res[std::size_t(j)] = ys[i][j] - predicted;
        }
        for (int j = 1; j <= p; ++j)
            for (int l = 1; l <= p; ++l) {
                H[j][l] += fit[std::size_t(j)] * fit[std::size_t(l)];
                E[j][l] += res[std::size_t(j)] * res[std::size_t(l)];
            }
    }
    // The traces in the units of the largest column.
    const int emax = *std::max_element(ey.begin() + 1, ey.end());
    double trH = 0, trE = 0;
    for (int j = 1; j <= p; ++j) {
        const int d = 2 * (ey[std::size_t(j)] - emax);
        trH += std::ldexp(H[j][j], d);
        trE += std::ldexp(E[j][j], d);
    }
    r.R2 = trH / (trE + trH);
    r.MSE = scaledOrNan(trE / (p * (M - 2.0)), 2 * emax);

    // The MANOVA of the regression.
    r.df1 = p;
    r.df2 = M - p - 1;
    [&] {
        if (zeroY) {
            r.manovaMessage =
                QStringLiteral("Zero stdev on a dependent variable, can not run MANOVA");
            return;
        }
        double detE = 0, detEH = 0;
        if (!determinantOf(E, p, detE)) return;
        if (M < p + 2) {
            r.manovaMessage = QStringLiteral("Need two more cases than variables for MANOVA");
            return;
        }
        TarrayDD EH = E;
        for (int j = 1; j <= p; ++j)
            for (int l = 1; l <= p; ++l) EH[j][l] += H[j][l];
        if (!determinantOf(EH, p, detEH) || detEH == 0) return;
        r.wilks = detE / detEH;
        r.lambdaKnown = true;
        r.F = ((1 - r.wilks) / r.wilks) * (double(r.df2) / r.df1);
        if (!(r.F > 0)) return;
        r.pManova = betai(r.df2 / 2.0, r.df1 / 2.0, r.df2 / (r.df2 + r.df1 * r.F));
        r.manovaOk = true;
    }();

    r.minsco = std::ldexp(*std::min_element(x.begin() + 1, x.end()), ex);
    r.maxsco = std::ldexp(*std::max_element(x.begin() + 1, x.end()), ex);
    r.score = r.minsco / 2 + r.maxsco / 2;  // the sum may lie beyond the Double range
    const double half = r.maxsco / 2 - r.minsco / 2;
    constexpr double top = std::numeric_limits<double>::max();
    r.spinMin = std::max(-top, r.score - 4 * half);
    r.spinMax = std::min(top, r.score + 4 * half);
    r.spinStep = scoreStep(8 * half);
    r.meanshape = newVector(p);
    for (int j = 1; j <= p; ++j) r.meanshape[j] = predict(r, j, r.score);
    return r;
}

}  // namespace landlinreg
