// Two-way analysis of variance without replication: a table of r rows (levels of the row
// factor) and c columns (levels of the column factor) with one value per cell, the residual
// (interaction) serving as error.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace twowaynorep {

struct NorepResult {
    QString error;  // "Zero error sum-of-squares, can not continue"
    int r = 0, c = 0;
    double SSrows = NAN, SScols = NAN, SSE = NAN, SST = NAN;
    double MSrows = NAN, MScols = NAN, MSE = NAN;
    double Frows = NAN, Fcols = NAN, prows = NAN, pcols = NAN;
    int dfrows = 0, dfcols = 0, dfE = 0, dfT = 0;
};

// The sums of squares of x[1..r][1..c] (no value missing) about the means, on the values
// divided by 2^e, e = scaleExponent(largest magnitude): with m the grand mean, R_i the row means
// and C_j the column means,
//   total = sum (x - m)^2, rows = c sum (R_i - m)^2, cols = r sum (C_j - m)^2,
//   residual = sum (x - R_i - C_j + m)^2,
// equal in exact arithmetic to sum x^2 - G^2/N, sum (row total)^2/c - G^2/N, ... and to
// total - rows - cols, but without their loss of every digit at a large offset, and without
// overflow or underflow at extreme magnitudes. Sums in the data's units are these times 2^(2e).
struct TableSums {
    int e = 0;
    double total = 0, rows = 0, cols = 0, residual = 0;
};
TableSums tableSums(const TarrayDD& x, int r, int c);

// x[1..r][1..c], no value missing: SS_T, SS_rows, SS_cols and SS_E = SS_T - SS_rows - SS_cols
// (tableSums) on (r - 1)(c - 1) df; F = MS/MS_E. An SS_E of rounding residue stops it.
NorepResult norepanova(const TarrayDD& x, int r, int c);

}  // namespace twowaynorep
