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

// x[1..r][1..c], no value missing. With G the grand total and CF = G^2/(rc):
// SS_T = sum x^2 - CF, SS_rows = sum (row total)^2/c - CF, SS_cols = sum (column total)^2/r - CF,
// SS_E = SS_T - SS_rows - SS_cols on (r - 1)(c - 1) df; F = MS/MS_E. SS_E <= 0 stops it.
NorepResult norepanova(const TarrayDD& x, int r, int c);

}  // namespace twowaynorep
