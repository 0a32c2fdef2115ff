// Circular correlation of two paired circular variables in degrees (Jammalamadaka and
// SenGupta 2001, section 8.2) with its asymptotic normal test.
#pragma once

#include "core/arrays.h"

namespace circcorr {

struct CircCorrResult {
    int N = 0;
    double mean1 = NAN, mean2 = NAN;  // degrees
    double r = NAN;                   // NaN when a column's angles are all equal
    double T = NAN, p = NAN;
};

// vec1[1..N], vec2[1..N]: the pairs; axial doubles every angle.
CircCorrResult circcorr(const TarrayD& vec1, const TarrayD& vec2, bool axial);

}  // namespace circcorr
