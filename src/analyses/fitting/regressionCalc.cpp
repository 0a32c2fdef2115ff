#include "analyses/fitting/regressionCalc.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace regression {

namespace {

double sq(double v) {
    return v * v;
}

// True when x[1..n] holds one value only. Rounding in a mean can leave a tiny spread in a
// constant sample; this test cannot be fooled by it.
bool constant(const TarrayD& x, int n) {
    for (int i = 2; i <= n; ++i)
        if (x[i] != x[1]) return false;
    return true;
}

// The exponent that brings the largest |x[i]|, i = 1..n, below 1.
int exponentOf(const TarrayD& x, int n) {
    double big = 0.0;
    for (int i = 1; i <= n; ++i) big = std::max(big, std::fabs(x[i]));
    return scaleExponent(big);
}

// Mean of x[1..n] 2^-e (0 for n < 1) without the core's missing-value scan, for resampling
// loops: extended precision and one correction pass.
double scaledmean(const TarrayD& x, int n, int e) {
    if (n < 1) return 0.0;
    const PowerOfTwo scaled(e);
    long double s = 0.0L;
    for (int i = 1; i <= n; ++i) s += scaled(x[i]);
    const long double m = s / n;
    long double c = 0.0L;
    for (int i = 1; i <= n; ++i) c += scaled(x[i]) - m;
    return double(m + c / n);
}

// Second moments of x[1..n] 2^-ex, y[1..n] 2^-ey about mx, my (in those units), divided by
// n - 1.
void secondmoments(const TarrayD& x, const TarrayD& y, int n, int ex, int ey, double mx, double my,
                   double& sxx, double& syy, double& sxy) {
    const PowerOfTwo xs(ex), ys(ey);
    double a = 0.0, b = 0.0, c = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double dx = xs(x[i]) - mx, dy = ys(y[i]) - my;
        a += dx * dx;
        b += dy * dy;
        c += dx * dy;
    }
    sxx = a / (n - 1);
    syy = b / (n - 1);
    sxy = c / (n - 1);
}

// True when the covariance sxy that secondmoments formed is 0 in exact arithmetic as far as its
// rounding tells: within the rounding of its sums. Each deviation carries at most one unit in the
// last place of its column's largest magnitude (half of the value as written, half of the mean),
// which reaches the sum of products through the other column's deviations; the products and the
// sum add at most n + 1 units of sum |dx| |dy|. Twice that bound is the slack: resamples of data
// near an offset whose covariance is 0 in exact arithmetic come out a few units of the offset's
// rounding away from it, on either side, while time stamps near 1.7E9 a millisecond apart keep
// covariances of 1/12 ms^2 apart (a unit in the last place of 1.7E9 is 2.4E-4 ms).
bool zerocovariance(const TarrayD& x, const TarrayD& y, int n, int ex, int ey, double mx, double my,
                    double sxy) {
    const PowerOfTwo xs(ex), ys(ey);
    double bx = 0.0, by = 0.0, ax = 0.0, ay = 0.0, axy = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double u = xs(x[i]), v = ys(y[i]);
        const double dx = std::fabs(u - mx), dy = std::fabs(v - my);
        bx = std::max(bx, std::fabs(u));
        by = std::max(by, std::fabs(v));
        ax += dx;
        ay += dy;
        axy += dx * dy;
    }
    const TieRounding r = roundingOf((bx * ay + by * ax + (n + 1) * axy) / (n - 1), 2.0);
    return std::fabs(sxy) <= r.slack;
}

// The major-axis slope of given variances and covariance (sxy != 0).
double maslope(double sxx, double syy, double sxy) {
    return (syy - sxx + std::sqrt(sq(syy - sxx) + 4.0 * sxy * sxy)) / (2.0 * sxy);
}

// The variances of e = y - b x and f = b y + x (divisor n - 1) of x[1..n] 2^-e, y[1..n] 2^-e,
// about their means (about 0 through the origin). b is the major-axis slope.
void majorresiduals(const TarrayD& x, const TarrayD& y, int n, int e, double mx, double my,
                    double b, bool zeroIntercept, double& se, double& sf) {
    // The deviations about the means of x and y give those of e and f.
    double me = 0.0, mf = 0.0;
    auto ei = [&](int i) {
        return zeroIntercept ? std::ldexp(y[i], -e) - b * std::ldexp(x[i], -e)
                             : (std::ldexp(y[i], -e) - my) - b * (std::ldexp(x[i], -e) - mx);
    };
    auto fi = [&](int i) {
        return zeroIntercept ? b * std::ldexp(y[i], -e) + std::ldexp(x[i], -e)
                             : b * (std::ldexp(y[i], -e) - my) + (std::ldexp(x[i], -e) - mx);
    };
    if (!zeroIntercept) {
        for (int i = 1; i <= n; ++i) {
            me += ei(i);
            mf += fi(i);
        }
        me /= n;
        mf /= n;
    }
    se = sf = 0.0;
    for (int i = 1; i <= n; ++i) {
        se += sq(ei(i) - me);
        sf += sq(fi(i) - mf);
    }
    se /= n - 1;
    sf /= n - 1;
}

}  // namespace

// ---- Moments and correlation ----

PairMoments pairmoments(const TarrayD& x, const TarrayD& y, int n) {
    PairMoments m;
    m.n = n;
    if (n < 1) return m;
    m.c = centredSums(x, y, n);
    for (int i = 1; i <= n; ++i) {
        const double xs = std::ldexp(x[i], -m.c.x.e), ys = std::ldexp(y[i], -m.c.y.e);
        m.rxx += xs * xs;
        m.ryy += ys * ys;
        m.rxy += xs * ys;
    }
    m.meanx = m.c.meanX();
    m.meany = m.c.meanY();
    if (n >= 2) {
        m.sx = m.c.xVaries ? scaledOrNan(std::sqrt(m.c.sxx / (n - 1)), m.c.x.e) : 0.0;
        m.sy = m.c.yVaries ? scaledOrNan(std::sqrt(m.c.syy / (n - 1)), m.c.y.e) : 0.0;
        m.cov = m.c.covariance();
    }
    return m;
}

CorrelationTest correlationtest(const PairMoments& m) {
    CorrelationTest c;
    // cov/(sx sy) formed from the scaled sums: the same r for data near 1E-200 or 1E200.
    c.r = m.c.r();
    const double df = m.n - 2;
    c.t = c.r * std::sqrt(df / ((1.0 - c.r + 1e-15) * (1.0 + c.r + 1e-15)));
    c.p = df + c.t * c.t == 0.0 ? 1.0 : betai(df / 2.0, 0.5, df / (df + c.t * c.t));
    return c;
}

// ---- Straight lines ----

LineFit olsline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept) {
    LineFit f;
    static const TarrayD noWeights;  // linfit does not read the weights unweighted
    double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool err = false;
    linfit(x, y, n, noWeights, 0, a, b, siga, sigb, chi2, q, zeroIntercept, err);
    if (err) {
        f.error = regressionErrorText;
        return f;
    }
    f.slope = b;
    f.intercept = a;
    f.seSlope = sigb;
    f.seIntercept = siga;
    if (zeroIntercept) f.seIntercept = 0.0;
    if (f.seSlope == missing) f.seSlope = NAN;
    if (f.seIntercept == missing) f.seIntercept = NAN;
    return f;
}

// The line is formed in the scaled units x 2^-ex, y 2^-ey (a slope b' = b 2^(ex - ey)) and
// brought back to the data's units at the end.
LineFit rmaline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept) {
    LineFit f;
    const PairMoments m = pairmoments(x, y, n);
    if (m.sx == 0.0 || m.sy == 0.0) {
        f.error = m.sx == 0.0 ? "Zero standard deviation on X" : "Zero standard deviation on Y";
        return f;
    }
    const int ex = m.c.x.e, ey = m.c.y.e;
    const double mx = m.c.x.mean, my = m.c.y.mean;
    const double r = correlationtest(m).r;
    double b = zeroIntercept ? std::sqrt(m.ryy / m.rxx) : std::sqrt(m.c.syy / m.c.sxx);
    if (r < 0.0) b = -b;
    const double a = zeroIntercept ? 0.0 : my - b * mx;
    double seb;
    if (zeroIntercept) {
        const double r02 = sq(m.rxy) / (m.rxx * m.ryy);
        seb = std::fabs(b) * std::sqrt((1.0 - r02) / (n - 1));
    } else {
        seb = std::fabs(b) * std::sqrt((1.0 - r * r) / (n - 2));
    }
    double sea = 0.0;
    if (!zeroIntercept) {
        // The variance of y - b x, from the deviations about the means.
        auto ei = [&](int i) {
            return (std::ldexp(y[i], -ey) - my) - b * (std::ldexp(x[i], -ex) - mx);
        };
        double se = 0.0, em = 0.0;
        for (int i = 1; i <= n; ++i) em += ei(i);
        em /= n;
        for (int i = 1; i <= n; ++i) se += sq(ei(i) - em);
        se /= n - 1;
        sea = std::sqrt(se / n + sq(mx * seb));
    }
    f.slope = scaledOrNan(b, ey - ex);
    f.intercept = scaledOrNan(a, ey);
    f.seSlope = scaledOrNan(seb, ey - ex);
    f.seIntercept = scaledOrNan(sea, ey);
    return f;
}

// The major axis is not scale-free in each variable alone: x and y are divided by the same
// power of two, that of the larger magnitude, so that the slope is in the data's units.
LineFit maline(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept) {
    LineFit f;
    const PairMoments m = pairmoments(x, y, n);
    const int ex = m.c.x.e, ey = m.c.y.e, e = std::max(ex, ey);
    const int dx = 2 * (ex - e), dy = 2 * (ey - e), dxy = ex + ey - 2 * e;
    double sxx, syy, sxy;
    if (zeroIntercept) {
        sxx = std::ldexp(m.rxx, dx) / (n - 1);
        syy = std::ldexp(m.ryy, dy) / (n - 1);
        sxy = std::ldexp(m.rxy, dxy) / (n - 1);
    } else {
        sxx = std::ldexp(m.c.sxx, dx) / (n - 1);
        syy = std::ldexp(m.c.syy, dy) / (n - 1);
        sxy = std::ldexp(m.c.sxy, dxy) / (n - 1);
    }
    if (sxy == 0.0) {
        f.error = "Zero covariance - MA slope undefined";
        return f;
    }
    const double b = maslope(sxx, syy, sxy);
    const double mx = std::ldexp(m.c.x.mean, ex - e), my = std::ldexp(m.c.y.mean, ey - e);
    const double a = zeroIntercept ? 0.0 : my - b * mx;
    double se = 0.0, sf = 0.0;
    majorresiduals(x, y, n, e, mx, my, b, zeroIntercept, se, sf);
    const double df = zeroIntercept ? n - 1 : n - 2;
    const double seb = std::sqrt(sq(1.0 + b * b) / (df * (sf / se + se / sf - 1.0)));
    f.slope = b;
    f.intercept = scaledOrNan(a, e);
    f.seSlope = seb;
    f.seIntercept = zeroIntercept ? 0.0 : scaledOrNan(std::sqrt(se / n + sq(mx * seb)), e);
    return f;
}

bool olsreplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                  double& intercept) {
    if (constant(x, n)) return false;
    static const TarrayD noWeights;
    double siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool err = false;
    linfit(x, y, n, noWeights, 0, intercept, slope, siga, sigb, chi2, q, zeroIntercept, err);
    return !err && std::isfinite(slope) && std::isfinite(intercept);
}

bool rmareplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                  double& intercept) {
    const bool flatX = constant(x, n), flatY = constant(y, n);
    if (!zeroIntercept && (flatX || flatY)) return false;
    const int ex = exponentOf(x, n), ey = exponentOf(y, n);
    const double mx = zeroIntercept ? 0.0 : scaledmean(x, n, ex);
    const double my = zeroIntercept ? 0.0 : scaledmean(y, n, ey);
    double sxx, syy, sxy;
    secondmoments(x, y, n, ex, ey, mx, my, sxx, syy, sxy);
    if (sxx == 0.0 || syy == 0.0) return false;
    double b = std::sqrt(syy / sxx);
    // The sign of the covariance about the means; equal values have none, whatever the
    // rounding of their mean leaves.
    // A covariance within the rounding of its sums is 0 and gives the sign +.
    if (!flatX && !flatY && !zeroIntercept && zerocovariance(x, y, n, ex, ey, mx, my, sxy))
        sxy = 0.0;
    if (!flatX && !flatY && (zeroIntercept ? covariance(x, y, n) : sxy) < 0.0) b = -b;
    slope = scaledOrNan(b, ey - ex);
    intercept = scaledOrNan(my - b * mx, ey);
    return std::isfinite(slope) && std::isfinite(intercept);
}

bool mareplicate(const TarrayD& x, const TarrayD& y, int n, bool zeroIntercept, double& slope,
                 double& intercept) {
    if (!zeroIntercept && (constant(x, n) || constant(y, n))) return false;
    // One power of two for both variables (the major axis depends on their relative scale).
    const int e = std::max(exponentOf(x, n), exponentOf(y, n));
    const double mx = zeroIntercept ? 0.0 : scaledmean(x, n, e);
    const double my = zeroIntercept ? 0.0 : scaledmean(y, n, e);
    double sxx, syy, sxy;
    secondmoments(x, y, n, e, e, mx, my, sxx, syy, sxy);
    // A covariance within the rounding of its sums is 0: the major axis is not defined.
    if (sxx == 0.0 || syy == 0.0 || sxy == 0.0) return false;
    if (!zeroIntercept && zerocovariance(x, y, n, e, e, mx, my, sxy)) return false;
    slope = maslope(sxx, syy, sxy);
    intercept = scaledOrNan(my - slope * mx, e);
    return std::isfinite(slope) && std::isfinite(intercept);
}

// ---- Residual diagnostics ----

double durbinwatson(const TarrayD& e, int n) {
    // A ratio of sums of squares: formed on the residuals divided by a power of two, so that
    // residuals near 1E-160 or 1E160 keep their squares.
    const int s = exponentOf(e, n);
    double num = 0.0, den = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double ei = std::ldexp(e[i], -s);
        den += ei * ei;
        if (i >= 2) num += sq(ei - std::ldexp(e[i - 1], -s));
    }
    return den > 0.0 ? num / den : missing;
}

double GRADSOL(const TarrayD& A, int M, double C, int N) {
    const double x = A[0];
    int start, step, end;
    if (A[1] > A[M]) {
        start = M;
        step = -1;
        end = 1;
    } else {
        start = 1;
        step = 1;
        end = M;
    }
    // The first eigenvalue, from the smallest on, that is not below the statistic.
    int L = start;
    bool found = false;
    for (;; L += step) {
        if (A[L] >= x) {
            found = true;
            break;
        }
        if (L == end) break;
    }
    if (!found) {
        if (C >= 0.0) return 1.0;
        L = end + step;
    }
    if (L == start && C <= 0.0) return 0.0;
    if (step == 1) L -= 1;
    int H = M - L;
    const double y = C == 0.0 ? double(H - L) : C * (A[1] - A[M]);
    int D, J1, J2, J3, J4;
    if (y >= 0.0) {
        D = 2;
        H = L;
        step = -step;
        J1 = 0;
        J2 = 2;
        J3 = 3;
        J4 = 1;
    } else {
        D = -2;
        L += 1;
        J1 = M - 2;
        J2 = M - 1;
        J3 = M + 1;
        J4 = M;
    }
    const double PIN = pi / (2.0 * N);
    double SUM = (step + 1) / 2;
    double SGN = double(step) / N;
    for (int L1 = H - 2 * (H / 2); L1 >= 0; --L1) {
        for (int L2 = J2; D > 0 ? L2 <= L : L2 >= L; L2 += D) {
            const double U = (A[J4] + A[L2]) / 2.0;
            const double V = (A[J4] - A[L2]) / 2.0;
            double SUM1 = 0.0;
            for (int I = 1; I <= 2 * N - 1; I += 2) {
                const double Y = U - V * std::cos(I * PIN);
                const double NUM = Y - x;
                double PROD = std::exp(-C / NUM);
                for (int K = 1; K <= J1; ++K) PROD *= NUM / (Y - A[K]);
                for (int K = J3; K <= M; ++K) PROD *= NUM / (Y - A[K]);
                SUM1 += std::sqrt(std::fabs(PROD));
            }
            SGN = -SGN;
            SUM += SGN * SUM1;
            J1 += D;
            J3 += D;
            J4 += D;
        }
        if (D == 2)
            J3 -= 1;
        else
            J1 += 1;
        J2 = 0;
        L = 0;
    }
    return SUM;
}

double imhofprob(const TarrayD& A, int M) {
    // P(Q < 0) = 1/2 - (1/pi) Int_0^inf sin(theta(u))/(u rho(u)) du with
    // theta(u) = 1/2 sum atan(l_j u), rho(u) = prod (1 + l_j^2 u^2)^(1/4), l_j = A[j] - A[0].
    // With u = e^v the integrand sin(theta)/rho is analytic in the strip |Im v| < pi/2 and
    // falls off exponentially at both ends, so the trapezoidal rule with step h is accurate to
    // about exp(-pi^2/h).
    const double x = A[0];
    double sumabs = 0.0, smallest = 0.0;
    int below = 0, above = 0;
    for (int j = 1; j <= M; ++j) {
        const double l = std::fabs(A[j] - x);
        if (l == 0.0) continue;
        (A[j] < x ? below : above)++;
        sumabs += l;
        if (smallest == 0.0 || l < smallest) smallest = l;
    }
    if (below == 0) return 0.0;
    if (above == 0) return 1.0;
    constexpr double h = 0.1;
    // Start where theta < e^-40 and stop where rho > e^45, past the smallest scale.
    const double vstart = -std::log(sumabs) - 40.0;
    const double vsmall = -std::log(smallest);
    double integral = 0.0;
    for (int step = 0; step < 20000; ++step) {
        const double v = vstart + step * h;
        const double u = std::exp(v);
        double theta = 0.0, logrho = 0.0;
        for (int j = 1; j <= M; ++j) {
            const double lu = (A[j] - x) * u;
            theta += std::atan(lu);
            logrho += std::log1p(lu * lu);
        }
        theta *= 0.5;
        logrho *= 0.25;
        integral += std::sin(theta) * std::exp(-logrho);
        if (v > vsmall && logrho > 45.0) break;
    }
    return std::clamp(0.5 - h * integral / pi, 0.0, 1.0);
}

double durbinwatsonprob(const TarrayDD& design, int n, int k, double d) {
    if (d == missing || n - k < 1) return missing;
    // G = (X'X)^-1.
    TarrayDD G = newMatrix(k, k), none;
    for (int l = 1; l <= k; ++l)
        for (int m = 1; m <= k; ++m) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += design[i][l] * design[i][m];
            G[l][m] = s;
        }
    int err = 0;
    gaussj(G, k, none, 0, err, true);
    if (err != 0) return missing;
    // With B = X G and C = A X (A tridiagonal), H = B X', H A = B C', A H = C B' and
    // H A H = B (X' C) B', so M A M = A - B C' - C B' + B K B' costs n^2 k^2, not n^3.
    TarrayDD B = newMatrix(n, k), Cm = newMatrix(n, k), K = newMatrix(k, k);
    auto adiag = [n](int i) { return (i == 1 || i == n) ? 1.0 : 2.0; };
    for (int i = 1; i <= n; ++i)
        for (int l = 1; l <= k; ++l) {
            double s = 0.0;
            for (int m = 1; m <= k; ++m) s += design[i][m] * G[m][l];
            B[i][l] = s;
            double c = adiag(i) * design[i][l];
            if (i > 1) c -= design[i - 1][l];
            if (i < n) c -= design[i + 1][l];
            Cm[i][l] = c;
        }
    for (int l = 1; l <= k; ++l)
        for (int m = 1; m <= k; ++m) {
            double s = 0.0;
            for (int i = 1; i <= n; ++i) s += design[i][l] * Cm[i][m];
            K[l][m] = s;
        }
    TarrayDD BK = newMatrix(n, k);
    for (int i = 1; i <= n; ++i)
        for (int m = 1; m <= k; ++m) {
            double s = 0.0;
            for (int l = 1; l <= k; ++l) s += B[i][l] * K[l][m];
            BK[i][m] = s;
        }
    TarrayDD mam = newMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) {
            double s = i == j ? adiag(i) : (i - j == 1 ? -1.0 : 0.0);
            for (int l = 1; l <= k; ++l)
                s += -B[i][l] * Cm[j][l] - Cm[i][l] * B[j][l] + BK[i][l] * B[j][l];
            mam[i][j] = s;
            mam[j][i] = s;
        }
    TarrayD lambda;
    TarrayDD v = newMatrix(n, n);
    symeigen(mam, n, lambda, v);
    eigsrt(lambda, v, n);
    lambda[0] = d;
    return imhofprob(lambda, n - k);
}

double durbinwatsonprob(const TarrayD& x, int n, double d) {
    // The projector depends only on the columns' span: (1, x) and (1, x - mean x) scaled give
    // the same one, and the latter's normal equations stay well conditioned at an offset.
    TarrayDD design = newMatrix(n, 2);
    const ScaledColumn c = scaledColumn(x, n);
    TarrayD dev = newVector(n);
    for (int i = 1; i <= n; ++i) dev[i] = std::ldexp(x[i], -c.e) - c.mean;
    const int s = exponentOf(dev, n);
    for (int i = 1; i <= n; ++i) {
        design[i][1] = 1.0;
        design[i][2] = std::ldexp(dev[i], -s);
    }
    return durbinwatsonprob(design, n, 2, d);
}

BreuschPagan breuschpagan(const TarrayD& x, const TarrayD& e, int n) {
    BreuschPagan bp;
    // The squared residuals of the residuals divided by a power of two: r does not depend on
    // their scale, and residuals near 1E-160 or 1E160 keep their squares.
    const int s = exponentOf(e, n);
    TarrayD u = newVector(n);
    for (int i = 1; i <= n; ++i) u[i] = sq(std::ldexp(e[i], -s));
    const CentredSums c = centredSums(x, u, n);
    if (!c.yVaries) return bp;
    const double r = c.r();
    bp.statistic = n * r * r;
    bp.p = GAMMQ(0.5, bp.statistic / 2.0);
    return bp;
}

}  // namespace regression
