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

// Per group the sums Sxx, Syy, Sxy about its means; the within-group sums W add them, the totals
// T add the spread of the group means about the grand means (sum Sxx - (sum Sx)^2/N and its
// kin in exact arithmetic). Adjusted SS: total Tyy - Txy^2/Txx, error Wyy - Wxy^2/Wxx, means
// their difference; slopes: R - Wxy^2/Wxx with R = sum Sxy^2/Sxx. Refused, group by group: a
// group whose x values are all equal, or groups so far whose points lie on lines of one slope
// (a residual sum of rounding residue: "Group contains all equal y values"). The means' and the
// slopes' sums are 0 when they are rounding residue; Fslopes is undefined when every group lies
// on its own line.
Result ancova(const std::vector<Group>& groups);

}  // namespace ancova
