// Two-block partial least squares: the pairs of axes of greatest covariance between two blocks
// of variables, from the singular value decomposition of their cross-covariance (or
// cross-correlation) matrix (Rohlf and Corti 2000).
#pragma once

#include <QString>

#include "core/arrays.h"

namespace pls {

struct PlsResult {
    // Why the analysis failed, empty when it succeeded: "Zero stdev in column" (a deviation of
    // at most some units in the last place of the column's largest magnitude), or
    // svdFailureText (the decomposition failed).
    QString error;
    int M = 0, p1 = 0, p2 = 0, pmin = 0;
    TarrayDD arr;          // [1..M][1..p1 + p2] centred (and standardised) data
    TarrayDD F1;           // [1..p1][1..p2] block-1 loadings (left singular vectors)
    TarrayDD F2;           // [1..p2][1..p2] block-2 loadings (right singular vectors)
    TarrayD D;             // [1..p2] singular values, descending (NaN beyond the double range)
    TarrayD percent;       // [1..pmin] 100 D^2 / sum of the pmin squared singular values
    double sqcovar = NAN;  // squared covariance as a percentage of its perfect-correlation value
};

// The matrix decomposed: the cross-covariance of the centred columns, or the cross-correlation
// of the standardised ones.
enum class Matrix { Covariance, Correlation };
inline constexpr int matrixCount = 2;
inline constexpr const char* matrixNames[matrixCount] = {"Variance-covariance", "Correlation"};

// x [1..M][1..p1 + p2]; the first p1 columns are block 1. Missing values must be refused before.
PlsResult pls(const TarrayDD& x, int M, int p1, int p2, Matrix matrix);

// The score of row r on axis a: block 1 from F1, block 2 from F2.
double plsScore(const PlsResult& r, int block, int row, int axis);

}  // namespace pls
