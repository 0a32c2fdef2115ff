#include "core/distributions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/messages.h"
#include "core/specfun.h"

// ---- Normal distribution ----

double normprob(double x) {
    const double t = 1.0 / (1.0 + 0.2316419 * std::fabs(x));
    const double phi = std::exp(-x * x / 2.0) / std::sqrt(6.283185308);
    const double g =
        1.0 - phi * t *
                  (0.31938153 +
                   t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    return x >= 0.0 ? g : 1.0 - g;
}

// Hill, I.D. (1973) Algorithm AS 66: The normal integral. Applied Statistics 22, 424-427.
double alnorm(double x, bool upper) {
    bool up = upper;
    double z = x;
    if (z < 0.0) {
        up = !up;
        z = -z;
    }
    double tail;
    if (!(z <= 7.0 || (up && z <= 18.66))) {
        tail = 0.0;
    } else {
        const double y = 0.5 * z * z;
        if (z <= 1.28) {
            tail = 0.5 - z * (0.398942280444 -
                              0.39990348504 * y /
                                  (y + 5.75885480458 -
                                   29.8213557807 /
                                       (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        } else {
            tail = 0.398942280385 * std::exp(-y) /
                   (z - 3.8052e-8 +
                    1.00000615302 /
                        (z + 3.98064794e-4 +
                         1.98615381364 /
                             (z - 0.151679116635 +
                              5.29330324926 /
                                  (z + 4.8385912808 -
                                   15.1508972451 / (z + 0.742380924027 +
                                                    30.789933034 / (z + 3.99019417011))))));
        }
    }
    return up ? tail : 1.0 - tail;
}

namespace {

// Abramowitz and Stegun 26.2.23 for the lower-tail quantile.
double normquantApprox(double u) {
    const double q = u <= 0.5 ? u : 1.0 - u;
    const double t = std::sqrt(std::log(1.0 / (q * q)));
    const double w = t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                             (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
    return u > 0.5 ? w : -w;
}

}  // namespace

double normquant(double p) {
    if (p <= 0.0) return -1e40;
    if (p >= 1.0) return 1e40;
    const double z0 = normquantApprox(p);
    const double p1 = 2.0 * p - normprob(z0);
    // The refinement can step outside (0, 1) only when p is at the edge of the double range.
    if (p1 <= 0.0 || p1 >= 1.0) return z0;
    return normquantApprox(p1);
}

// Beasley, J.D. and Springer, S.G. (1977) Algorithm AS 111: The percentage points of the normal
// distribution. Applied Statistics 26, 118-121.
double ppnd(double p) {
    const double q = p - 0.5;
    if (std::fabs(q) <= 0.42) {
        const double r = q * q;
        return q *
               (((-25.44106049637 * r + 41.39119773534) * r - 18.61500062529) * r + 2.50662823884) /
               ((((3.13082909833 * r - 21.06224101826) * r + 23.08336743743) * r - 8.4735109309) *
                    r +
                1.0);
    }
    double r = q <= 0.0 ? p : 1.0 - p;
    if (!(r > 0.0)) return 0.0;
    r = std::sqrt(-std::log(r));
    double z = (((2.32121276858 * r + 4.85014127135) * r - 2.29796479134) * r - 2.78718931138) /
               ((1.63706781897 * r + 3.54388924762) * r + 1.0);
    if (q < 0.0) z = -z;
    return z;
}

// Odeh, R.E. and Evans, J.O. (1974) Algorithm AS 70: Percentage points of the normal
// distribution. Applied Statistics 23, 96-97.
void gauinv(double p, double& z) {
    if (p < 0.0 || p >= 1.0 || std::isnan(p)) return;
    if (p == 0.0) {
        z = -double(std::numeric_limits<int>::max());
        return;
    }
    if (p == 0.5) {
        z = 0.0;
        return;
    }
    const double y = std::sqrt(-2.0 * std::log(std::min(p, 1.0 - p)));
    double v =
        y +
        ((((-0.0000453642210148 * y - 0.0204231210245) * y - 0.342242088547) * y - 1.0) * y -
         0.322232431088) /
            ((((0.0038560700634 * y + 0.10353775285) * y + 0.531103462366) * y + 0.588581570495) *
                 y +
             0.099348462606);
    if (p < 0.5) v = -v;
    z = v;
}

double GETZ(double p) {
    constexpr double sqrt2 = 1.414213562;
    constexpr double tol = 0.00001;
    const bool upperHalf = p >= 0.5;
    // erf(z/sqrt2) = 2p - 1 rises with z; erfc(z/sqrt2) = 2p falls with z.
    const double target = upperHalf ? 2.0 * p - 1.0 : 2.0 * p;
    double lo = -0.1, hi = 10.0;
    for (int iter = 1; iter <= 100; ++iter) {
        const double mid = 0.5 * (lo + hi);
        const double e = erfcc(mid / sqrt2);
        const double f = upperHalf ? 1.0 - e : e;
        if (std::fabs(f - target) < tol) return upperHalf ? mid : -mid;
        const bool belowRoot = upperHalf ? f < target : f > target;
        if (belowRoot)
            lo = mid;
        else
            hi = mid;
    }
    showError("Error in GETZ: Iter > ItMax");
    return 0.0;
}

double filliben(int i, int n) {
    const double m = std::pow(0.5, 1.0 / n);
    if (i == 1) return 1.0 - m;
    if (i == n) return m;
    return (i - 0.3175) / (n + 0.365);
}

// ---- Student's t and chi-square ----

namespace {

// The 16-point Gauss-Legendre rule on [-1, 1]: the positive nodes and their weights.
constexpr double glNode[8] = {0.0950125098376374401853, 0.28160355077925891323,
                              0.458016777657227386342,  0.617876244402643748447,
                              0.755404408355003033895,  0.86563120238783174388,
                              0.944575023073232576078,  0.989400934991649932596};
constexpr double glWeight[8] = {0.189450610455068496285,  0.182603415044923588867,
                                0.169156519395002538189,  0.149595988816576732082,
                                0.124628971255533872052,  0.0951585116824927848099,
                                0.0622535239386478928628, 0.0271524594117540948518};

// The integral of f over [lo, hi] by the 16-point rule.
template <class F>
double gaussLegendre16(F&& f, double lo, double hi) {
    const double c = 0.5 * (lo + hi), h = 0.5 * (hi - lo);
    double sum = 0.0;
    for (int k = 0; k < 8; ++k) sum += glWeight[k] * (f(c - h * glNode[k]) + f(c + h * glNode[k]));
    return sum * h;
}

// ln(Gamma(a + 1/2) / Gamma(a)) for a >= 1/2, to rounding: the difference of the log gammas
// for small a, else its asymptotic series (the Bernoulli terms of the two Stirling series;
// the first left out is below 1e-16 relative from a = 10 on).
double lnGammaHalfRatio(double a) {
    if (a < 10.0) return std::lgamma(a + 0.5) - std::lgamma(a);
    const double r = 1.0 / a, r2 = r * r;
    const double series =
        r * (-1.0 / 8.0 +
             r2 * (1.0 / 192.0 +
                   r2 * (-1.0 / 640.0 +
                         r2 * (17.0 / 14336.0 + r2 * (-31.0 / 18432.0 + r2 * 691.0 / 180224.0)))));
    return 0.5 * std::log(a) + series;
}

// The continued fraction of the regularised incomplete beta function, evaluated by the
// modified Lentz method (Press et al., Numerical Recipes, 3rd ed., 6.4) to the double
// precision; converges fast for x < (a + 1)/(a + b + 2).
double betaFraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    constexpr int maxSteps = 100000;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double c = 1.0, d = 1.0 - qab * x / qap;
    if (std::fabs(d) < tiny) d = tiny;
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= maxSteps; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < tiny) d = tiny;
        c = 1.0 + aa / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1.0 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1.0) <= machineEpsilon) break;
    }
    return h;
}

// Student's t with df degrees of freedom: ln of the two-tailed probability P(|T| > s), s >= 0,
// and the density at s, both to nearly the double precision. P(|T| > s) = I_x(df/2, 1/2) with
// x = df/(df + s^2); its prefactor x^(df/2) (1 - x)^(1/2) / B(df/2, 1/2) is formed in logs from
// u = s^2/df, so that neither a large s nor a large df loses digits.
struct StudentTail {
    double a;     // df/2
    double lnB;   // ln B(df/2, 1/2)
    double lnDf;  // ln df

    explicit StudentTail(double df)
        : a(0.5 * df), lnB(0.5 * std::log(pi) - lnGammaHalfRatio(0.5 * df)), lnDf(std::log(df)) {}

    // ln x and ln(1 - x) for x = 1/(1 + u), u = s^2/df.
    void logs(double s, double& lnx, double& ln1mx) const {
        const double lnu = 2.0 * std::log(s) - lnDf;
        if (lnu > 0.0) {
            const double iu = std::exp(-lnu);  // 1/u
            ln1mx = -std::log1p(iu);
            lnx = -lnu + ln1mx;
        } else {
            const double u = std::exp(lnu);
            lnx = -std::log1p(u);
            ln1mx = lnu + lnx;
        }
    }

    // ln P(T > s) / f(s) for s >= 0 and many degrees of freedom, by integrating the density
    // beyond s relative to its value at s, panel by panel (each about one e-fold wide) until
    // the rest is below the rounding: where the continued fraction of the incomplete beta
    // function is ill-conditioned (x near 1 for a large a), this keeps the full precision.
    double lnUpperOverDensity(double s) const {
        const double nu = 2.0 * a, c = a + 0.5, denom = nu + s * s;
        auto ratio = [&](double w) { return std::exp(-c * std::log1p((2.0 * s + w) * w / denom)); };
        double integral = 0.0, w = 0.0;
        for (int panel = 0; panel < 10000; ++panel) {
            // The local decay rate of ln f at s + w.
            const double at = s + w;
            const double rate = 2.0 * c * at / (nu + at * at);
            const double width = std::min(1.0, 1.0 / std::max(rate, 1e-300));
            const double part = gaussLegendre16(ratio, w, w + width);
            integral += part;
            w += width;
            if (part <= 1e-18 * integral) break;
        }
        return std::log(integral);
    }

    // ln P(|T| > s).
    double lnTwoTailed(double s) const {
        if (!(s > 0.0)) return 0.0;
        if (a >= 500.0) return std::log(2.0) + std::log(density(s)) + lnUpperOverDensity(s);
        double lnx, ln1mx;
        logs(s, lnx, ln1mx);
        const double x = std::exp(lnx);
        const double lnFront = a * lnx + 0.5 * ln1mx - lnB;
        const double b = 0.5;
        if (x < (a + 1.0) / (a + b + 2.0)) return lnFront + std::log(betaFraction(a, b, x) / a);
        // 1 - I_(1-x)(1/2, a): the two-tailed probability is not small here.
        const double oneMinusX = std::exp(ln1mx);
        return std::log1p(-std::exp(lnFront) * betaFraction(b, a, oneMinusX) / b);
    }

    // ln P(|T| < s), s > 0: near 0 it is small and keeps its digits this way.
    double lnCentral(double s) const {
        if (a >= 500.0) {
            double integral = 0.0;
            const int panels = int(std::ceil(s));
            for (int k = 0; k < panels; ++k)
                integral += gaussLegendre16([this](double w) { return density(w); }, s * k / panels,
                                            s * (k + 1) / panels);
            return std::log(2.0 * integral);
        }
        double lnx, ln1mx;
        logs(s, lnx, ln1mx);
        const double lnFront = a * lnx + 0.5 * ln1mx - lnB;
        const double b = 0.5, y = std::exp(ln1mx);
        if (y < (b + 1.0) / (a + b + 2.0)) return lnFront + std::log(betaFraction(b, a, y) / b);
        return std::log1p(-std::exp(lnFront) * betaFraction(a, b, std::exp(lnx)) / a);
    }

    // The density f(s) = exp(-lnB - ln(df)/2 - (df + 1)/2 ln(1 + s^2/df)).
    double density(double s) const {
        double lnx, ln1mx;
        logs(std::max(std::fabs(s), 1e-300), lnx, ln1mx);
        return std::exp(-lnB - 0.5 * lnDf + (a + 0.5) * lnx);
    }
};

// The s >= 0 with P(T > s) = q, 0 < q < 1/2, by safeguarded Newton steps from the start s0:
// on ln P(|T| > s) = ln 2q for q <= 1/4, in ln s where s > 1 (the tail falls as a power of s
// there, so a step lands almost on the root); on ln P(|T| < s) = ln(1 - 2q) (exact for q >= 1/4)
// nearer the centre, where that probability is small. A step that leaves the bracket known so
// far bisects it.
double studentUpperQuantile(double q, int df, double s0) {
    const StudentTail tail(df);
    const bool central = q > 0.25;
    const double target = central ? std::log(1.0 - 2.0 * q) : std::log(2.0 * q);
    double lo = 0.0, hi = HUGE_VAL;  // the root lies in (lo, hi)
    double s = s0 > 0.0 && std::isfinite(s0) ? s0 : 1.0;
    for (int iter = 0; iter < 200; ++iter) {
        // g decreases through the root in s: ln P(|T| > s) falls, ln P(|T| < s) rises.
        const double lnP = central ? tail.lnCentral(s) : tail.lnTwoTailed(s);
        const double g = central ? target - lnP : lnP - target;
        if (g == 0.0) return s;
        if (g > 0.0)
            lo = s;
        else
            hi = s;
        // |d ln P / ds| = 2 f(s) / P.
        const double slope = 2.0 * tail.density(s) / std::exp(lnP);
        double next;
        if (s > 1.0 && !central)
            next = s * std::exp(g / (slope * s));
        else
            next = s + g / slope;
        if (!(next > lo && next < hi)) next = std::isfinite(hi) ? 0.5 * (lo + hi) : 2.0 * lo + 1.0;
        if (std::fabs(next - s) <= 4.0 * machineEpsilon * s) return next;
        s = next;
    }
    return s;
}

// Cornish-Fisher expansion of the t quantile about the normal quantile z (a start value).
double cornishFisher(double z, int df) {
    const double z2 = z * z, z3 = z2 * z, z5 = z3 * z2, z7 = z5 * z2, z9 = z7 * z2;
    const double d = df, d2 = d * d;
    return z + (z3 + z) * 0.25 / d + (5.0 * z5 + 16.0 * z3 + 3.0 * z) / 96.0 / d2 +
           (3.0 * z7 + 19.0 * z5 + 17.0 * z3 - 15.0 * z) / 384.0 / (d2 * d) +
           (79.0 * z9 + 776.0 * z7 + 1482.0 * z5 - 1920.0 * z3 - 945.0 * z) / 92160.0 / (d2 * d2);
}

}  // namespace

// The smaller tail q = min(p, 1 - p) is solved for (1 - p is exact for p >= 1/2), and the
// sign set by the side of 1/2.
void tinv(double p, int df, double& t) {
    if (!(p > 0.0 && p < 1.0)) return;
    if (df <= 0) df = 2;
    const bool upper = p > 0.5;
    const double q = upper ? 1.0 - p : p;
    double s;
    if (q == 0.5) {
        s = 0.0;
    } else if (df == 1) {
        s = std::cos(pi * q) / std::sin(pi * q);
    } else if (df == 2) {
        s = (1.0 - 2.0 * q) / std::sqrt(2.0 * q * (1.0 - q));
    } else {
        double z = 0.0;
        gauinv(q, z);
        s = studentUpperQuantile(q, df, -cornishFisher(z, df));
    }
    t = upper ? s : -s;
}

double GETCHI2(double df, double p, int& error) {
    // Not a number has no root either; stop at once rather than let 100 incomplete gamma calls
    // each report their own non-convergence.
    if (std::isnan(df) || std::isnan(p)) {
        showError("Error in GETCHI2: Iter > ItMax");
        error = 1;
        return 0.0;
    }
    if (df > 30.0) {
        const double h = 2.0 / (9.0 * df);
        const double z = GETZ(p);
        const double v = 1.0 - h - z * std::sqrt(h);
        return df * v * v * v;
    }
    const double tol = p > 0.5 ? 0.001 * (1.0 - p) : 0.001 * p;
    double lo = 0.0, hi = 1000.0;
    for (int iter = 1; iter <= 100; ++iter) {
        const double m = 0.5 * (lo + hi);
        const double u = 1.0 - gammp(df / 2.0, m / 2.0);
        if (std::fabs(u - p) <= tol) return m;
        if (p < u)
            lo = m;
        else
            hi = m;
    }
    showError("Error in GETCHI2: Iter > ItMax");
    error = 1;
    return 0.0;
}

// ---- Incomplete beta family and inverse F ----
//
// After the double-precision routines of the Cephes Mathematical Library (S.L. Moshier):
// incbet, incbi, ndtri and fdtri, with ln Gamma from gammln and no error reporting.

namespace {

constexpr double machep = 1.11022302462515654042e-16;  // 2^-53
constexpr double maxlog = 709.78271289338399685;
constexpr double minlog = -708.3964185322641062;
constexpr double maxgam = 171.624376956302725;
constexpr double big = 4.503599627370496e15;  // 2^52
constexpr double biginv = 2.22044604925031308085e-16;

// Gamma(a + b) / (Gamma(a) Gamma(b)) through gammln, as the ratio of exponentials.
double gammaRatio(double a, double b) {
    return std::exp(gammln(a + b)) / (std::exp(gammln(a)) * std::exp(gammln(b)));
}

}  // namespace

double polevl(double x, const double* coef, int n) {
    double ans = coef[0];
    for (int i = 1; i <= n; ++i) ans = ans * x + coef[i];
    return ans;
}

double p1evl(double x, const double* coef, int n) {
    double ans = x + coef[0];
    for (int i = 1; i < n; ++i) ans = ans * x + coef[i];
    return ans;
}

double incbet(double a, double b, double x) {
    if (a <= 0.0 || b <= 0.0) return 0.0;
    if (x <= 0.0 || x >= 1.0) return x == 1.0 ? 1.0 : 0.0;
    if (!(x == x)) return 0.0;  // NaN lies outside the domain too
    if (b * x <= 1.0 && x <= 0.95) return pseries(a, b, x);

    bool swapped = false;
    double xc = 1.0 - x;
    if (x > a / (a + b)) {
        swapped = true;
        std::swap(a, b);
        xc = x;
        x = 1.0 - x;
    }
    double t;
    if (swapped && b * x <= 1.0 && x <= 0.95) {
        t = pseries(a, b, x);
    } else {
        const double w =
            x * (a + b - 2.0) - (a - 1.0) < 0.0 ? incbcf(a, b, x) : incbd(a, b, x) / xc;
        double y = a * std::log(x);
        t = b * std::log(xc);
        if (a + b < maxgam && std::fabs(y) < maxlog && std::fabs(t) < maxlog) {
            t = std::pow(xc, b) * std::pow(x, a) / a * w * gammaRatio(a, b);
        } else {
            y += t + gammln(a + b) - gammln(a) - gammln(b) + std::log(w / a);
            t = y < minlog ? 0.0 : std::exp(y);
        }
    }
    if (swapped) return t <= machep ? 1.0 - machep : 1.0 - t;
    return t;
}

namespace {

// The renormalised continued fraction shared by incbcf and incbd: k[0..7] are k1..k8, the
// step of each k is dk, and the two partial numerators are -z k1 k2/(k3 k4), z k5 k6/(k7 k8).
double incbetFraction(double z, double k1, double k2, double k3, double k4, double k5, double k6,
                      double k7, double k8, double dk2, double dk6) {
    double pkm2 = 0.0, qkm2 = 1.0, pkm1 = 1.0, qkm1 = 1.0;
    double ans = 1.0, r = 1.0;
    const double thresh = 3.0 * machep;
    for (int n = 0; n <= 300; ++n) {
        double xk = -(z * k1 * k2) / (k3 * k4);
        double pk = pkm1 + pkm2 * xk;
        double qk = qkm1 + qkm2 * xk;
        pkm2 = pkm1;
        pkm1 = pk;
        qkm2 = qkm1;
        qkm1 = qk;
        xk = (z * k5 * k6) / (k7 * k8);
        pk = pkm1 + pkm2 * xk;
        qk = qkm1 + qkm2 * xk;
        pkm2 = pkm1;
        pkm1 = pk;
        qkm2 = qkm1;
        qkm1 = qk;
        if (qk != 0.0) r = pk / qk;
        double t;
        if (r != 0.0) {
            t = std::fabs((ans - r) / r);
            ans = r;
        } else {
            t = 1.0;
        }
        if (t < thresh) break;
        k1 += 1.0;
        k2 += dk2;
        k3 += 2.0;
        k4 += 2.0;
        k5 += 1.0;
        k6 += dk6;
        k7 += 2.0;
        k8 += 2.0;
        if (std::fabs(qk) + std::fabs(pk) > big) {
            pkm2 *= biginv;
            pkm1 *= biginv;
            qkm2 *= biginv;
            qkm1 *= biginv;
        }
        if (std::fabs(qk) < biginv || std::fabs(pk) < biginv) {
            pkm2 *= big;
            pkm1 *= big;
            qkm2 *= big;
            qkm1 *= big;
        }
    }
    return ans;
}

}  // namespace

double incbcf(double a, double b, double x) {
    return incbetFraction(x, a, a + b, a, a + 1.0, 1.0, b - 1.0, a + 1.0, a + 2.0, 1.0, -1.0);
}

double incbd(double a, double b, double x) {
    const double z = x / (1.0 - x);
    return incbetFraction(z, a, b - 1.0, a, a + 1.0, 1.0, a + b, a + 1.0, a + 2.0, -1.0, 1.0);
}

double pseries(double a, double b, double x) {
    const double ai = 1.0 / a;
    double u = (1.0 - b) * x;
    double v = u / (a + 1.0);
    const double t1 = v;
    double t = u;
    double n = 2.0;
    double s = 0.0;
    const double z = machep * ai;
    // For b x <= 1 and x <= 0.95 the terms shrink at least like 0.95^n; the limit only guards
    // against arguments outside that range.
    for (int iter = 0; std::fabs(v) > z && iter < 100000; ++iter) {
        u = (n - b) * x / n;
        t *= u;
        v = t / (a + n);
        s += v;
        n += 1.0;
    }
    s += t1;
    s += ai;
    u = a * std::log(x);
    if (a + b < maxgam && std::fabs(u) < maxlog) return s * std::pow(x, a) * gammaRatio(a, b);
    t = gammln(a + b) - gammln(a) - gammln(b) + u + std::log(s);
    return t < minlog ? 0.0 : std::exp(t);
}

double ndtri(double y) {
    static const double s2pi = 2.50662827463100050242;
    static const double P0[5] = {-59.96335010141079, 98.00107541859997, -56.67628574690703,
                                 13.931260938727968, -1.2391658386738125};
    static const double Q0[8] = {1.9544885833814176,  4.676279128988815,  86.36024213908905,
                                 -225.46268785411937, 200.26021238006066, -82.03722561683334,
                                 15.90562251262117,   -1.1833162112133};
    static const double P1[9] = {4.0554489230596245,  31.525109459989388,   57.16281922464213,
                                 44.08050738932008,   14.684956192885803,   2.1866330685079025,
                                 -0.1402560791713545, -0.03504246268278482, -0.0008574567851546854};
    static const double Q1[8] = {15.779988325646675,   45.39076351288792,     41.3172038254672,
                                 15.04253856929075,    2.504649462083094,     -0.14218292285478779,
                                 -0.03808064076915783, -0.0009332594808954574};
    static const double P2[9] = {
        3.2377489177694603,     6.915228890689842,      3.9388102529247444,
        1.3330346081580755,     0.20148538954917908,    0.012371663481782003,
        0.00030158155350823543, 2.6580697468673755e-06, 6.239745391849833e-09};
    static const double Q2[8] = {6.02427039364742,       3.6798356385616087,
                                 1.3770209948908132,     0.21623699359449663,
                                 0.013420400608854318,   0.00032801446468212774,
                                 2.8924786474538068e-06, 6.790194080099813e-09};
    constexpr double expm2 = 0.1353352832366126919;  // exp(-2)

    if (y <= 0.0) return -1e40;
    if (y >= 1.0) return 1e40;
    bool flip = true;
    if (y > 1.0 - expm2) {
        y = 1.0 - y;
        flip = false;
    }
    if (y > expm2) {
        y -= 0.5;
        const double y2 = y * y;
        return (y + y * (y2 * polevl(y2, P0, 4) / p1evl(y2, Q0, 8))) * s2pi;
    }
    double x = std::sqrt(-2.0 * std::log(y));
    const double x0 = x - std::log(x) / x;
    const double z = 1.0 / x;
    const double x1 =
        x < 8.0 ? z * polevl(z, P1, 8) / p1evl(z, Q1, 8) : z * polevl(z, P2, 8) / p1evl(z, Q2, 8);
    x = x0 - x1;
    return flip ? -x : x;
}

namespace {

// The state of the inverse incomplete beta search: the working problem (a, b, y0), possibly
// reversed to (b, a, 1 - y), the current point and the bracketing interval [x0, x1] with the
// function values yl, yh at its ends.
struct IncbiSearch {
    enum class Stage { Halve, Newton, Done };

    double aa, bb, yy0;
    double a = 0, b = 0, y0 = 0, x = 0, y = 0;
    double x0 = 0.0, yl = 0.0, x1 = 1.0, yh = 1.0;
    double dithresh = 1e-6;
    bool reversed = false;

    void setProblem(bool reverse) {
        reversed = reverse;
        a = reversed ? bb : aa;
        b = reversed ? aa : bb;
        y0 = reversed ? 1.0 - yy0 : yy0;
    }

    // Interval halving, at most 100 steps; a lower bound beyond 0.75 reverses the problem and
    // asks for a fresh halving run.
    Stage halve() {
        int dir = 0;
        double di = 0.5;
        for (int i = 0; i < 100; ++i) {
            if (i != 0) {
                x = x0 + di * (x1 - x0);
                if (x == 1.0) x = 1.0 - machep;
                if (x == 0.0) {
                    di = 0.5;
                    x = x0 + di * (x1 - x0);
                    if (x == 0.0) return Stage::Done;
                }
                y = incbet(a, b, x);
                if (std::fabs((x1 - x0) / (x1 + x0)) < dithresh) return Stage::Newton;
                // Relative to the smaller tail: near y0 = 1 a test relative to y0 would accept
                // any point where I_x has reached 1 and stop far from the root.
                if (std::fabs(y - y0) / std::min(y0, 1.0 - y0) < dithresh) return Stage::Newton;
            }
            if (y < y0) {
                x0 = x;
                yl = y;
                if (dir < 0) {
                    dir = 0;
                    di = 0.5;
                } else if (dir > 3) {
                    di = 1.0 - (1.0 - di) * (1.0 - di);
                } else if (dir > 1) {
                    di = 0.5 * di + 0.5;
                } else {
                    di = (y0 - y) / (yh - yl);
                }
                dir += 1;
                if (x0 > 0.75) {
                    setProblem(!reversed);
                    x = 1.0 - x;
                    y = incbet(a, b, x);
                    x0 = 0.0;
                    yl = 0.0;
                    x1 = 1.0;
                    yh = 1.0;
                    return Stage::Halve;
                }
            } else {
                x1 = x;
                if (reversed && x1 < machep) {
                    x = 0.0;
                    return Stage::Done;
                }
                yh = y;
                if (dir > 0) {
                    dir = 0;
                    di = 0.5;
                } else if (dir < -3) {
                    di = di * di;
                } else if (dir < -1) {
                    di = 0.5 * di;
                } else {
                    di = (y - y0) / (yh - yl);
                }
                dir -= 1;
            }
        }
        if (x0 >= 1.0) {
            x = 1.0 - machep;
            return Stage::Done;
        }
        if (x <= 0.0) {
            x = 0.0;
            return Stage::Done;
        }
        return Stage::Newton;
    }

    // Up to 8 Newton steps kept inside the bracket; without convergence halving resumes with
    // a tight threshold.
    Stage newton() {
        const double lgm = gammln(a + b) - gammln(a) - gammln(b);
        for (int i = 0; i < 8; ++i) {
            if (i != 0) y = incbet(a, b, x);
            if (y < yl) {
                x = x0;
                y = yl;
            } else if (y > yh) {
                x = x1;
                y = yh;
            } else if (y < y0) {
                x0 = x;
                yl = y;
            } else {
                x1 = x;
                yh = y;
            }
            if (x == 1.0 || x == 0.0) break;
            double d = (a - 1.0) * std::log(x) + (b - 1.0) * std::log(1.0 - x) + lgm;
            if (d < minlog) return Stage::Done;
            if (d > maxlog) break;
            d = (y - y0) / std::exp(d);
            double xt = x - d;
            if (xt <= x0) {
                const double f = (x - x0) / (x1 - x0);
                xt = x0 + 0.5 * f * (x - x0);
                if (xt <= 0.0) break;
            }
            if (xt >= x1) {
                const double f = (x1 - x) / (x1 - x0);
                xt = x1 - 0.5 * f * (x1 - x);
                if (xt >= 1.0) break;
            }
            x = xt;
            if (std::fabs(d / x) < 128.0 * machep) return Stage::Done;
        }
        dithresh = 256.0 * machep;
        return Stage::Halve;
    }

    // The first point: the centre of the distribution when a or b is at most 1, else a normal
    // approximation to the inverse.
    Stage start() {
        if (aa <= 1.0 || bb <= 1.0) {
            dithresh = 1e-6;
            setProblem(false);
            x = a / (a + b);
            y = incbet(a, b, x);
            return Stage::Halve;
        }
        dithresh = 1e-4;
        double yp = -ndtri(yy0);
        setProblem(yy0 > 0.5);
        if (reversed) yp = -yp;
        const double lgm = (yp * yp - 3.0) / 6.0;
        const double h = 2.0 / (1.0 / (2.0 * a - 1.0) + 1.0 / (2.0 * b - 1.0));
        const double d =
            2.0 * (yp * std::sqrt(h + lgm) / h - (1.0 / (2.0 * b - 1.0) - 1.0 / (2.0 * a - 1.0)) *
                                                     (lgm + 5.0 / 6.0 - 2.0 / (3.0 * h)));
        if (d < minlog) {
            x = 0.0;
            return Stage::Done;
        }
        x = a / (a + b * std::exp(d));
        y = incbet(a, b, x);
        return std::fabs((y - y0) / y0) < 0.2 ? Stage::Newton : Stage::Halve;
    }

    double run() {
        Stage stage = start();
        bool newtonDone = false;
        int halvingRuns = 0;
        while (stage != Stage::Done) {
            if (stage == Stage::Halve) {
                // Reversals restart the halving; their number is bounded as well.
                stage = ++halvingRuns > 50 ? Stage::Newton : halve();
            } else if (newtonDone) {
                stage = Stage::Done;
            } else {
                newtonDone = true;
                stage = newton();
            }
        }
        if (reversed) return x <= machep ? 1.0 - machep : 1.0 - x;
        return x;
    }
};

}  // namespace

double incbi(double aa, double bb, double yy0) {
    if (yy0 <= 0.0) return 0.0;
    if (yy0 >= 1.0) return 1.0;
    if (!(yy0 == yy0)) return 0.0;
    IncbiSearch search{aa, bb, yy0};
    return search.run();
}

double fdtri(double dfn, double dfd, double y) {
    if (dfn < 1.0 || dfd < 1.0 || y <= 0.0 || y > 1.0 || !(y == y)) return 0.0;
    double w = incbet(0.5 * dfd, 0.5 * dfn, 0.5);
    if (y < w || y < 0.001) {
        w = incbi(0.5 * dfd, 0.5 * dfn, y);
        return (dfd - dfd * w) / (dfn * w);
    }
    w = incbi(0.5 * dfn, 0.5 * dfd, 1.0 - y);
    return dfd * w / (dfn * (1.0 - w));
}
