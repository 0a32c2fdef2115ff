// Single proportion: exact (Clopper-Pearson) and normal 95 % intervals and the z test against a
// hypothetical proportion, from a typed proportion and sample size.
#pragma once

#include <QString>
#include <cmath>

namespace proportion {

// Exact 95 % interval of d successes in n trials, from the F distribution. Whole numbers held as
// doubles, so that sample sizes beyond the int range keep their interval.
void clopperPearson(double d, double n, double& lower, double& upper);

// d = p * n rounded to the nearest whole number, a half to the even neighbour.
double roundedCount(double p, double n);

struct ProportionResult {
    double phat = NAN, p0 = NAN;
    int N = 0;
    double exactLow = NAN, exactHigh = NAN, normalLow = NAN, normalHigh = NAN;
    double z = NAN, p = NAN;
};

// The three typed values, or the one-line message (ending in "<br>") to show as the whole report.
struct ProportionInput {
    double phat = 0, p0 = 0;
    int N = 0;
    QString error;  // empty when all three are valid
};

// Reads the three typed texts in the user's locale.
ProportionInput readProportionInput(const QString& obs, const QString& n, const QString& hyp);

ProportionResult proportionTest(double phat, int N, double p0);

}  // namespace proportion
