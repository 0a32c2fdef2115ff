// Multiple linear regression: one dependent variable on p independent variables by ordinary
// least squares with an intercept, through the inverse of the normal-equation matrix. The same
// least-squares pieces serve the multivariate multiple regression, one dependent at a time.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace linmultiple {

// One row of the coefficient table. se is the missing code when the diagonal of (X'X)^-1 is
// negative (a numerically singular system); t and p are then NaN. r2 (the squared simple
// correlation of the dependent with that independent variable) is NaN for the constant.
struct Coefficient {
    double coeff = NAN;
    double se = NAN;
    double t = NAN;
    double p = NAN;
    double r2 = NAN;
};

struct Result {
    QString error;  // why the fit failed; empty on success
    int n = 0, p = 0;
    double R2 = NAN, R2adj = NAN, R = NAN;  // R is NaN when R2 < 0
    double F = NAN, pF = NAN;
    int df1 = 0, df2 = 0;
    double SSE = NAN, SST = NAN;
    std::vector<Coefficient> coefficients;  // [0] the constant, [j] independent variable j
};

// The least squares are solved on the deviations of every column from its mean, each divided
// by a power of two: equal in exact arithmetic to the normal equations of the design
// X = [1, x_1..x_p], whose raw sums lose every digit when the columns carry an offset near 1E9 and
// leave the double range near 1E-160 or 1E160. The constant follows from the means, and the
// entries of (X'X)^-1 that the standard errors need from the inverse of the centred system.

// A column's deviations from its mean divided by a power of two: v[i] - mean = d[i] 2^e with the
// largest |d[i]| in [0.5, 1), all 0 for equal values. The mean is kept as mean 2^ve, ve the power
// of two of the values.
struct CentredColumn {
    TarrayD d;  // [1..n]
    int e = 0, ve = 0;
    double mean = 0;
};
// Column col of a[1..n][..].
CentredColumn centredColumn(const TarrayDD& a, int n, int col);

// The centred design of the independent columns cols[0..p-1] of a[1..n][..]: their deviations
// z[j - 1] and C = (Z'Z)^-1 [1..p][1..p] of the deviations' matrix Z.
struct Design {
    std::vector<int> cols;  // the columns of a, in order
    std::vector<CentredColumn> z;
    std::vector<long double> means;  // [j - 1]: column j's mean in extended precision
    TarrayDD C;
};
// By Gauss-Jordan elimination without boxes; false when Z'Z is singular or ill-conditioned (the
// design with its column of ones is then singular too).
bool centredDesign(const TarrayDD& a, int n, const std::vector<int>& cols, Design& d);

// The least-squares fit of the response column ycol on a design: the slopes in the scaled units
// (slope_j = b[j] 2^(y.e - z[j-1].e)), the constant in the data's units, the centred fitted
// values and the residuals in the units 2^y.e of the response's deviations, and their sums of
// squares in the units 2^(2 y.e). The residuals of the data are formed in extended precision;
// where their products with the columns show that the normal equations' solution lost digits
// (designs whose cross products are ill-conditioned, such as powers of x), the solution is
// refined against them, so that it keeps the digits the data carry. Without independent columns
// the residuals are the response's deviations themselves.
struct Solution {
    CentredColumn y;
    TarrayD b;  // [1..p]
    long double constant = NAN;
    TarrayD fitted, e;  // [1..n]
    double sse = 0, ssr = 0, sst = 0;
};
Solution solve(const TarrayDD& a, int n, int ycol, const Design& d);

// The coefficient table of one response: the constant and the slopes in the data's units (NaN
// beyond the double range) with standard errors sqrt(C[k][k] SSE/df) of the design with its column
// of ones, two-tailed t probabilities with df degrees of freedom and the simple r^2 of each
// independent variable with the response over all rows.
std::vector<Coefficient> coefficientTable(const Design& d, const Solution& s, int n, int df);

// The fit of column 1 of a[1..n][1..p+1] (missing values already replaced by column means) on
// columns 2..p+1.
Result fit(const TarrayDD& a, int n, int p);

}  // namespace linmultiple
