/*
 * Computes size-free copies of a measurement matrix without touching the grid. burnaby validates
 * its input, then either regresses the logarithm of every column on that of the first, or projects
 * the rows off the first principal axis, which it finds through covar, symeigen and eigsrt. Both
 * ways end in checked, which turns a non-finite result into an error without values. Rows and
 * columns count from 1.
 */
#include "analyses/transforms/remsizedistCalc.h"

#include <cmath>

#include "core/linalg.h"
#include "core/tests.h"

namespace remsizedist {

// The column means come first, then the products of deviations from them. M must be at least 2 for
// the divisor, which burnaby ensures by its row check. Both triangles of carr are filled.
void covar(const TarrayDD& a, TarrayDD& carr, int M, int N) {
    TarrayD m = newVector(N);
    for (int j = 1; j <= N; ++j) {
        for (int i = 1; i <= M; ++i) m[std::size_t(j)] += a[std::size_t(i)][std::size_t(j)];
        m[std::size_t(j)] /= M;
    }
    for (int j = 1; j <= N; ++j)
        for (int k = 1; k <= N; ++k) {
            double s = 0;
            for (int i = 1; i <= M; ++i)
                s += (a[std::size_t(i)][std::size_t(j)] - m[std::size_t(j)]) *
                     (a[std::size_t(i)][std::size_t(k)] - m[std::size_t(k)]);
            carr[std::size_t(j)][std::size_t(k)] = s / (M - 1);
        }
}

namespace {

// A failed computation (an eigenanalysis that did not converge on values near the largest
// Double, an overflowing mean) leaves values that are not numbers: nothing is to be written.
SizeResult checked(SizeResult r) {
    for (const TarrayD& row : r.values)
        for (std::size_t j = 1; j < row.size(); ++j)
            if (!std::isfinite(row[j])) {
                r.values.clear();
                r.error = QStringLiteral(
                    "The size could not be removed from these values: the cells are left as "
                    "they were");
                return r;
            }
    return r;
}

}  // namespace

SizeResult burnaby(const TarrayDD& v, int n, int p, Method method) {
    SizeResult r;
    if (n < 2) {
        r.error = "At least 2 rows required";
        return r;
    }
    if (method != Method::isometricBurnaby)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= p; ++j)
                if (!(v[std::size_t(i)][std::size_t(j)] > 0)) {
                    r.error = "Can not log-transform zero or negative values";
                    return r;
                }
    r.values = newMatrix(n, p);
    if (method == Method::allometricStandard) {
        double m = 0;
        for (int i = 1; i <= n; ++i) m += v[std::size_t(i)][1];
        m /= n;
        if (!std::isfinite(m)) {
            // An overflowing mean size leaves nothing to scale the values to.
            r.values[1][1] = NAN;
            // The NaN planted above is what makes checked clear the values and set its error.
            return checked(std::move(r));
        }
        TarrayD x = newVector(n), y = newVector(n);
        for (int i = 1; i <= n; ++i) x[std::size_t(i)] = std::log(v[std::size_t(i)][1]);
        // The slope b says how a measurement grows with size. With b = 2 and mean size 10, a
        // measurement of 3 on a specimen of size 5 becomes 3 * (10 / 5)^2 = 12. Column 1 fitted on
        // itself has slope 1 when sizes vary, so each specimen's size becomes the mean.
        for (int j = 1; j <= p; ++j) {
            for (int i = 1; i <= n; ++i)
                y[std::size_t(i)] = std::log(v[std::size_t(i)][std::size_t(j)]);
            double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
            bool failed = false;
            linfit(x, y, n, TarrayD(), 0, a, b, siga, sigb, chi2, q, false, failed);
            for (int i = 1; i <= n; ++i)
                r.values[std::size_t(i)][std::size_t(j)] =
                    v[std::size_t(i)][std::size_t(j)] * std::pow(m / v[std::size_t(i)][1], b);
        }
        return checked(std::move(r));
    }
    TarrayDD w = v;
    if (method == Method::allometricBurnaby)
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= p; ++j)
                w[std::size_t(i)][std::size_t(j)] = std::log10(w[std::size_t(i)][std::size_t(j)]);
    TarrayDD C = newMatrix(p, p), V = newMatrix(p, p);
    TarrayD d = newVector(p);
    covar(w, C, n, p);
    symeigen(C, p, d, V);
    // The sort puts the largest eigenvalue first. Column 1 of V is the first principal axis only
    // after this step.
    eigsrt(d, V, p);
    double uu = 0;
    for (int k = 1; k <= p; ++k) uu += V[std::size_t(k)][1] * V[std::size_t(k)][1];
    // Q is the identity minus the projection onto the axis; dividing by the squared length uu
    // makes it correct for an axis of any length. For the axis (1, 1), uu is 2 and Q has 0.5 on
    // the diagonal and -0.5 elsewhere, so the rows (4, 2) and (5, 3), which differ only along the
    // axis, both become (1, -1).
    TarrayDD Q = newMatrix(p, p);
    for (int k = 1; k <= p; ++k)
        for (int j = 1; j <= p; ++j)
            Q[std::size_t(k)][std::size_t(j)] =
                (k == j ? 1.0 : 0.0) - V[std::size_t(k)][1] * V[std::size_t(j)][1] / uu;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= p; ++j) {
            double s = 0;
            for (int k = 1; k <= p; ++k)
                s += w[std::size_t(i)][std::size_t(k)] * Q[std::size_t(k)][std::size_t(j)];
            r.values[std::size_t(i)][std::size_t(j)] = s;
        }
    return checked(std::move(r));
}

}  // namespace remsizedist
