// The computation of the "F and t tests from entered parameters" window: the F test of equal
// variances, the pooled-variance t test and Welch's unequal-variance t test from typed means,
// variances and sample sizes of two samples. No widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

namespace fandt {

// The parameters as typed, in reading order.
struct FandtInput {
    double mean1 = 0.0, var1 = 0.0;
    int n1 = 0;
    double mean2 = 0.0, var2 = 0.0;
    int n2 = 0;
};

// Sample sizes above this would overflow the integer degrees of freedom of the two tests.
constexpr int maxN = 1000000000;

// Reads the six texts (mean 1, variance 1, N1, mean 2, variance 2, N2) and checks them. False
// with the report text of the first fault: an unreadable value, then a variance of 0 or less,
// then a sample size below 2 (or beyond maxN).
bool readFandtInput(const QStringList& texts, FandtInput& in, QString& report);

struct FandtResult {
    double f = NAN, pf = NAN;   // larger variance over the smaller, two-tailed p
    double t = NAN, pt = NAN;   // pooled-variance t, (mean 1 - mean 2)/se, two-tailed p
    double tu = NAN, pu = NAN;  // Welch's t and its two-tailed p
};
// The three tests (ftest, ttest, tutest of the core library). Any finite parameters give every
// representable result: means of opposite sign near the largest double still give t; a t
// beyond the double range is NaN ("?" in the report) with p = 0.
FandtResult fandtcompute(const FandtInput& in);

}  // namespace fandt
