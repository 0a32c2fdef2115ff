// t tests of the Shannon index and of Simpson's dominance of two samples of taxon counts, with
// approximate variances of the indices and Welch-type degrees of freedom (Hutcheson 1970, J.
// Theor. Biol. 29:151, for Shannon's index; the same construction for Simpson's).
#pragma once

#include <cmath>

#include "core/arrays.h"

namespace divttest {

// The indices of one sample and their variances.
struct SampleDiversity {
    double N = 0.0;     // sum of the counts
    int S = 0;          // counts above 0
    double H = NAN;     // Shannon index (natural logarithm)
    double varH = NAN;  // its variance
    double D = NAN;     // Simpson's dominance: sum of squared proportions
    double varD = NAN;  // its variance
};

// The indices of the known values of x[1..n] (missing cells skipped; zeros add nothing).
SampleDiversity sampleDiversity(const TarrayD& x);

// One t test of an index between two samples.
struct IndexTest {
    bool zeroVariance = false;  // V1 + V2 <= 0: no test
    double t = NAN, df = NAN, p = NAN;
};

// t = (a1 - a2)/sqrt(V1 + V2), df = (V1 + V2)^2/(V1^2/N1 + V2^2/N2), two-tailed p.
IndexTest indexTtest(double a1, double V1, double N1, double a2, double V2, double N2);

struct Result {
    SampleDiversity sample1, sample2;
    IndexTest shannon, simpson;
};

Result divttests(const TarrayD& x1, const TarrayD& x2);

}  // namespace divttest
