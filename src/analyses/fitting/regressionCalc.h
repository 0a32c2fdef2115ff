// Kernels of the regression windows: the moments of x-y pairs, Pearson's r with its t test, the
// straight lines of ordinary least squares, reduced major axis and major axis with their
// standard errors, allocation-free forms of those lines for resampling loops, and the
// diagnostics of regression residuals (standard error of estimate, Durbin-Watson with its exact
// probability, Breusch-Pagan).
//
// Vectors are used from index 1 and hold known values only (callers drop incomplete pairs).
// Nothing here shows a message or touches a widget.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"
#include "core/centredsums.h"

namespace regression {

// ---- Moments and correlation ----

// Moments of the pairs (x[i], y[i]), i = 1..n, formed on the columns divided by powers of two
// (exact) and, but for the raw moments of the lines through the origin, about the means: the
// same statistics at any offset and magnitude of the data. The standard deviations and the
// covariance have the divisor n - 1 and are in the data's units (NaN beyond the double range).
struct PairMoments {
    int n = 0;
    CentredSums c;  // sums of squares and products about the means, in the scaled units
    // Sums of squares and products about 0 of the scaled columns x 2^-c.x.e and y 2^-c.y.e.
    double rxx = 0, ryy = 0, rxy = 0;
    double meanx = 0, meany = 0;
    double sx = 0, sy = 0;  // 0 for a column of equal values
    double cov = 0;
};
PairMoments pairmoments(const TarrayD& x, const TarrayD& y, int n);

// Pearson's r = cov/(sx sy) (from the scaled sums) clamped to [-1, 1], its t = r sqrt((n - 2)/((1 -
// r + 1e-15) (1 + r + 1e-15))) (finite for a perfect correlation) and the two-tailed p of t with n
// - 2 degrees of freedom (1 when there are none).
struct CorrelationTest {
    double r = NAN, t = NAN, p = NAN;
};
CorrelationTest correlationtest(const PairMoments& m);

// ---- Straight lines ----

// A fitted line y = intercept + slope x with the standard errors of both (0 for an intercept
// fixed at 0). error says why the line is undefined for the data; empty when it was fitted.
struct LineFit {
    QString error;
    double slope = NAN, intercept = NAN;
    double seSlope = NAN, seIntercept = NAN;
};

// The text of a least-squares or robust line that could not be fitted.
inline constexpr char regressionErrorText[] = "Error in regression";

// Ordinary least squares (the core's linfit). Through the origin the standard error of the
// slope is sqrt(RSS/((n - 1) sum x^2)), the error of the estimated slope; n >= 3 pairs with
// spread in x are needed for the standard errors. Without spread in x: regressionErrorText.
LineFit olsline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept);

// Reduced major axis: slope sy/sx with the sign of r (through the origin
// sqrt(sum y^2/sum x^2), with the sign of r), SE(slope) = |slope| sqrt((1 - r^2)/(n - 2))
// (through the origin |slope| sqrt((1 - r0^2)/(n - 1)), r0^2 = (sum xy)^2/(sum x^2 sum y^2)),
// SE(intercept) = sqrt(se^2/n + mean(x)^2 SE(slope)^2) with se^2 the variance of y - slope x.
// Undefined without spread in x ("Zero standard deviation on X") or y ("... on Y").
LineFit rmaline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept);

// Major axis: slope (syy - sxx + sqrt((syy - sxx)^2 + 4 sxy^2))/(2 sxy) from the variances and
// covariance (raw moments over n - 1 through the origin); its standard error
// sqrt((1 + b^2)^2/(df (sf^2/se^2 + se^2/sf^2 - 1))) with e = y - b x, f = b y + x and
// df = n - 2 (n - 1 through the origin). Undefined when sxy = 0 ("Zero covariance - MA slope
// undefined").
LineFit maline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept);

// The same slopes and intercepts without standard errors, for resampling loops: no allocation,
// false when the replicate has no line (no spread, or sxy = 0 for the major axis). Through the
// origin the means are taken as 0 and the intercept is 0, so the spread is about 0 and equal x
// values away from 0 still give the RMA and MA lines; least squares needs unequal x either way.
bool olsreplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                  double& intercept);
bool rmareplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                  double& intercept);
bool mareplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                 double& intercept);

// ---- Residual diagnostics ----

// Durbin-Watson d = sum_{i>=2} (e[i] - e[i-1])^2 / sum e[i]^2 of residuals e[1..n]; missing when
// every residual is 0 (a perfect fit has no d).
double durbinwatson(const TarrayD& e, int n);

// Pan's procedure (Farebrother's algorithm AS 153): the probability that
// sum_j (A[j] - A[0]) z_j^2 < C for independent standard normal z_1..z_M, evaluated with N terms
// of its series. A[0] holds the statistic, A[1..M] the eigenvalues in ascending or descending
// order.
double GRADSOL(const TarrayD& A, int M, double C, int N);

// Imhof's integral: the probability that sum_j (A[j] - A[0]) z_j^2 < 0 for independent
// standard normal z_1..z_M, A[0] holding the statistic and A[1..M] the eigenvalues in any order.
// Stable for hundreds of eigenvalues, where Pan's series with few terms overflows.
double imhofprob(const TarrayD& A, int M);

// The exact probability, under independent normal errors, of a Durbin-Watson value at or below
// d for a regression on the design matrix design[1..n][1..k] (full column rank): the n - k
// non-zero eigenvalues of M A M (M = I - H the residual projector, A the Durbin-Watson matrix)
// and Imhof's integral. Missing when n - k < 1 or d is missing. The work is an n x n
// eigen-decomposition.
double durbinwatsonprob(const TarrayDD& design, int n, int k, double d);

// The same for the straight line: design rows (1, x[i]), taken as (1, (x[i] - mean x) 2^-e), which
// spans the same columns and keeps the normal equations well conditioned at any offset of x.
double durbinwatsonprob(const TarrayD& x, int n, double d);

// Breusch-Pagan in Koenker's studentised form for one regressor: n r^2 with r the correlation of
// x with the squared residuals, and its chi-square p on 1 degree of freedom. Both missing when
// the squared residuals have no spread.
struct BreuschPagan {
    double statistic = missing, p = missing;
};
BreuschPagan breuschpagan(const TarrayD& x, const TarrayD& e, int n);

}  // namespace regression
