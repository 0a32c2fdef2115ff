/*
 * Splits the variation of a table with one value per cell into row, column and residual parts, and
 * tests the first two against the third. norepanova calls tableSums, which works on values divided
 * by a power of two, and forms the mean squares and F ratios from those scaled sums. The figures
 * in the data's units are scaled back separately and feed no later step.
 */
#include "analyses/univariate/twowaynorepCalc.h"

#include "analyses/univariate/anovaCalc.h"

#include <cmath>
#include <vector>

#include "core/centredsums.h"
#include "core/descriptive.h"

namespace twowaynorep {

TableSums tableSums(const TarrayDD& x, int r, int c) {
    TableSums s;
    if (r < 1 || c < 1) return s;
    const int N = r * c;
    std::vector<double> d(static_cast<std::size_t>(N));
    // x is indexed from 1, d from 0 and row by row: with c = 4, x[2][3] lands in d[6].
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j) d[std::size_t((i - 1) * c + j - 1)] = x[i][j];
    const ScaledColumn sc = scaledColumn(d.data(), N);
    s.e = sc.e;
    // Deviations from the mean; their own mean g is what the rounding of the mean leaves, taken
    // off the effects so that they sum to 0.
    long double g = 0.0L;
    for (double& v : d) {
        v = std::ldexp(v, -sc.e) - sc.mean;
        g += v;
    }
    g /= N;
    std::vector<long double> rowEffect(std::size_t(r), 0.0L), colEffect(std::size_t(c), 0.0L);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) {
            rowEffect[std::size_t(i)] += d[std::size_t(i * c + j)];
            colEffect[std::size_t(j)] += d[std::size_t(i * c + j)];
        }
    long double rows = 0.0L, cols = 0.0L, total = 0.0L, residual = 0.0L;
    for (long double& a : rowEffect) {
        a = a / c - g;
        rows += a * a;
    }
    for (long double& b : colEffect) {
        b = b / r - g;
        cols += b * b;
    }
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j) {
            const long double t = d[std::size_t(i * c + j)] - g;
            // For rows (1, 2) and (3, 5), leaving the scaling aside, the effects are -1.25, 1.25
            // and -0.75, 0.75; the first cell leaves -1.75 + 1.25 + 0.75 = 0.25.
            const long double e = t - rowEffect[std::size_t(i)] - colEffect[std::size_t(j)];
            total += t * t;
            residual += e * e;
        }
    s.total = double(total);
    s.rows = double(rows * c);
    s.cols = double(cols * r);
    s.residual = double(residual);
    return s;
}

NorepResult norepanova(const TarrayDD& x, int r, int c) {
    NorepResult t;
    t.r = r;
    t.c = c;
    // F and p do not depend on the scale: they are formed from the scaled sums.
    const TableSums s = tableSums(x, r, c);
    const int e2 = 2 * s.e;
    t.SST = scaledOrNan(s.total, e2);
    t.SSrows = scaledOrNan(s.rows, e2);
    t.SScols = scaledOrNan(s.cols, e2);
    t.SSE = scaledOrNan(s.residual, e2);
    // Tested before anything is divided by MSE. On this return the sums of squares are set, while
    // mean squares, F and p stay NAN.
    if (anova::residueSquares(s.residual, double(r) * c)) {
        t.error = "Zero error sum-of-squares, can not continue";
        return t;
    }
    t.dfrows = r - 1;
    t.dfcols = c - 1;
    t.dfE = (r - 1) * (c - 1);
    t.dfT = r * c - 1;
    // Both r and c must be at least 2 here: a single row or column makes dfE 0.
    const double MSrows = s.rows / t.dfrows;
    const double MScols = s.cols / t.dfcols;
    const double MSE = s.residual / t.dfE;
    t.MSrows = scaledOrNan(MSrows, e2);
    t.MScols = scaledOrNan(MScols, e2);
    t.MSE = scaledOrNan(MSE, e2);
    t.Frows = MSrows / MSE;
    t.Fcols = MScols / MSE;
    t.prows = anova::fprob(t.Frows, t.dfrows, t.dfE);
    t.pcols = anova::fprob(t.Fcols, t.dfcols, t.dfE);
    return t;
}

}  // namespace twowaynorep
