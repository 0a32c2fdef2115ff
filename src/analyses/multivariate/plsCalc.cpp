#include "analyses/multivariate/plsCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/resampling.h"

namespace pls {

namespace {

// The power of two that brings the largest magnitude of columns c0..c1 of x[1..M] below 1.
int blockExponent(const TarrayDD& x, int M, int c0, int c1) {
    double big = 0.0;
    for (int i = 1; i <= M; ++i)
        for (int c = c0; c <= c1; ++c) big = std::max(big, std::fabs(x[i][c]));
    return scaleExponent(big);
}

}  // namespace

PlsResult pls(const TarrayDD& x, int M, int p1, int p2, Matrix matrix) {
    const bool correlation = matrix == Matrix::Correlation;
    PlsResult r;
    r.M = M;
    r.p1 = p1;
    r.p2 = p2;
    const int N = p1 + p2;
    r.arr = newMatrix(M, N);
    TarrayD mag = newVector(N);
    for (int c = 1; c <= N; ++c) {
        double mean = 0;
        for (int i = 1; i <= M; ++i) mean += x[i][c];
        mean /= M;
        for (int i = 1; i <= M; ++i) {
            r.arr[i][c] = x[i][c] - mean;
            mag[c] = std::max(mag[c], std::fabs(x[i][c]));
        }
    }
    // Each block is divided by the power of two that brings its largest magnitude below 1
    // (exact), so that the squares and products neither underflow for data near 1E-150 nor
    // overflow for data near 1E150. The loadings and the shares do not depend on the scale; the
    // singular values are the scaled ones times 2^(e1 + e2).
    int e1 = blockExponent(r.arr, M, 1, p1), e2 = blockExponent(r.arr, M, p1 + 1, N);
    TarrayDD xs = r.arr;
    TarrayD sd = newVector(N);  // of the scaled columns
    for (int c = 1; c <= N; ++c) {
        const int e = c <= p1 ? e1 : e2;
        double ss = 0;
        for (int i = 1; i <= M; ++i) {
            xs[i][c] = std::ldexp(r.arr[i][c], -e);
            ss += xs[i][c] * xs[i][c];
        }
        sd[c] = std::sqrt(ss / (M - 1));
    }
    if (correlation) {
        // A deviation within rounding residue of the column's values (some units in the last
        // place of their largest magnitude) is none: equal values near 1E9 centred on a rounded
        // mean.
        for (int c = 1; c <= N; ++c)
            if (std::ldexp(sd[c], c <= p1 ? e1 : e2) <= roundingOf(mag[c]).slack) {
                r.error = "Zero stdev in column";
                return r;
            }
        for (int c = 1; c <= N; ++c)
            for (int i = 1; i <= M; ++i) r.arr[i][c] = xs[i][c] / sd[c];
        xs = r.arr;
        e1 = e2 = 0;
    }
    r.F1 = newMatrix(p1, p2);
    for (int i = 1; i <= p1; ++i)
        for (int j = 1; j <= p2; ++j) {
            double s = 0;
            for (int k = 1; k <= M; ++k) s += xs[k][i] * xs[k][p1 + j];
            r.F1[i][j] = s / (M - 1);
        }
    r.D = newVector(p2);
    r.F2 = newMatrix(p2, p2);
    r.error = svdcmpError(r.F1, p1, p2, r.D, r.F2);
    if (!r.error.isEmpty()) return r;
    svdsort(r.D, r.F2, r.F1, p2, p1);
    r.pmin = std::min(p1, p2);
    double T = 0;
    for (int i = 1; i <= r.pmin; ++i) T += r.D[i] * r.D[i];
    r.percent = newVector(r.pmin);
    for (int i = 1; i <= r.pmin; ++i) r.percent[i] = 100 * r.D[i] * r.D[i] / T;
    if (correlation) {
        r.sqcovar = 100 * T / (double(p1) * p2);
    } else {
        double perfect = 0;
        for (int i = 1; i <= p1; ++i)
            for (int j = 1; j <= p2; ++j) perfect += std::pow(sd[i] * sd[p1 + j], 2);
        r.sqcovar = 100 * T / perfect;
    }
    for (int i = 1; i <= p2; ++i) r.D[i] = scaledOrNan(r.D[i], e1 + e2);
    return r;
}

double plsScore(const PlsResult& r, int block, int row, int axis) {
    double s = 0;
    if (block == 1)
        for (int i = 1; i <= r.p1; ++i) s += r.arr[row][i] * r.F1[i][axis];
    else
        for (int j = 1; j <= r.p2; ++j) s += r.arr[row][r.p1 + j] * r.F2[j][axis];
    return s;
}

}  // namespace pls
