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

// (X'X)^-1 of the design X = [1, x_1..x_p] taken from the columns cols[0..p-1] of the
// mean-imputed a[1..n][..], by Gauss-Jordan elimination without boxes. False when singular or
// ill-conditioned.
bool inverseNormalMatrix(const TarrayDD& a, int n, const std::vector<int>& cols, TarrayDD& C);

// Coefficients b[1..p+1] = C X' y for the design of inverseNormalMatrix and the response column
// ycol of a, with the fitted values yhat[1..n] and residuals e[1..n].
void solve(const TarrayDD& a, int n, const std::vector<int>& cols, int ycol, const TarrayDD& C,
           TarrayD& b, TarrayD& yhat, TarrayD& e);

// The coefficient table of one dependent variable: standard errors sqrt(C[k][k] SSE/df),
// two-tailed t probabilities with df degrees of freedom and the simple r^2 of each independent
// variable with the dependent one over all rows.
std::vector<Coefficient> coefficientTable(const TarrayDD& a, int n, const std::vector<int>& cols,
                                          int ycol, const TarrayDD& C, const TarrayD& b, double SSE,
                                          int df);

// The fit of column 1 of a[1..n][1..p+1] (missing values already replaced by column means) on
// columns 2..p+1.
Result fit(const TarrayDD& a, int n, int p);

}  // namespace linmultiple
