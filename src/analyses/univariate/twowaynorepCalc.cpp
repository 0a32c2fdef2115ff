#include "analyses/univariate/twowaynorepCalc.h"

#include "analyses/univariate/anovaCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"

namespace twowaynorep {

NorepResult norepanova(const TarrayDD& x, int r, int c) {
    NorepResult t;
    t.r = r;
    t.c = c;
    // The sums run on the values divided by a power of two that brings the largest below 1, so
    // that neither tiny nor huge data lose their squares; F and p do not depend on the scale.
    double big = 0.0;
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j) big = std::max(big, std::fabs(x[i][j]));
    const int e = scaleExponent(big);
    const auto z = [&x, e](int i, int j) { return std::ldexp(x[i][j], -e); };
    const double N = double(r) * c;
    double G = 0.0, sq = 0.0, rows = 0.0, cols = 0.0;
    for (int i = 1; i <= r; ++i) {
        double rowTotal = 0.0;
        for (int j = 1; j <= c; ++j) {
            rowTotal += z(i, j);
            sq += z(i, j) * z(i, j);
        }
        G += rowTotal;
        rows += rowTotal * rowTotal;
    }
    for (int j = 1; j <= c; ++j) {
        double colTotal = 0.0;
        for (int i = 1; i <= r; ++i) colTotal += z(i, j);
        cols += colTotal * colTotal;
    }
    const double CF = G * G / N;
    const double SST = sq - CF;
    const double SSrows = rows / c - CF;
    const double SScols = cols / r - CF;
    const double SSE = SST - (SSrows + SScols);
    t.SST = scaledOrNan(SST, 2 * e);
    t.SSrows = scaledOrNan(SSrows, 2 * e);
    t.SScols = scaledOrNan(SScols, 2 * e);
    t.SSE = scaledOrNan(SSE, 2 * e);
    if (SSE <= 0.0) {
        t.error = "Zero error sum-of-squares, can not continue";
        return t;
    }
    t.dfrows = r - 1;
    t.dfcols = c - 1;
    t.dfE = (r - 1) * (c - 1);
    t.dfT = r * c - 1;
    const double MSrows = SSrows / t.dfrows;
    const double MScols = SScols / t.dfcols;
    const double MSE = SSE / t.dfE;
    t.MSrows = scaledOrNan(MSrows, 2 * e);
    t.MScols = scaledOrNan(MScols, 2 * e);
    t.MSE = scaledOrNan(MSE, 2 * e);
    t.Frows = MSrows / MSE;
    t.Fcols = MScols / MSE;
    t.prows = anova::fprob(t.Frows, t.dfrows, t.dfE);
    t.pcols = anova::fprob(t.Fcols, t.dfcols, t.dfE);
    return t;
}

}  // namespace twowaynorep
