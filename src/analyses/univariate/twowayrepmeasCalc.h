// Two-way repeated-measures analysis of variance: every subject measured once under every
// combination of the levels of two within-subject factors A and B, with the error terms
// A x subject, B x subject and A x B x subject.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace twowayrepmeas {

struct TwoRepResult {
    QString error;
    int a = 0, b = 0, s = 0, M = 0;  // levels of A, B and subjects; rows
    TarrayDD meang;                  // [1..a][1..b] cell means
    double SSA = NAN, SSB = NAN, SSAB = NAN, SSAS = NAN, SSBS = NAN, SSABS = NAN, SST = NAN;
    double MSA = NAN, MSB = NAN, MSAB = NAN, MSAS = NAN, MSBS = NAN, MSABS = NAN;
    double FA = NAN, FB = NAN, FAB = NAN, pA = NAN, pB = NAN, pAB = NAN;
    int dfA = 0, dfB = 0, dfAB = 0, dfAS = 0, dfBS = 0, dfABS = 0, dfT = 0;
};

// The analysis of arr in long form: data column 1, A in group column 1, B in group column 2, the
// subject in group column 3, one row per measurement. Refused, in this order: a group code that
// is unknown ("Group column can not contain unknown values"), a missing value ("Missing values
// not supported for repeated measures ANOVA"), and a design in which some subject lacks a
// combination of levels or has one twice ("Each subject must have exactly one entry for each
// combination of levels").
// From the totals T_ab, T_ak, T_bk, T_a, T_b, T_k and G, the bracket terms [A] = sum T_a^2/(bs),
// [B], [AB], [S], [AS], [BS], [Y] = sum x^2 and C = G^2/(abs):
//   SS_A = [A] - C, SS_B = [B] - C, SS_AB = [AB] - [A] - [B] + C,
//   SS_AS = [AS] - [A] - [S] + C, SS_BS = [BS] - [B] - [S] + C,
//   SS_ABS = [Y] - [AB] - [AS] - [BS] + [A] + [B] + [S] - C;
// formed about the means on the values divided by a power of two (the same in exact arithmetic);
// F_A = MS_A/MS_AS, F_B = MS_B/MS_BS, F_AB = MS_AB/MS_ABS, undefined (NAN, and its p) when the
// error term is rounding residue.
TwoRepResult tworepanova(const Tmyarray& arr);

}  // namespace twowayrepmeas
