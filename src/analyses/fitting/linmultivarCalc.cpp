#include "analyses/fitting/linmultivarCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analyses/fitting/linmultimultiCalc.h"
#include "analyses/fitting/linmultipleCalc.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace linmultivar {

namespace {

// The magnitude each deviation of c was formed from, in the units of its deviations: the larger
// of the value and the mean, |d + m| and |m| with m the mean in those units.
double formedFrom(const linmultiple::CentredColumn& c, int i) {
    const double m = std::ldexp(c.mean, c.ve - c.e);
    return std::max(std::fabs(c.d[std::size_t(i)] + m), std::fabs(m));
}

// Sxy of the deviations dx, dy is rounding residue when it lies within the rounding of the
// magnitudes its products are formed from (some units in the last place of them, and of the sum
// of n terms): each deviation carries the rounding of its value and of the mean taken from it,
// so that columns whose Sxy is 0 in exact arithmetic (counts whose means are not binary
// fractions) leave a few units of 1e-17, and columns at an offset more.
bool crossProductIsResidue(double sxy, const linmultiple::CentredColumn& cx,
                           const linmultiple::CentredColumn& cy, int n) {
    double scale = 0.0;
    for (int i = 1; i <= n; ++i)
        scale += formedFrom(cx, i) * std::fabs(cy.d[std::size_t(i)]) +
                 formedFrom(cy, i) * std::fabs(cx.d[std::size_t(i)]);
    return std::fabs(sxy) <= roundingOf(scale, 8.0 + 2.0 * n).slack;
}

}  // namespace

// r, the MANOVA's cross-products and R^2 are formed on the deviations of each column from its
// mean, divided by a power of two (linmultiple::centredColumn): the fitted values about the means
// are slope (x - mean x) and the residuals (y - mean y) - slope (x - mean x), equal in exact
// arithmetic to intercept + slope x and its difference from y, whose products lose every digit
// when the columns carry an offset near 1E9. Lambda does not depend on the columns' units; R^2 and
// MSE take every column in the same units.
Result compute(const TarrayDD& a, int M, int N) {
    Result r;
    const int n = M, m = N - 1;
    TarrayD x(std::size_t(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) x[i] = a[i][1];
    const double sx = stdev(x);
    const linmultiple::CentredColumn cx = linmultiple::centredColumn(a, n, 1);
    double sxx = 0.0;
    for (int i = 1; i <= n; ++i) sxx += cx.d[i] * cx.d[i];
    bool zeroSpread = false;
    TarrayD y(std::size_t(n + 1), 0.0), sig;
    // [j]: response j's deviations, the fitted ones and the residuals in the units 2^cy[j].e.
    std::vector<linmultiple::CentredColumn> cy(std::size_t(m + 1));
    TarrayDD fitted(std::size_t(m + 1), TarrayD(std::size_t(n + 1), 0.0)), resid = fitted;
    for (int j = 1; j <= m; ++j) {
        if (sx == 0.0) {
            r.error = "Zero standard deviation on X";
            return r;
        }
        for (int i = 1; i <= n; ++i) y[i] = a[i][j + 1];
        const linmultiple::CentredColumn& c = cy[std::size_t(j)] =
            linmultiple::centredColumn(a, n, j + 1);
        double syy = 0.0, sxy = 0.0;
        for (int i = 1; i <= n; ++i) {
            syy += c.d[i] * c.d[i];
            sxy += cx.d[i] * c.d[i];
        }
        // An Sxy of rounding residue is 0: r, the slope and the fitted deviations are then 0.
        const bool noCovariation = crossProductIsResidue(sxy, cx, c, n);
        if (noCovariation) sxy = 0.0;
        Variate v;
        double rr = 0.0;
        if (syy == 0.0)
            zeroSpread = true;
        else
            rr = sxy / (std::sqrt(sxx) * std::sqrt(syy));
        rr = std::clamp(rr, -1.0, 1.0);
        // The 1e-15 terms keep t finite at r = +-1.
        const double t = rr * std::sqrt((n - 2) / ((1 - rr + 1e-15) * (1 + rr + 1e-15)));
        v.r = rr;
        v.p = betai((n - 2) / 2.0, 0.5, (n - 2) / (n - 2 + t * t));
        double chi2 = 0, q = 0;
        bool err = false;
        linfit(x, y, n, sig, 0, v.intercept, v.slope, v.errintercept, v.errslope, chi2, q, false,
               err);
        if (noCovariation) v.slope = 0.0;
        r.variates.push_back(v);
        const double b = sxy / sxx;  // the slope in the units 2^(c.e - cx.e)
        for (int i = 1; i <= n; ++i) {
            fitted[j][i] = b * cx.d[i];
            resid[j][i] = c.d[i] - fitted[j][i];
        }
    }

    // E and H from the residuals and the centred fitted values.
    TarrayDD E(std::size_t(m + 1), TarrayD(std::size_t(m + 1), 0.0)), H = E;
    for (int j = 1; j <= m; ++j)
        for (int l = 1; l <= m; ++l)
            for (int i = 1; i <= n; ++i) {
                H[j][l] += fitted[j][i] * fitted[l][i];
                E[j][l] += resid[j][i] * resid[l][i];
            }
    // The traces in the units of the largest column.
    int top = std::numeric_limits<int>::min();
    for (int j = 1; j <= m; ++j) top = std::max(top, cy[std::size_t(j)].e);
    double trE = 0, trH = 0;
    for (int j = 1; j <= m; ++j) {
        const int shift = 2 * (cy[std::size_t(j)].e - top);
        trE += std::ldexp(E[j][j], shift);
        trH += std::ldexp(H[j][j], shift);
    }
    r.R2 = trH / (trE + trH);
    r.MSE = scaledOrNan(trE / (m * (n - 2.0)), 2 * top);

    if (zeroSpread) {
        r.manovaMessage = "Zero stdev on a dependent variable, can not run MANOVA";
        r.manovaFailed = true;
        return r;
    }
    double detE = NAN, detT = NAN;
    const bool eOk = linmultimulti::determinant(E, m, detE);
    if (n < N + 1) {
        r.manovaMessage = "Need two more cases than variables for MANOVA";
        r.manovaFailed = true;
        return r;
    }
    TarrayDD T = E;
    for (int j = 1; j <= m; ++j)
        for (int l = 1; l <= m; ++l) T[j][l] += H[j][l];
    if (!eOk || !linmultimulti::determinant(T, m, detT) || detT == 0.0) {
        r.manovaFailed = true;
        return r;
    }
    r.lambda = detE / detT;
    const linmultimulti::RaoF d = linmultimulti::raoDegrees(m, 1, n - 2);
    r.df1 = d.df1;
    r.df2 = d.df2;
    r.F = linmultimulti::raoF(r.lambda, d);
    if (!(r.F > 0.0)) {
        r.FFailed = true;
        return r;
    }
    r.p = betai(r.df2 / 2, r.df1 / 2, r.df2 / (r.df2 + r.df1 * r.F));
    return r;
}

}  // namespace linmultivar
