// The numbers of a normal probability plot (Plot > Normal probability plot and the residual
// plot of the Several-sample tests).
#pragma once

#include <QString>

#include "core/arrays.h"

// x[k] = the normal order statistic medians, y = the values sorted ascending; the line
// y = a + b x with b = sd(y)/sd(x) through the means, and the correlation r of x and y
// (Filliben's probability plot correlation coefficient). error: "Zero standard deviation on X"
// (or "... on Y") when a standard deviation was 0, so there is no line and r stays NaN; empty
// otherwise.
struct NormProbPlot {
    TarrayD x{0.0}, y{0.0};
    double slope = NAN, intercept = NAN, r = NAN;
    QString error;
};
NormProbPlot normalprobplot(const TarrayD& values);
