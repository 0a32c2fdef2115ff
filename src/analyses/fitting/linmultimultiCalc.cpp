#include "analyses/fitting/linmultimultiCalc.h"

#include <cmath>

#include "core/linalg.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace linmultimulti {

namespace {

// Cross-products of the columns of r[1..n][1..m], row by row (each sum still in the order of the
// rows) and one triangle mirrored.
TarrayDD crossProducts(const TarrayDD& r, int n, int m) {
    TarrayDD c(std::size_t(m + 1), TarrayD(std::size_t(m + 1), 0.0));
    for (int i = 1; i <= n; ++i) {
        const TarrayD& row = r[i];
        for (int j = 1; j <= m; ++j) {
            TarrayD& cj = c[j];
            const double v = row[j];
            for (int l = 1; l <= j; ++l) cj[l] += v * row[l];
        }
    }
    for (int j = 1; j <= m; ++j)
        for (int l = 1; l < j; ++l) c[l][j] = c[j][l];
    return c;
}

double fProbability(double F, double df1, double df2) {
    return betai(df2 / 2, df1 / 2, df2 / (df2 + df1 * F));
}

}  // namespace

RaoF raoDegrees(int p, int q, int nuE) {
    RaoF d;
    const double pp = double(p) * p, qq = double(q) * q;
    if (pp + qq - 5.0 > 0.0) d.s = std::sqrt((pp * qq - 4.0) / (pp + qq - 5.0));
    d.df1 = double(p) * q;
    d.df2 = (nuE - (p - q + 1) / 2.0) * d.s - (double(p) * q - 2.0) / 2.0;
    return d;
}

double raoF(double lambda, const RaoF& d) {
    if (!(lambda > 0.0)) return NAN;
    const double l = std::pow(lambda, 1.0 / d.s);
    return (1.0 - l) / l * d.df2 / d.df1;
}

bool determinant(const TarrayDD& a, int n, double& det) {
    TarrayDD lu = a;
    double d = 1.0;
    if (!ludet(lu, n, d) || d == 0.0) return false;
    det = d;
    for (int j = 1; j <= n; ++j) det *= lu[j][j];
    return true;
}

bool readDependentCount(const QString& text, int columns, int& m, QString& error) {
    int v = 0;
    if (!readIntegerCount(text, v, error) || v < 1 || v > columns - 1) {
        error = QString("The number of dependent variables must be a whole number from 1 to %1")
                    .arg(columns - 1);
        return false;
    }
    m = v;
    return true;
}

// The residuals and fitted values of each response are in the units of its own deviations
// (linmultiple::solve): E, H and T are D E D, D H D and D T D for one diagonal D, whose
// determinants cancel in every lambda.
Result fit(const TarrayDD& a, int n, int m, int p) {
    Result r;
    r.n = n;
    r.m = m;
    r.p = p;
    std::vector<int> cols;
    for (int j = 1; j <= p; ++j) cols.push_back(m + j);
    linmultiple::Design design;
    if (!linmultiple::centredDesign(a, n, cols, design)) {
        r.error = "Matrix not invertible - multiple regression failed";
        return r;
    }
    const int dfE = n - p - 1;
    TarrayDD R(std::size_t(n + 1), TarrayD(std::size_t(m + 1), 0.0)), Hc = R;
    for (int k = 1; k <= m; ++k) {
        const linmultiple::Solution s = linmultiple::solve(a, n, k, design);
        for (int i = 1; i <= n; ++i) {
            R[i][k] = s.e[i];
            Hc[i][k] = s.fitted[i];
        }
        r.coefficients.push_back(linmultiple::coefficientTable(design, s, n, dfE));
        Test t;
        t.statistic = s.ssr / (s.ssr + s.sse);
        t.df1 = p;
        t.df2 = dfE;
        t.F = (s.ssr / p) / (s.sse / dfE);
        if (t.F > 0.0)
            t.p = fProbability(t.F, t.df1, t.df2);
        else
            t.F = NAN;  // "error" in F and p
        r.dependents.push_back(t);
    }

    // The overall test.
    const TarrayDD E = crossProducts(R, n, m);
    const TarrayDD H = crossProducts(Hc, n, m);
    TarrayDD T = E;
    for (int j = 1; j <= m; ++j)
        for (int l = 1; l <= m; ++l) T[j][l] += H[j][l];
    const RaoF overall = raoDegrees(m, p, dfE);
    r.overall.df1 = overall.df1;
    r.overall.df2 = overall.df2;
    double detE = NAN;
    bool eOk = determinant(E, m, detE);
    if (n < m + 2) {
        r.tooFewCases = true;
        eOk = false;
    }
    double detT = NAN;
    if (!eOk || !determinant(T, m, detT) || detT == 0.0) {
        r.overall.lambdaUndefined = true;
    } else {
        r.overall.statistic = detE / detT;
        r.overall.F = raoF(r.overall.statistic, overall);
        if (r.overall.F > 0.0)
            r.overall.p = fProbability(r.overall.F, overall.df1, overall.df2);
        else
            r.overall.F = NAN;  // "error" in F and p
    }

    // Each independent variable against the model without it (q = 1: the F is exact).
    for (int u = 1; u <= p; ++u) {
        Test t;
        t.df1 = m;
        t.df2 = n - p - m;
        std::vector<int> reduced;
        for (int j = 1; j <= p; ++j)
            if (j != u) reduced.push_back(m + j);
        linmultiple::Design du;
        if (!linmultiple::centredDesign(a, n, reduced, du)) {
            t.reducedSingular = true;
            r.independents.push_back(t);
            continue;
        }
        TarrayDD Ru(std::size_t(n + 1), TarrayD(std::size_t(m + 1), 0.0));
        for (int k = 1; k <= m; ++k) {
            // The same responses, so the same units as the full model's residuals.
            const linmultiple::Solution s = linmultiple::solve(a, n, k, du);
            for (int i = 1; i <= n; ++i) Ru[i][k] = s.e[i];
        }
        // E + Hu with Hu = E(-u) - E is the residual cross-product matrix of the reduced model.
        const TarrayDD Eu = crossProducts(Ru, n, m);
        double detEu = NAN;
        if (!eOk || !determinant(Eu, m, detEu) || detEu == 0.0) {
            t.lambdaUndefined = true;
        } else {
            t.statistic = detE / detEu;
            t.F = (1.0 - t.statistic) / t.statistic * t.df2 / t.df1;
            if (t.F > 0.0)
                t.p = fProbability(t.F, t.df1, t.df2);
            else
                t.F = NAN;
        }
        r.independents.push_back(t);
    }
    return r;
}

}  // namespace linmultimulti
