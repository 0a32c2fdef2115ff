// Chi-square tests of a contingency table (with a Monte Carlo p over tables of the same
// margins) and of a sample of counts against expected counts, and the table's residuals.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace contingency {

struct ChiSquare {
    double chisq = NAN;
    int df = 0;  // counts only the non-empty rows and columns
    double p = NAN;
    double cramrv = NAN;  // Cramer's V
    double ccc = NAN;     // contingency coefficient C
};

// Chi-square test of independence of nn[1..ni][1..nj]: expected counts from the margins,
// (n - E)^2 / (E + 1e-10) summed over the cells (the constant keeps empty rows and columns
// finite), p = Q(df/2, chisq/2) (1 when df = 0).
ChiSquare cntab1(const TarrayII& nn, int ni, int nj);
// The same for whole counts held as doubles (counts past the int range).
ChiSquare cntab1(const TarrayDD& nn, int ni, int nj);

struct MonteCarlo {
    double p = NAN;  // NaN when the replicates could not be drawn
    QString error;   // message to show when they could not; empty when there is none
    QString reason;  // why they could not, for the report; empty when p is known
};

// Monte Carlo p of the table's chi-square: N random tables with the same margins (Patefield's
// rcont2 on the run-time generator), p = (count of chi-square >= chisqorg + 1)/(N + 1). The
// margins are checked first (in 64 bits): fewer than two rows or columns (no message), a zero
// row or column total or more than 30000 counts ("Error in Monte Carlo: ...") leave p NaN.
MonteCarlo montecarl(const TarrayII& nn, int ni, int nj, double chisqorg, int N,
                     const Progress& progress = {});

// Largest number of counts the goodness-of-fit Monte Carlo draws per replicate.
inline constexpr double maxExpDraws = 30000;

struct GoodnessOfFit {
    double chisq = NAN;  // sum of (o - e)^2 / e over the rows with e > 0
    int df = 0;          // rows - 1
    double p = NAN;      // NaN for df <= 0
};

// Chi-square of observed o[1..n] against expected e[1..n].
GoodnessOfFit chiExpected(const TarrayD& o, const TarrayD& e, int n);

// Monte Carlo p of a sample against expected values: N replicates each dropping sum trunc(o_i)
// counts into the rows with probabilities proportional to e_i; refused (p NaN with a message)
// when that number exceeds maxExpDraws or an expected value is negative.
MonteCarlo montecarl_exp(const TarrayD& o, const TarrayD& e, int n, int N,
                         const Progress& progress = {});

enum class Residual { Raw = 0, Standardized = 1, Adjusted = 2, Expected = 3 };
inline constexpr int residualCount = 4;
// The names of the residual kinds, in the enum's order.
inline constexpr const char* residualNames[residualCount] = {
    "Raw residuals", "Standardized residuals", "Adjusted residuals", "Expected values"};

// Residual table [1..ni][1..nj] of the chosen kind; NaN where the expected count is 0.
TarrayDD residuals(const TarrayII& nn, int ni, int nj, Residual kind);
TarrayDD residuals(const TarrayDD& nn, int ni, int nj, Residual kind);

// Whether a sample has residuals of this kind against expected values: the raw and the
// standardized ones.
bool hasExpectedResiduals(Residual kind);
// Residuals of a sample against expected values, the sample in column 1 and the expected values
// in column 2 of table[1..n], [1..n]: o - e (raw) or (o - e) / sqrt(e) (standardized; NaN where
// e is not positive).
TarrayD expectedResiduals(const TarrayDD& table, int n, Residual kind);

}  // namespace contingency
