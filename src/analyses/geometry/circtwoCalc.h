// Two samples of directions or axes in degrees: mean directions and resultant lengths, the
// Watson-Williams test for equal mean directions and the Mardia-Watson-Wheeler test for equal
// distributions.
#pragma once

#include "core/arrays.h"

namespace circtwo {

struct CirctwoResult {
    int n1 = 0, n2 = 0;
    double mean1 = NAN, mean2 = NAN;  // degrees
    double R1 = NAN, R2 = NAN;        // resultant lengths (not divided by n)
    double kappa = NAN;               // pooled concentration
    double R = NAN;                   // resultant length of the pooled sample
    double F = NAN, p = NAN;          // Watson-Williams, corrected; NaN when undefined
    double W = NAN, pW = NAN;         // Mardia-Watson-Wheeler
};

// vec1[1..n1], vec2[1..n2]: known angles in degrees; axial doubles them.
CirctwoResult circtwo(const TarrayD& vec1, const TarrayD& vec2, bool axial);

// The concentration root finder of the one-sample window, with its own instance here.
double A(double x);
double fx(double x, double r, double n);
double rtbis(double x1, double x2, double xacc, double r, double n);

}  // namespace circtwo
