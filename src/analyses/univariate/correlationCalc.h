// The computation of the "Correlation" window: a table of pairwise correlations of the columns
// of a data matrix with their p values, for Pearson's r, Spearman's D and rs, Kendall's tau, the
// partial linear correlation and the polyserial correlation.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"

namespace correlation {

// In the order of the window's "Correlation statistic" buttons.
enum class Statistic { Pearson, SpearmanD, SpearmanRs, Kendall, Polyserial, Partial };

// Spearman's rs gets its exact permutation p up to this many complete pairs.
inline constexpr int spearmanExactLimit = 9;
// The polyserial estimate refuses an ordinal column of more categories (largest minus smallest
// code, plus one) than this.
inline constexpr int maxOrdinalCategories = 100;

// The result of one pair of columns (row > col: the lower triangle's cell of the statistic).
struct PairValue {
    enum class Kind {
        Value,         // s and p hold the statistic and its p
        NotAvailable,  // an undefined rank correlation ("N/A")
        Error          // a singular partial system or an unusable ordinal column ("err")
    };
    int row = 0, col = 0;
    Kind kind = Kind::Value;
    double s = NAN, p = NAN;
};

struct CorrelationTable {
    std::vector<PairValue> pairs;    // in the order computed: row 2..N, col 1..row - 1
    QString error;                   // the message of an error box; the pairs before it stand
    bool brentNotConverged = false;  // the polyserial search stopped at its iteration limit
};

// The table of columns 1..N of a[1..M][1..N] for one statistic. Pearson, Spearman and Kendall
// use, pair by pair, the rows where both values are known (fewer than 3 stops the table);
// "Partial linear" replaces missing values by their column's mean and uses all rows (with two
// columns it is Pearson's r); the polyserial correlation takes column 1 as continuous and
// column 2 as ordinal and needs exactly two columns. "Partial linear" of more than
// sizelimits::partialColumns columns is refused before anything is computed (error set).
CorrelationTable correlate(const TarrayDD& a, int M, int N, Statistic statistic);

// Pearson's r = Sxy/(sqrt(Sxx) sqrt(Syy)) of x[1..n], y[1..n], with the two-tailed p of
// t = r sqrt((n - 2)/((1 - r + 1e-10)(1 + r + 1e-10))) on n - 2 degrees of freedom. A column
// without variation gives r = 0 and p = 1. Columns of any magnitude keep their digits.
void pearson(const TarrayD& x, const TarrayD& y, int n, double& r, double& prob);

// Partial correlation of x[1..n] and y[1..n] given the p columns of z[1..n][1..p]: the
// correlation of their residuals after least-squares regression on a constant and z (the
// normal equations inverted by Gauss-Jordan elimination), with the p of Student's t on
// n - p - 2 degrees of freedom (NAN when that is below 1). A singular system gives prob = -1.
void parscorr(const TarrayD& x, const TarrayD& y, const TarrayDD& z, int n, int p, double& r,
              double& prob);

struct PolyserialResult {
    bool usable = false;  // false: ordinal codes not whole, too many or a single category, or
                          // no variation in the continuous column
    double rho = NAN;
    double chisq = NAN;  // likelihood-ratio chi-square of rho = 0 (1 df)
    double p = NAN;
    bool converged = true;  // false when Brent's search stopped at 100 iterations
};

// Two-step polyserial correlation of the continuous x[1..n] and the ordinal codes y[1..n]:
// thresholds tau(k) = Phi^-1(cum(k)/n) from the categories' cumulative counts, then the rho
// that maximises the likelihood of the categories given the standardised x (divisor n),
// bracketed from -1 and 0 and found by Brent's method (core/minimize1d.h).
PolyserialResult polyser(const TarrayD& x, const TarrayD& y, int n);

}  // namespace correlation
