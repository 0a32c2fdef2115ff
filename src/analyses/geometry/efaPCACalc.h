// The computation of the EFA PCA window: the normalised elliptic Fourier coefficients of one
// closed outline per row as a matrix of variables (a1, b1, c1, d1, a2, ...), their means (the
// mean outline), and the outline deformed along a component. The principal components
// themselves are those of the principal components window (pca::analyse) on the variance-
// covariance matrix of this coefficient matrix.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "core/progress.h"

namespace efapca {

struct Coefficients {
    QString error;  // the message of outline failedRow (consecutive identical points), or empty
    int failedRow = 0;
    int M = 0, kmax = 0;
    TarrayDD coeffs;          // [1..M][1..4 kmax]: a_k, b_k, c_k, d_k at 4k - 3 .. 4k
    TarrayD sizes;            // [1..M]: the size factor of each outline
    double ea0 = 0, ec0 = 0;  // the offsets of the last outline computed
};

// The coefficients of kmax harmonics of rows 1..M of arr (N2 points each), size normalised,
// and rotation and start normalised with rotinv; stops at the first outline that fails.
// progress runs every 100 rows.
Coefficients coefficientMatrix(const TarrayDD& arr, int M, int N2, int kmax, bool rotinv,
                               const Progress& progress = {});

// The column means of x[1..M][1..N].
TarrayD columnMeans(const TarrayDD& x, int M, int N);

// The variable names "cosx k", "sinx k", "cosy k", "siny k" for k = 1..kmax.
QStringList coefficientNames(int kmax);

// The harmonics of the outline meanshape + s * loading (vectors [1..4 kmax]) into a, b, c, d
// [1..kmax].
void deformation(const TarrayD& meanshape, const TarrayD& loading, double s, int kmax, TarrayD& a,
                 TarrayD& b, TarrayD& c, TarrayD& d);

}  // namespace efapca
