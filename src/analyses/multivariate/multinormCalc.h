// Tests of multivariate normality: Mardia's multivariate skewness (with its small-sample
// correction) and kurtosis (Mardia 1970), and the Doornik-Hansen omnibus test (Doornik and
// Hansen 2008).
#pragma once

#include <QString>

#include "core/arrays.h"

namespace multinorm {

struct MultinormResult {
    QString error;                // a failure that stops the computation (no report)
    bool illConditioned = false;  // the skewness came out negative and was replaced by 0.0001
    bool omnibus = false;         // false after "Omnibus test failed"
    int n = 0, p = 0;
    double b1p = NAN, A = NAN, df = NAN, pSkew = NAN, Acorr = NAN, pSkewCorr = NAN;
    double b2p = NAN, z = NAN, pKurt = NAN;
    double Ep = NAN, pOmnibus = NAN;
};

// x [1..n][1..p]. With withinGroups, the residuals from the means of groups [1..n] (1..G; rows of
// unknown group become zeros) are tested. The covariance divisor is n - 1.
MultinormResult multinorm(const TarrayDD& x, int n, int p, const TarrayI& groups, int G,
                          bool withinGroups);

}  // namespace multinorm
