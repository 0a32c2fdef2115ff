#include "analyses/fitting/linmultipleCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/specfun.h"

namespace linmultiple {

namespace {

// Two-tailed p of t with df degrees of freedom.
double tProbability(double t, int df) {
    return betai(df / 2.0, 0.5, df / (df + t * t));
}

// The mean of column col of a[1..n] in extended precision, with one correction pass.
long double extendedMean(const TarrayDD& a, int n, int col) {
    long double sum = 0.0L;
    for (int i = 1; i <= n; ++i) sum += a[i][col];
    const long double m = sum / n;
    long double correction = 0.0L;
    for (int i = 1; i <= n; ++i) correction += a[i][col] - m;
    return m + correction / n;
}

}  // namespace

CentredColumn centredColumn(const TarrayDD& a, int n, int col) {
    CentredColumn c;
    c.d.assign(std::size_t(n + 1), 0.0);
    TarrayD v(std::size_t(n + 1), 0.0);
    bool equal = true;
    for (int i = 1; i <= n; ++i) {
        v[i] = a[i][col];
        equal = equal && v[i] == v[1];
    }
    const ScaledColumn s = scaledColumn(v, n);
    c.ve = c.e = s.e;
    c.mean = s.mean;
    if (equal) return c;  // no deviations, whatever the rounding of the mean leaves
    double big = 0.0;
    for (int i = 1; i <= n; ++i) {
        c.d[i] = std::ldexp(v[i], -s.e) - s.mean;
        big = std::max(big, std::fabs(c.d[i]));
    }
    const int f = scaleExponent(big);
    for (int i = 1; i <= n; ++i) c.d[i] = std::ldexp(c.d[i], -f);
    c.e = s.e + f;
    return c;
}

bool centredDesign(const TarrayDD& a, int n, const std::vector<int>& cols, Design& d) {
    const int p = int(cols.size());
    d.cols = cols;
    d.z.clear();
    d.means.clear();
    for (int col : cols) {
        d.z.push_back(centredColumn(a, n, col));
        d.means.push_back(extendedMean(a, n, col));
    }
    d.C.assign(std::size_t(p + 1), TarrayD(std::size_t(p + 1), 0.0));
    for (int j = 1; j <= p; ++j)
        for (int l = 1; l <= j; ++l) {
            const TarrayD& zj = d.z[std::size_t(j - 1)].d;
            const TarrayD& zl = d.z[std::size_t(l - 1)].d;
            // Summed in extended precision, so that an entry carries the rounding of its own
            // last place only, whatever the number of rows: the pivots of a design singular in
            // exact arithmetic then stay within what the elimination allows for.
            long double s = 0.0L;
            for (int i = 1; i <= n; ++i) s += static_cast<long double>(zj[i]) * zl[i];
            d.C[j][l] = d.C[l][j] = double(s);
        }
    if (p == 0) return true;
    TarrayDD rhs(std::size_t(p + 1), TarrayD(2, 0.0));
    int flag = 0;
    gaussj(d.C, p, rhs, 1, flag, true);
    return flag == 0;
}

namespace {

// Iterative refinement of the normal equations' solution. The slopes b (scaled units) come from
// C Z'y in double, which leaves them about cond(Z'Z) eps off: short digits on designs such as
// powers of x. Each pass forms the residuals of the data as they are, about their means in
// extended precision, and their products with the columns (X_c'r), and corrects the slopes by
// C X_c'r; the intercept in the centred form is the residuals' mean. A first look at the
// correction (the residuals' products with the scaled columns in double) tells whether the
// solution lost digits: within a few units in the last place of the slopes' doubles it stands
// with its residuals (the common case, one pass over the data). Otherwise the passes converge
// while cond(Z'Z) eps is well below 1 and stop when a correction no longer shrinks.
// Sets the slopes, the constant in the data's units, and the residuals and the fitted values
// about the mean in the units 2^y.e.
void refine(const TarrayDD& a, int n, int ycol, const Design& d, Solution& s) {
    const int p = int(d.z.size());
    std::vector<long double> mean(std::size_t(p + 1)), beta(std::size_t(p + 1), 0.0L),
        g(std::size_t(p + 1)), step(std::size_t(p + 1)), r(std::size_t(n + 1));
    const long double my = extendedMean(a, n, ycol);
    for (int j = 1; j <= p; ++j) {
        const CentredColumn& z = d.z[std::size_t(j - 1)];
        beta[j] = std::ldexp(static_cast<long double>(s.b[j]), s.y.e - z.e);
    }
    std::vector<int> cols(std::size_t(p + 1));  // the design's columns in a
    for (int j = 1; j <= p; ++j) {
        cols[std::size_t(j)] = d.cols[std::size_t(j - 1)];
        mean[j] = d.means[std::size_t(j - 1)];
    }
    long double offset = 0.0L;  // the residuals' mean: the intercept about the means
    const auto residuals = [&] {
        long double sum = 0.0L;
        for (int i = 1; i <= n; ++i) {
            const TarrayD& row = a[i];
            long double v = row[ycol] - my;
            for (int j = 1; j <= p; ++j) v -= beta[j] * (row[cols[std::size_t(j)]] - mean[j]);
            r[i] = v;
            sum += v;
        }
        offset = sum / n;
    };
    // X_c'r in the units of the scaled columns: from the data in extended precision, or, for a
    // first look, from the scaled deviations and the residuals rounded to double (s.e holds them).
    const auto gradient = [&](bool extended) {
        if (extended) {
            std::fill(g.begin(), g.end(), 0.0L);
            for (int i = 1; i <= n; ++i) {
                const TarrayD& row = a[i];
                const long double e = r[i] - offset;
                for (int j = 1; j <= p; ++j) g[j] += (row[cols[std::size_t(j)]] - mean[j]) * e;
            }
            for (int l = 1; l <= p; ++l) g[l] = std::ldexp(g[l], -d.z[std::size_t(l - 1)].e);
            return;
        }
        for (int i = 1; i <= n; ++i) s.e[i] = double(r[i] - offset);
        for (int l = 1; l <= p; ++l) {
            const TarrayD& z = d.z[std::size_t(l - 1)].d;
            double t = 0.0;
            for (int i = 1; i <= n; ++i) t += z[i] * s.e[i];
            g[l] = t;
        }
    };
    // The correction C X_c'r in the scaled units b[j] 2^(y.e - z.e); its size and the slopes'.
    long double size = 0.0L, slopes = 0.0L;
    const auto correction = [&] {
        size = slopes = 0.0L;
        for (int j = 1; j <= p; ++j) {
            long double t = 0.0L;
            for (int l = 1; l <= p; ++l) t += static_cast<long double>(d.C[j][l]) * g[l];
            step[j] = std::ldexp(t, -d.z[std::size_t(j - 1)].e);
            const int scale = d.z[std::size_t(j - 1)].e - s.y.e;
            size = std::max(size, std::fabs(std::ldexp(step[j], scale)));
            slopes = std::max(slopes, std::fabs(std::ldexp(beta[j], scale)));
        }
    };
    residuals();
    gradient(false);
    correction();
    // Within a few units in the last place of the slopes' doubles the solution lost no digits:
    // it stands with its residuals.
    const bool refined = !(size <= 8 * std::numeric_limits<double>::epsilon() * slopes);
    long double previous = INFINITY;
    for (int pass = 0; refined && pass < 10; ++pass) {
        gradient(true);
        correction();
        if (!std::isfinite(size) || !(size < previous / 2)) break;  // no longer converging
        for (int j = 1; j <= p; ++j) beta[j] += step[j];
        residuals();
        previous = size;
        if (size <= 4 * std::numeric_limits<long double>::epsilon() * slopes) break;
    }
    s.constant = my + offset;
    for (int j = 1; j <= p; ++j) s.constant -= beta[j] * mean[j];
    for (int j = 1; j <= p; ++j)
        s.b[j] = double(std::ldexp(beta[j], d.z[std::size_t(j - 1)].e - s.y.e));
    // 2^-y.e is exact in extended precision, and so are the products with it.
    const long double unit = std::ldexp(1.0L, -s.y.e);
    for (int i = 1; i <= n; ++i) {
        const long double e = r[i] - offset;
        s.e[i] = double(e * unit);
        s.fitted[i] = double(((a[i][ycol] - my) - e) * unit);
    }
}

}  // namespace

Solution solve(const TarrayDD& a, int n, int ycol, const Design& d) {
    const int p = int(d.z.size());
    Solution s;
    s.y = centredColumn(a, n, ycol);
    const TarrayD& y = s.y.d;
    // b = C Z'y
    TarrayD zty(std::size_t(p + 1), 0.0);
    for (int l = 1; l <= p; ++l) {
        const TarrayD& z = d.z[std::size_t(l - 1)].d;
        long double t = 0.0L;
        for (int i = 1; i <= n; ++i) t += static_cast<long double>(z[i]) * y[i];
        zty[l] = double(t);
    }
    s.b.assign(std::size_t(p + 1), 0.0);
    for (int j = 1; j <= p; ++j) {
        double t = 0.0;
        for (int l = 1; l <= p; ++l) t += d.C[j][l] * zty[l];
        s.b[j] = t;
    }
    s.fitted.assign(std::size_t(n + 1), 0.0);
    s.e.assign(std::size_t(n + 1), 0.0);
    if (p == 0) {
        // No independent column: the residuals are the deviations themselves, so that SSE is SST
        // and R^2 is 0 exactly.
        s.constant = extendedMean(a, n, ycol);
        s.e = y;
    } else {
        refine(a, n, ycol, d, s);
    }
    for (int i = 1; i <= n; ++i) {
        s.sse += s.e[i] * s.e[i];
        s.ssr += s.fitted[i] * s.fitted[i];
        s.sst += y[i] * y[i];
    }
    return s;
}

std::vector<Coefficient> coefficientTable(const Design& d, const Solution& s, int n, int df) {
    const int p = int(d.z.size());
    const CentredColumn& y = s.y;
    std::vector<Coefficient> rows(static_cast<std::size_t>(p + 1));
    const double mse = s.sse / df;  // in the units 2^(2 y.e)

    // The constant (refined with the slopes, in the data's units), here in the units 2^y.e. Its
    // variance is s^2 (1/n + m'C m) with m_j = mean x_j 2^-z_j.e, the (1, 1) entry of (X'X)^-1.
    const double constant = double(std::ldexp(s.constant, -y.e));
    double form = 1.0 / n;
    for (int j = 1; j <= p; ++j) {
        const CentredColumn& z = d.z[std::size_t(j - 1)];
        const double mj = std::ldexp(z.mean, z.ve - z.e);
        for (int l = 1; l <= p; ++l) {
            const CentredColumn& zl = d.z[std::size_t(l - 1)];
            form += mj * d.C[j][l] * std::ldexp(zl.mean, zl.ve - zl.e);
        }
    }
    Coefficient& c0 = rows[0];
    c0.coeff = scaledOrNan(constant, y.e);
    if (form < 0.0) {
        // A numerically singular system: no standard error, so no t and no p either.
        c0.se = missing;
    } else {
        const double se = std::sqrt(form * mse);  // in the units 2^y.e
        c0.se = scaledOrNan(se, y.e);
        c0.t = constant / se;
        c0.p = tProbability(c0.t, df);
    }

    double syy = 0.0;
    for (int i = 1; i <= n; ++i) syy += y.d[i] * y.d[i];
    for (int j = 1; j <= p; ++j) {
        const CentredColumn& z = d.z[std::size_t(j - 1)];
        Coefficient& c = rows[std::size_t(j)];
        c.coeff = scaledOrNan(s.b[j], y.e - z.e);
        if (d.C[j][j] < 0.0) {
            c.se = missing;
        } else {
            const double se = std::sqrt(d.C[j][j] * mse);  // in the units 2^(y.e - z.e)
            c.se = scaledOrNan(se, y.e - z.e);
            c.t = s.b[j] / se;
            c.p = tProbability(c.t, df);
        }
        // The simple correlation of the response with this variable; 0 when either is constant.
        double sxx = 0.0, sxy = 0.0;
        for (int i = 1; i <= n; ++i) {
            sxx += z.d[i] * z.d[i];
            sxy += z.d[i] * y.d[i];
        }
        const double r = sxx > 0.0 && syy > 0.0
                             ? std::clamp(sxy / (std::sqrt(sxx) * std::sqrt(syy)), -1.0, 1.0)
                             : 0.0;
        c.r2 = r * r;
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
    Design d;
    if (!centredDesign(a, n, cols, d)) {
        r.error = "Matrix not invertible - multiple regression failed";
        return r;
    }
    const Solution s = solve(a, n, 1, d);
    r.SST = scaledOrNan(s.sst, 2 * s.y.e);
    r.SSE = scaledOrNan(s.sse, 2 * s.y.e);
    if (s.sst == 0.0) {
        r.error = "All dependent values equal - multiple regression failed";
        return r;
    }
    r.R2 = 1.0 - s.sse / s.sst;
    r.R2adj = 1.0 - (1.0 - r.R2) * (n - 1) / double(n - p - 1);
    if (r.R2 >= 0.0) r.R = std::sqrt(r.R2);
    // (R^2/p)/((1 - R^2)/(n - p - 1)) from the sums themselves: 1 - R^2 rounds to 0 on a fit
    // whose residuals are below 1E-8 of the data's variation (NIST's Wampler1), where F is finite.
    r.F = ((s.sst - s.sse) / p) / (s.sse / (n - p - 1));
    const double df1 = p, df2 = n - p - 1;
    if (std::isfinite(r.F) && r.F >= 0.0) r.pF = betai(df2 / 2, df1 / 2, df2 / (df2 + df1 * r.F));
    r.coefficients = coefficientTable(d, s, n, r.df2);
    return r;
}

}  // namespace linmultiple
