// The computation of the "Intraclass correlation" window: the two-way analysis of variance of
// n cases (rows) rated by k raters (columns) and the six intraclass correlation coefficients of
// Shrout and Fleiss (1979) with the 95 % confidence intervals of McGraw and Wong (1996).
#pragma once

#include <QString>
#include <array>
#include <cmath>

#include "core/arrays.h"

namespace intraclass {

// The coefficients in report order: ICC(1,1), ICC(1,k), ICC(2,1), ICC(2,k), ICC(3,1), ICC(3,k).
enum Coefficient { icc11, icc1k, icc21, icc2k, icc31, icc3k };

struct IccResult {
    QString error;  // the message of the error box; nothing else has a value then
    int n = 0, k = 0;
    double ssRaters = NAN, ssCases = NAN, ssWithin = NAN, ssResidual = NAN, ssTotal = NAN;
    double JMS = NAN, BMS = NAN, WMS = NAN, EMS = NAN;  // raters, cases, within, residual
    double Fraters = NAN, Fcases = NAN;                 // JMS/EMS, BMS/EMS
    std::array<double, 6> icc{NAN, NAN, NAN, NAN, NAN, NAN};
    std::array<double, 6> lower{NAN, NAN, NAN, NAN, NAN, NAN};
    std::array<double, 6> upper{NAN, NAN, NAN, NAN, NAN, NAN};
};

// x[1..n][1..k]. Errors: fewer than two rows or columns, a missing value, a residual sum of
// squares that is not positive.
IccResult coefficients(const TarrayDD& x, int n, int k);

}  // namespace intraclass
