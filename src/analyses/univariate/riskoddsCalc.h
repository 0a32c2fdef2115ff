// Risk difference, risk ratio and odds ratio of a 2 x 2 table with Wald 95 % intervals and
// z tests, and the Mantel-Cochran-Haenszel test of a stack of 2 x 2 tables.
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace riskodds {

struct RiskOdds {
    double rd = NAN, rdLow = NAN, rdHigh = NAN;
    double zPooled = NAN, pPooled = NAN, zUnpooled = NAN, pUnpooled = NAN;
    double rr = NAN, rrLow = NAN, rrHigh = NAN, zRR = NAN, pRR = NAN;
    double oddsRatio = NAN, orLow = NAN, orHigh = NAN, zOR = NAN, pOR = NAN;
};

// Cells a b / c d: rows are the groups, column 1 the cases with the event.
RiskOdds riskodds(double a, double b, double c, double d);

struct MantelCochran {
    double S = NAN, V = NAN;
    double chi2 = NAN, p = NAN, oddsRatio = NAN;
};

// Strata s = 1..n: rows 2s-1 and 2s of arr[.][1..2]. The continuity correction 0.5 is
// subtracted from |S| only when |S| >= 0.5, so that S = 0 gives chi-square 0. Strata of total
// 0 or 1 carry no information (their terms are 0 or undefined) and are skipped.
MantelCochran mantelcochran(const TarrayDD& arr, int numrows);

}  // namespace riskodds
