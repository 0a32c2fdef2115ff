#include "analyses/fitting/linmultipleCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/specfun.h"

namespace linmultiple {

bool inverseNormalMatrix(const TarrayDD& a, int n, const std::vector<int>& cols, TarrayDD& C) {
    const int k = int(cols.size()) + 1;
    auto X = [&](int i, int j) { return j == 1 ? 1.0 : a[i][cols[std::size_t(j - 2)]]; };
    C.assign(std::size_t(k + 1), TarrayD(std::size_t(k + 1), 0.0));
    for (int j = 1; j <= k; ++j)
        for (int l = 1; l <= k; ++l) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += X(i, j) * X(i, l);
            C[j][l] = s;
        }
    TarrayDD rhs(std::size_t(k + 1), TarrayD(2, 0.0));
    int flag = 0;
    gaussj(C, k, rhs, 1, flag, true);
    return flag == 0;
}

void solve(const TarrayDD& a, int n, const std::vector<int>& cols, int ycol, const TarrayDD& C,
           TarrayD& b, TarrayD& yhat, TarrayD& e) {
    const int k = int(cols.size()) + 1;
    auto X = [&](int i, int j) { return j == 1 ? 1.0 : a[i][cols[std::size_t(j - 2)]]; };
    // C X' first, then its product with y.
    TarrayDD CX(std::size_t(k + 1), TarrayD(std::size_t(n + 1), 0.0));
    for (int j = 1; j <= k; ++j)
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int l = 1; l <= k; ++l) s += C[j][l] * X(i, l);
            CX[j][i] = s;
        }
    b.assign(std::size_t(k + 1), 0.0);
    for (int j = 1; j <= k; ++j) {
        double s = 0.0;
        for (int i = 1; i <= n; ++i) s += CX[j][i] * a[i][ycol];
        b[j] = s;
    }
    yhat.assign(std::size_t(n + 1), 0.0);
    e.assign(std::size_t(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) {
        double f = b[1];
        for (int j = 2; j <= k; ++j) f += b[j] * X(i, j);
        yhat[i] = f;
        e[i] = a[i][ycol] - f;
    }
}

std::vector<Coefficient> coefficientTable(const TarrayDD& a, int n, const std::vector<int>& cols,
                                          int ycol, const TarrayDD& C, const TarrayD& b, double SSE,
                                          int df) {
    const int k = int(cols.size()) + 1;
    TarrayD y(std::size_t(n + 1), 0.0), x(std::size_t(n + 1), 0.0);
    for (int i = 1; i <= n; ++i) y[i] = a[i][ycol];
    const double sy = stdev(y);
    std::vector<Coefficient> rows(static_cast<std::size_t>(k));
    for (int j = 1; j <= k; ++j) {
        Coefficient& c = rows[std::size_t(j - 1)];
        c.coeff = b[j];
        if (C[j][j] < 0.0) {
            // A numerically singular system: no standard error, so no t and no p either.
            c.se = missing;
        } else {
            c.se = std::sqrt(C[j][j] * SSE / df);
            c.t = b[j] / c.se;
            c.p = betai(df / 2.0, 0.5, df / (df + c.t * c.t));
        }
        if (j >= 2) {
            for (int i = 1; i <= n; ++i) x[i] = a[i][cols[std::size_t(j - 2)]];
            const double sx = stdev(x);
            double r = sx == 0.0 ? 0.0 : covariance(y, x, n) / (sy * sx);
            r = std::clamp(r, -1.0, 1.0);
            c.r2 = r * r;
        }
    }
    return rows;
}

Result fit(const TarrayDD& a, int n, int p) {
    Result r;
    r.n = n;
    r.p = p;
    r.df1 = p;
    r.df2 = n - p - 1;
    std::vector<int> cols;
    for (int j = 1; j <= p; ++j) cols.push_back(j + 1);
    TarrayDD C;
    if (!inverseNormalMatrix(a, n, cols, C)) {
        r.error = "Matrix not invertible - multiple regression failed";
        return r;
    }
    TarrayD b, yhat, e;
    solve(a, n, cols, 1, C, b, yhat, e);
    double ybar = 0.0;
    for (int i = 1; i <= n; ++i) ybar += a[i][1];
    ybar /= n;
    double SST = 0.0, SSE = 0.0;
    for (int i = 1; i <= n; ++i) {
        SST += (a[i][1] - ybar) * (a[i][1] - ybar);
        SSE += e[i] * e[i];
    }
    r.SST = SST;
    r.SSE = SSE;
    if (SST == 0.0) {
        r.error = "All dependent values equal - multiple regression failed";
        return r;
    }
    r.R2 = 1.0 - SSE / SST;
    r.R2adj = 1.0 - (1.0 - r.R2) * (n - 1) / double(n - p - 1);
    if (r.R2 >= 0.0) r.R = std::sqrt(r.R2);
    r.F = (r.R2 / p) / ((1.0 - r.R2) / (n - p - 1));
    const double df1 = p, df2 = n - p - 1;
    if (std::isfinite(r.F) && r.F >= 0.0) r.pF = betai(df2 / 2, df1 / 2, df2 / (df2 + df1 * r.F));
    r.coefficients = coefficientTable(a, n, cols, 1, C, b, SSE, r.df2);
    return r;
}

}  // namespace linmultiple
