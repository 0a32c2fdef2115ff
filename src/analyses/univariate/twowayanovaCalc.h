// Two-way analysis of variance of one data column against two factors (group columns 1 and 2):
// crossed with interaction, or B nested in A.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/arrays.h"

namespace twowayanova {

// Ok: the table. Fail: an empty cell in crossed mode (its message is shown once and the report
// reads "FAIL"; the cell means are there for the graph). Refused: the message, nothing else.
enum class Outcome { Ok, Fail, Refused };

struct TwowayResult {
    Outcome outcome = Outcome::Refused;
    QString message;
    bool nested = false;
    int M = 0;                   // rows with a known value
    int r = 0;                   // levels of A: the largest A code among those rows
    int c = 0;                   // levels of B (nested: the most B levels within one A level)
    int cells = 0;               // cells holding values
    TarrayDD meang;              // [1..r][1..c] cell means; the missing code for an empty cell
    QStringList aNames, bNames;  // level names (nested: B levels numbered within A, "1".."c")
    double SSA = NAN, SSB = NAN, SSAB = NAN, SSW = NAN, SST = NAN;
    double MSA = NAN, MSB = NAN, MSAB = NAN, MSW = NAN;
    double FA = NAN, FB = NAN, FAB = NAN, pA = NAN, pB = NAN, pAB = NAN;
    int dfA = 0, dfB = 0, dfAB = 0, dfW = 0, dfT = 0;
};

// The analysis of arr (data column 1, group columns 1 and 2); rows whose value is missing take no
// part. A row with a value whose group code is unknown is refused ("Group column can not contain
// unknown values").
//   SS_A = sum_a n_a (mean_a - mean)^2, SS_W = sum (x - mean_ab)^2, SS_T = sum (x - mean)^2;
//   crossed: SS_B = sum_b n_b (mean_b - mean)^2,
//            SS_AB = sum_ab n_ab (mean_ab - (mean_a + mean_b - mean))^2; F = MS/MS_W;
//   nested:  SS_B(A) = sum_ab n_ab (mean_ab - mean_a)^2; F_A = MS_A/MS_B(A), F_B(A) = MS_B(A)/MS_W.
// Marginal means are weighted by the counts as they stand: with unequal cell counts the crossed
// lines need not add up to SS_T. In nested mode B's levels are numbered within each A level in
// the order their labels first appear, on a copy (the record is not changed), and the degrees of
// freedom count the cells that hold values: df_B(A) = cells - (A levels), df_W = M - cells (for a
// balanced design r(c - 1) and M - rc).
TwowayResult twoanova(const Tmyarray& arr, bool nested);

}  // namespace twowayanova
