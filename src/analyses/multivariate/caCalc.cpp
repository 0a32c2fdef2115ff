/*
 * Computes a correspondence analysis from a table's masses and serves scores from it. correspond
 * checks the totals, decomposes the standardised residuals and fills F and G with principal
 * coordinates. rowScores and columnScores later divide these by the singular values where the
 * scaling asks for standard coordinates. A table refused for its totals returns early with error
 * set and F and G still empty, which the score functions test for.
 */
#include "analyses/multivariate/caCalc.h"

#include "core/linalg.h"

namespace ca {

Result correspond(const TarrayDD& x, int M, int N) {
    Result r;
    r.M = M;
    r.N = N;
    r.it = std::min(M, N);
    if (M < 1 || N < 1) {
        r.error = QStringLiteral("Matrix is all zero");
        return r;
    }

    double T = 0.0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) T += x[i][j];
    // Negative cells that cancel the positive ones also end here; the masses below divide by T.
    if (T == 0.0) {
        r.error = QStringLiteral("Matrix is all zero");
        return r;
    }
    TarrayD rowMass = newVector(M), colMass = newVector(N);
    for (int i = 1; i <= M; ++i) {
        double s = 0.0;
        for (int j = 1; j <= N; ++j) s += x[i][j];
        rowMass[i] = s / T;
        if (rowMass[i] == 0.0) {
            r.error = QStringLiteral("Matrix contains all-zero rows");
            return r;
        }
    }
    for (int j = 1; j <= N; ++j) {
        double s = 0.0;
        for (int i = 1; i <= M; ++i) s += x[i][j];
        colMass[j] = s / T;
        if (colMass[j] == 0.0) {
            r.error = QStringLiteral("Matrix contains all-zero columns");
            return r;
        }
    }
    // Negative cells are allowed, but a mass must be positive to have a square root.
    for (int i = 1; i <= M; ++i)
        if (rowMass[i] < 0.0) r.error = QStringLiteral("Negative row or column sums not allowed");
    for (int j = 1; j <= N; ++j)
        if (colMass[j] < 0.0) r.error = QStringLiteral("Negative row or column sums not allowed");
    if (!r.error.isEmpty()) return r;

    // Standardised residuals from independence.
    TarrayDD S = newMatrix(M, N);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            // For the table 3 1 / 1 3, T is 8 and all masses are 0.5, so e is 0.25 and the first
            // cell gives (0.375 - 0.25) / 0.5 = 0.25.
            const double e = rowMass[i] * colMass[j];
            S[i][j] = (x[i][j] / T - e) / std::sqrt(e);
        }

    // The taller of S and its transpose is decomposed, so that there are it singular values.
    const int it = r.it;
    r.F = newMatrix(M, it);
    r.G = newMatrix(N, it);
    if (N <= M) {
        TarrayD w = newVector(N);
        TarrayDD V = newMatrix(N, N);
        r.error = svdcmpError(S, M, N, w, V);
        if (!r.error.isEmpty()) return r;
        svdreorder(S, V, w, M, N);
        r.Dalpha = w;
        for (int k = 1; k <= N; ++k) {
            for (int i = 1; i <= M; ++i) r.F[i][k] = w[k] * S[i][k] / std::sqrt(rowMass[i]);
            for (int j = 1; j <= N; ++j) r.G[j][k] = w[k] * V[j][k] / std::sqrt(colMass[j]);
        }
    } else {
        // A is S transposed, so the roles swap: the row vectors are now in V and the column
        // vectors in A. A 3 by 5 table is decomposed as 5 by 3, giving 3 singular values.
        TarrayDD A = newMatrix(N, M);
        for (int i = 1; i <= M; ++i)
            for (int j = 1; j <= N; ++j) A[j][i] = S[i][j];
        TarrayD w = newVector(M);
        TarrayDD V = newMatrix(M, M);
        r.error = svdcmpError(A, N, M, w, V);
        if (!r.error.isEmpty()) return r;
        svdreorder(A, V, w, N, M);
        r.Dalpha = w;
        for (int k = 1; k <= M; ++k) {
            for (int i = 1; i <= M; ++i) r.F[i][k] = w[k] * V[i][k] / std::sqrt(rowMass[i]);
            for (int j = 1; j <= N; ++j) r.G[j][k] = w[k] * A[j][k] / std::sqrt(colMass[j]);
        }
    }

    // Weighted by the square roots of the masses, the residuals sum to 0, so one dimension is
    // empty: a 3 by 5 table has it = 3 but 2 axes. With it = 1 no eigenvalue is left and the total
    // stays 0.
    r.eigenvalues = newVector(it - 1);
    for (int k = 1; k <= it - 1; ++k) {
        r.eigenvalues[k] = r.Dalpha[k] * r.Dalpha[k];
        r.total += r.eigenvalues[k];
    }
    // Returning here leaves listed at 0; percentages of this total would divide by 0.
    if (r.total == 0.0) {
        r.zeroInertia = true;
        return r;
    }
    while (r.listed < it - 1 && r.eigenvalues[r.listed + 1] >= minListedEigenvalue) ++r.listed;
    return r;
}

namespace {

// An axis with a singular value of 0 has principal coordinates of 0 too, so the division would be
// 0 / 0.
double standard(double principal, double d) {
    return d == 0.0 ? 0.0 : principal / d;
}

}  // namespace

TarrayD rowScores(const Result& r, int k, Scaling s) {
    TarrayD v = newVector(r.M);
    if (k < 1 || k > r.it || r.F.empty()) return v;
    for (int i = 1; i <= r.M; ++i)
        v[i] = s == Scaling::RowPrincipal ? r.F[i][k] : standard(r.F[i][k], r.Dalpha[k]);
    return v;
}

TarrayD columnScores(const Result& r, int k, Scaling s) {
    TarrayD v = newVector(r.N);
    if (k < 1 || k > r.it || r.G.empty()) return v;
    for (int j = 1; j <= r.N; ++j)
        v[j] = s == Scaling::ColumnPrincipal ? r.G[j][k] : standard(r.G[j][k], r.Dalpha[k]);
    return v;
}

}  // namespace ca
