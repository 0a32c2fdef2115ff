// Multivariate multiple linear regression: m dependent variables regressed jointly on p
// independent ones, with the overall MANOVA (Wilks' lambda and Rao's F approximation), a MANOVA
// test of each independent variable, the univariate test of each dependent variable and the
// coefficient table of each dependent variable.
#pragma once

#include <QString>
#include <vector>

#include "analyses/fitting/linmultipleCalc.h"
#include "core/arrays.h"

namespace linmultimulti {

// Rao's F approximation to Wilks' lambda for p response variables, q hypothesis degrees of
// freedom and nuE error degrees of freedom (Rao 1951): s, df1 = pq, df2 and F; F is NaN when
// lambda is not positive.
struct RaoF {
    double s = 1.0, df1 = NAN, df2 = NAN;
};
RaoF raoDegrees(int p, int q, int nuE);
double raoF(double lambda, const RaoF& d);

// The determinant of a[1..n][1..n] by LU decomposition (a is copied); false when the
// decomposition fails.
bool determinant(const TarrayDD& a, int n, double& det);

// The number of dependent variables as typed: a whole number from 1 to columns - 1; the message
// to show otherwise.
bool readDependentCount(const QString& text, int columns, int& m, QString& error);

struct Test {
    double statistic = NAN;  // Wilks' lambda or R^2
    double F = NAN, p = NAN;
    double df1 = NAN, df2 = NAN;
    // Wilks' lambda has no value (a singular determinant, or too few cases): "error" in the
    // statistic, F and p cells. A marker of the row, not a failure of the fit.
    bool lambdaUndefined = false;
    bool reducedSingular = false;  // the reduced design was singular: "error" and empty cells
};

struct Result {
    QString error;  // "Matrix not invertible - multiple regression failed"; empty on success
    // "Need two more cases than variables for MANOVA", shown as a box when set.
    bool tooFewCases = false;
    int n = 0, m = 0, p = 0;
    Test overall;
    std::vector<Test> independents;  // [u - 1]: the test of independent variable u
    std::vector<Test> dependents;    // [k - 1]: R^2, F and p of dependent variable k
    // [k - 1]: the coefficient table of dependent k ([0] the constant).
    std::vector<std::vector<linmultiple::Coefficient>> coefficients;
};

// The fit of the dependent columns 1..m of a[1..n][1..m+p] (mean-imputed) on columns m+1..m+p.
Result fit(const TarrayDD& a, int n, int m, int p);

}  // namespace linmultimulti
