#include "analyses/univariate/twowaynorepCalc.h"

#include "analyses/univariate/anovaCalc.h"

namespace twowaynorep {

NorepResult norepanova(const TarrayDD& x, int r, int c) {
    NorepResult t;
    t.r = r;
    t.c = c;
    const double N = double(r) * c;
    double G = 0.0, sq = 0.0, rows = 0.0, cols = 0.0;
    for (int i = 1; i <= r; ++i) {
        double rowTotal = 0.0;
        for (int j = 1; j <= c; ++j) {
            rowTotal += x[i][j];
            sq += x[i][j] * x[i][j];
        }
        G += rowTotal;
        rows += rowTotal * rowTotal;
    }
    for (int j = 1; j <= c; ++j) {
        double colTotal = 0.0;
        for (int i = 1; i <= r; ++i) colTotal += x[i][j];
        cols += colTotal * colTotal;
    }
    const double CF = G * G / N;
    t.SST = sq - CF;
    t.SSrows = rows / c - CF;
    t.SScols = cols / r - CF;
    t.SSE = t.SST - (t.SSrows + t.SScols);
    if (t.SSE <= 0.0) {
        t.error = "Zero error sum-of-squares, can not continue";
        return t;
    }
    t.dfrows = r - 1;
    t.dfcols = c - 1;
    t.dfE = (r - 1) * (c - 1);
    t.dfT = r * c - 1;
    t.MSrows = t.SSrows / t.dfrows;
    t.MScols = t.SScols / t.dfcols;
    t.MSE = t.SSE / t.dfE;
    t.Frows = t.MSrows / t.MSE;
    t.Fcols = t.MScols / t.MSE;
    t.prows = anova::fprob(t.Frows, t.dfrows, t.dfE);
    t.pcols = anova::fprob(t.Fcols, t.dfcols, t.dfE);
    t.ok = true;
    return t;
}

}  // namespace twowaynorep
