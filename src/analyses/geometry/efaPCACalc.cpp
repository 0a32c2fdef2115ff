/*
 * Turns outlines into rows of one coefficient matrix, and turns a point in that coefficient space
 * back into harmonics. coefficientMatrix and deformation share the column layout 4k - 3 .. 4k, and
 * coefficientNames lists its names in the same order, so the three must change together.
 * columnMeans supplies the mean from which deformation starts.
 */
#include "analyses/geometry/efaPCACalc.h"

#include "analyses/geometry/efacoeffCalc.h"

namespace efapca {

Coefficients coefficientMatrix(const TarrayDD& arr, int M, int N2, int kmax, bool rotinv,
                               const Progress& progress) {
    Coefficients r;
    r.M = M;
    r.kmax = kmax;
    r.coeffs = newMatrix(M, 4 * kmax);
    r.sizes = newVector(M);
    for (int row = 1; row <= M; ++row) {
        const efaoutline::Outline o = efaoutline::computefourier(arr, row, N2, kmax, rotinv);
        if (!o.error.isEmpty()) {
            // Later rows are not computed after a failure, so a caller must test error before it
            // uses the matrix.
            r.error = o.error;
            r.failedRow = row;
            return r;
        }
        for (int k = 1; k <= kmax; ++k) {
            r.coeffs[row][4 * k - 3] = o.a[k];
            r.coeffs[row][4 * k - 2] = o.b[k];
            r.coeffs[row][4 * k - 1] = o.c[k];
            r.coeffs[row][4 * k] = o.d[k];
        }
        r.sizes[row] = o.size;
        r.ea0 = o.a0;
        r.ec0 = o.c0;
        if (row % 100 == 0) reportProgress(progress, row, M);
    }
    return r;
}

TarrayD columnMeans(const TarrayDD& x, int M, int N) {
    TarrayD m = newVector(N);
    for (int j = 1; j <= N; ++j) {
        double s = 0;
        for (int i = 1; i <= M; ++i) s += x[i][j];
        // A matrix without rows gives means of 0 instead of dividing by zero.
        m[j] = M > 0 ? s / M : 0.0;
    }
    return m;
}

QStringList coefficientNames(int kmax) {
    QStringList names;
    for (int k = 1; k <= kmax; ++k)
        for (const char* part : {"cosx ", "sinx ", "cosy ", "siny "})
            names << QString(part) + QString::number(k);
    return names;
}

void deformation(const TarrayD& meanshape, const TarrayD& loading, double s, int kmax, TarrayD& a,
                 TarrayD& b, TarrayD& c, TarrayD& d) {
    a = newVector(kmax);
    b = newVector(kmax);
    c = newVector(kmax);
    d = newVector(kmax);
    for (int k = 1; k <= kmax; ++k) {
        // With a mean of 0.5, a loading of 0.2 and s = -2 the coefficient becomes 0.1; s = 0 gives
        // the mean outline itself.
        a[k] = meanshape[4 * k - 3] + s * loading[4 * k - 3];
        b[k] = meanshape[4 * k - 2] + s * loading[4 * k - 2];
        c[k] = meanshape[4 * k - 1] + s * loading[4 * k - 1];
        d[k] = meanshape[4 * k] + s * loading[4 * k];
    }
}

}  // namespace efapca
