// Multivariate linear regression: each of several dependent variables regressed on one
// independent variable, and all the regressions tested jointly by a MANOVA on Wilks' lambda with
// Rao's F approximation (q = 1, so the F is exact).
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace linmultivar {

struct Variate {
    double slope = NAN, intercept = NAN, errslope = NAN, errintercept = NAN;
    double r = NAN, p = NAN;  // correlation with x and its two-tailed probability
};

struct Result {
    QString error;                  // "Zero standard deviation on X"; empty on success
    std::vector<Variate> variates;  // [j - 1]: dependent variable j (data column j + 1)
    double R2 = NAN, MSE = NAN;
    // The box to show before the MANOVA's "FAILED" (empty when none): a dependent variable
    // without spread, or too few rows.
    QString manovaMessage;
    bool manovaFailed = false;  // failed before lambda
    double lambda = NAN;
    bool FFailed = false;  // F <= 0 (or undefined)
    double F = NAN, df1 = NAN, df2 = NAN, p = NAN;
};

// a[1..M][1..N] with missing values replaced by column means: x in column 1, the dependent
// variables in columns 2..N.
Result compute(const TarrayDD& a, int M, int N);

// The fitted value of dependent j at x.
inline double predict(const Result& r, int j, double x) {
    const Variate& v = r.variates[std::size_t(j - 1)];
    return v.intercept + v.slope * x;
}

}  // namespace linmultivar
