// One-way analysis of covariance: equal group means of y adjusted for the covariate x, the test
// of homogeneous slopes, and each group's mean, adjusted mean and regression line.
#pragma once

#include <QString>
#include <cmath>
#include <vector>

#include "core/arrays.h"

namespace ancova {

// One group's complete pairs x[1..n], y[1..n].
struct Group {
    TarrayD x, y;
    int n = 0;
};

struct Result {
    QString error;  // "Group contains all equal x values" / "... y values"; empty when done
    int G = 0, N = 0;
    double ssMeans = NAN, ssError = NAN, ssTotal = NAN;
    int dfMeans = 0, dfError = 0;
    double msMeans = NAN, msError = NAN, F = NAN, p = NAN;
    double Fslopes = NAN, pSlopes = NAN;
    double bwg = NAN;  // the pooled within-group slope
    // Per group [1..G]: line y = a + b x from the smallest to the largest x, mean of y, the
    // mean adjusted to the overall mean of x.
    TarrayD intercepts, slopes, xmin, xmax, means, adjMeans;
};

Result ancova(const std::vector<Group>& groups);

}  // namespace ancova
