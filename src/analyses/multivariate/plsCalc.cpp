#include "analyses/multivariate/plsCalc.h"

#include <algorithm>
#include <cmath>

#include "core/linalg.h"

namespace pls {

PlsResult pls(const TarrayDD& x, int M, int p1, int p2, Matrix matrix) {
    const bool correlation = matrix == Matrix::Correlation;
    PlsResult r;
    r.M = M;
    r.p1 = p1;
    r.p2 = p2;
    const int N = p1 + p2;
    r.arr = newMatrix(M, N);
    TarrayD sd = newVector(N);
    for (int c = 1; c <= N; ++c) {
        double mean = 0;
        for (int i = 1; i <= M; ++i) mean += x[i][c];
        mean /= M;
        double ss = 0;
        for (int i = 1; i <= M; ++i) {
            r.arr[i][c] = x[i][c] - mean;
            ss += r.arr[i][c] * r.arr[i][c];
        }
        sd[c] = std::sqrt(ss / (M - 1));
    }
    if (correlation) {
        for (int c = 1; c <= N; ++c)
            if (sd[c] == 0) {
                r.error = "Zero stdev in column";
                return r;
            }
        for (int c = 1; c <= N; ++c)
            for (int i = 1; i <= M; ++i) r.arr[i][c] /= sd[c];
    }
    r.F1 = newMatrix(p1, p2);
    for (int i = 1; i <= p1; ++i)
        for (int j = 1; j <= p2; ++j) {
            double s = 0;
            for (int k = 1; k <= M; ++k) s += r.arr[k][i] * r.arr[k][p1 + j];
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
