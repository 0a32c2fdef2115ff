// One-way multivariate analysis of variance: Wilks' lambda with Rao's F approximation, Pillai's
// trace with its F approximation, and pairwise Hotelling's T-squared tests between groups with
// the pooled within-group covariance matrix of all groups.
#pragma once

#include <QString>

#include "analyses/univariate/pairwiseCalc.h"
#include "core/arrays.h"

namespace manova {

// What the overall tests and the pairwise tests are computed from: the eigenvalues of the
// between-groups matrix relative to the within-groups matrix, the group means and the inverse
// pooled within-group covariance matrix. Means and inverse are those of the columns centred on
// their means and divided by 2^scale[j] (scaledcolumns.h): the Mahalanobis distances they give
// are those of the data, at any offset or magnitude.
struct ManovaSetup {
    QString error;                   // the refusal of an unusable selection
    bool zeroEigenvalueSum = false;  // the eigenvalues sum to 0: the box "MANOVA failed"
    bool singular = false;           // the pooled covariance matrix could not be inverted
    int N = 0, n = 0, G = 0;
    TarrayI counts;    // [1..G] rows per group
    TarrayD eval;      // [1..n], descending, negative ones set to 0
    TarrayI scale;     // [1..n] the power of two each centred column was divided by
    TarrayDD Gmeans;   // [1..G][1..n] in the scaled units
    TarrayDD covWbak;  // [1..n][1..n] inverse pooled within-group covariance, scaled units
};

// x is [1..N][1..n], groups [1..N] in 1..G. Refuses (error set) fewer than 4 rows or 2
// columns, no more cases than variables, fewer than 2 groups, an unknown group code, a missing
// value and a group of fewer than 2 rows, with the messages the window shows.
ManovaSetup setup(const TarrayDD& x, int N, int n, const TarrayI& groups, int G);

// Wilks' lambda (Rao's F) and Pillai's trace (its F approximation, Pillai 1955) with p = n -
// constraints variables counted in the degrees of freedom.
struct Tests {
    double wilks = NAN, df1 = NAN, df2 = NAN, F = NAN, pW = NAN;
    bool wilksError = false;        // F <= 0: F and p are reported as "error"
    bool tooManyVariables = false;  // df2 < 1
    double pillai = NAN, df1P = NAN, df2P = NAN, FP = NAN, pP = NAN;
    bool big = false;  // V/s >= 1: F is reported as "Big" and p as 0
};
Tests overall(const ManovaSetup& s, int constraints);

// Hotelling's two-sample T-squared test of group means g1 and g2 (sizes ma, mb) with the inverse
// pooled covariance invCov: the squared Mahalanobis distance d2 and T2 = ma mb/(ma + mb) d2.
void hotelling(const ManovaSetup& s, int g1, int g2, int ma, int mb, double& d2, double& t2);
// Its p value from the F distribution with pp = n - constraints and ma + mb - pp - 1 degrees of
// freedom.
double hotelling_p(int ma, int mb, int pp, double d2);

// Every pair's p (NAN for a pair too small for its test, ma + mb <= n + 1, or for all pairs when
// the pooled covariance is singular), d2 as the statistic, the Bonferroni-corrected p (p K with
// K = G(G - 1)/2, not capped at 1) and Holm's flags; pairs without a test are never flagged.
pairwise::PairTable pairs(const ManovaSetup& s, int constraints);

}  // namespace manova
