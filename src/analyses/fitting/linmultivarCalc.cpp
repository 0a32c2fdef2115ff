#include "analyses/fitting/linmultivarCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/fitting/linmultimultiCalc.h"
#include "core/descriptive.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace linmultivar {

Result compute(const TarrayDD& a, int M, int N) {
    Result r;
    const int n = M, m = N - 1;
    TarrayD x(std::size_t(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) x[i] = a[i][1];
    const double sx = stdev(x);
    bool zeroSpread = false;
    TarrayD y(std::size_t(n + 1), 0.0), sig;
    for (int j = 1; j <= m; ++j) {
        if (sx == 0.0) {
            r.error = "Zero standard deviation on X";
            return r;
        }
        for (int i = 1; i <= n; ++i) y[i] = a[i][j + 1];
        const double sy = stdev(y);
        Variate v;
        double rr = 0.0;
        if (sy == 0.0)
            zeroSpread = true;
        else
            rr = covariance(x, y, n) / (sx * sy);
        rr = std::clamp(rr, -1.0, 1.0);
        // The 1e-15 terms keep t finite at r = +-1.
        const double t = rr * std::sqrt((n - 2) / ((1 - rr + 1e-15) * (1 + rr + 1e-15)));
        v.r = rr;
        v.p = betai((n - 2) / 2.0, 0.5, (n - 2) / (n - 2 + t * t));
        double chi2 = 0, q = 0;
        bool err = false;
        linfit(x, y, n, sig, 0, v.intercept, v.slope, v.errintercept, v.errslope, chi2, q, false,
               err);
        r.variates.push_back(v);
    }

    // E and H from the residuals and the centred fitted values.
    TarrayDD E(std::size_t(m + 1), TarrayD(std::size_t(m + 1), 0.0)), H = E;
    TarrayD ybar(std::size_t(m + 1), 0.0);
    for (int j = 1; j <= m; ++j) {
        for (int i = 1; i <= n; ++i) ybar[j] += a[i][j + 1];
        ybar[j] /= n;
    }
    for (int j = 1; j <= m; ++j)
        for (int l = 1; l <= m; ++l)
            for (int i = 1; i <= n; ++i) {
                const double fj = predict(r, j, x[i]), fl = predict(r, l, x[i]);
                H[j][l] += (fj - ybar[j]) * (fl - ybar[l]);
                E[j][l] += (a[i][j + 1] - fj) * (a[i][l + 1] - fl);
            }
    double trE = 0, trH = 0;
    for (int j = 1; j <= m; ++j) {
        trE += E[j][j];
        trH += H[j][j];
    }
    r.R2 = trH / (trE + trH);
    r.MSE = trE / (m * (n - 2.0));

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
