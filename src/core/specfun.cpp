#include "core/specfun.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "core/constants.h"
#include "core/messages.h"
#include "core/numtext.h"

// Lanczos' approximation with six coefficients (Numerical Recipes, 2nd ed., gammln).
double gammln(double x) {
    static const double cof[6] = {76.18009173,  -86.50532033,  24.01409822,
                                  -1.231739516, 0.00120858003, -0.00000536382};
    const double y = x - 1.0;
    double tmp = y + 5.5;
    tmp = (y + 0.5) * std::log(tmp) - tmp;
    double ser = 1.0;
    double yj = y;
    for (double c : cof) {
        yj += 1.0;
        ser += c / yj;
    }
    return tmp + std::log(2.50662827465 * ser);
}

// Lanczos' approximation with g = 7 and nine coefficients.
double lngamma(double x) {
    if (x <= 0.0) return -1e29;
    const double s = 0.9999999999995183 + 676.5203681218835 / x - 1259.139216722289 / (x + 1.0) +
                     771.3234287757674 / (x + 2.0) - 176.6150291498386 / (x + 3.0) +
                     12.50734324009056 / (x + 4.0) - 0.1385710331296526 / (x + 5.0) +
                     9.934937113930748e-6 / (x + 6.0) + 1.659470187408462e-7 / (x + 7.0);
    return std::log(s) + 0.9189385332046727 - (x + 6.5) + (x - 0.5) * std::log(x + 6.5);
}

// Even/odd continued fraction with renormalisation (Numerical Recipes, 1st ed., betacf).
double betacf(double a, double b, double x) {
    constexpr int itmax = 100;
    constexpr double eps = 3e-7;
    double am = 1.0, bm = 1.0, az = 1.0;
    const double qab = a + b, qap = a + 1.0, qam = a - 1.0;
    double bz = 1.0 - qab * x / qap;
    for (int m = 1; m <= itmax; ++m) {
        const double em = m, tem = em + em;
        double d = em * (b - m) * x / ((qam + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1.0;
        if (std::fabs(az - aold) < eps * std::fabs(az)) return az;
    }
    showError("Error in betacf");
    return az;
}

double betai(double a, double b, double x) {
    // A statistic that could not be computed has no tail; the continued fraction would only
    // fail to converge on it.
    if (std::isnan(x) || !std::isfinite(a) || !std::isfinite(b)) return NAN;
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    const double bt =
        std::exp(gammln(a + b) - gammln(a) - gammln(b) + a * std::log(x) + b * std::log(1.0 - x));
    if (x < (a + 1.0) / (a + b + 2.0)) return bt * betacf(a, b, x) / a;
    return 1.0 - bt * betacf(b, a, 1.0 - x) / b;
}

void GSER(double& gamser, double& gln, double a, double x) {
    constexpr int itmax = 1000;
    constexpr double eps = 3e-7;
    gln = gammln(a);
    if (x <= 0.0) {
        if (x < 0.0) showError("pause in GSER - x less than 0");
        gamser = 0.0;
        return;
    }
    double ap = a;
    double sum = 1.0 / a;
    double del = sum;
    bool converged = false;
    for (int n = 1; n <= itmax; ++n) {
        ap += 1.0;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * eps) {
            converged = true;
            break;
        }
    }
    if (!converged) showError("pause in GSER - a too large, itmax too small");
    gamser = sum * std::exp(-x + a * std::log(x) - gln);
}

// Continued fraction by the renormalised recurrence (Numerical Recipes, 1st ed., gcf).
void gcf(double& gammcf, double& gln, double a, double x) {
    constexpr int itmax = 1000;
    constexpr double eps = 3e-7;
    gln = gammln(a);
    // Q = e^-x x^a / Gamma(a) times the fraction, which lies below 1 here (x >= a + 1): a factor
    // below the double range makes Q 0 whatever the fraction. Such an x is also where the
    // recurrence overflows (x^2 beyond the range from x near 1.3E154 on) and cannot converge.
    const double factor = std::exp(-x + a * std::log(x) - gln);
    if (factor == 0.0) {
        gammcf = 0.0;
        return;
    }
    double gold = 0.0, g = 0.0;
    double a0 = 1.0, a1 = x, b0 = 0.0, b1 = 1.0, fac = 1.0;
    bool converged = false;
    for (int n = 1; n <= itmax; ++n) {
        const double an = n;
        const double ana = an - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        const double anf = an * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 != 0.0) {
            fac = 1.0 / a1;
            g = b1 * fac;
            if (std::fabs((g - gold) / g) < eps) {
                converged = true;
                break;
            }
            gold = g;
        }
    }
    if (!converged) showError("gcf: a=" + floatToStrG(a, 15));
    gammcf = factor * g;
}

namespace {

// Gauss-Legendre nodes and weights of 48 points on [0, 1], by Newton's iteration on the
// Legendre polynomial from the usual starting guesses.
struct GaussLegendre48 {
    static constexpr int points = 48;
    double node[points], weight[points];
    GaussLegendre48() {
        const int n = points;
        for (int i = 1; i <= (n + 1) / 2; ++i) {
            double z = std::cos(pi * (i - 0.25) / (n + 0.5)), dp = 1.0;
            for (int step = 0; step < 100; ++step) {
                double p1 = 1.0, p2 = 0.0;
                for (int j = 1; j <= n; ++j) {
                    const double p3 = p2;
                    p2 = p1;
                    p1 = ((2.0 * j - 1.0) * z * p2 - (j - 1.0) * p3) / j;
                }
                dp = n * (z * p1 - p2) / (z * z - 1.0);
                const double z1 = z;
                z = z1 - p1 / dp;
                if (std::fabs(z - z1) <= 1e-15) break;
            }
            node[i - 1] = 0.5 - 0.5 * z;
            node[n - i] = 0.5 + 0.5 * z;
            weight[i - 1] = weight[n - i] = 1.0 / ((1.0 - z * z) * dp * dp);
        }
    }
};

struct GammaTails {
    double P, Q;
};

// P(a, x) and Q(a, x) for a >= largeGammaShape by Gauss-Legendre quadrature of the integrand
// t^(a-1) e^-t / Gamma(a) over the side of a - 1 where x lies, out to where the integrand is
// negligible: Q from x up for x > a - 1, P from x down otherwise, the other as its complement.
// With a1 = a - 1 and d = (t - a1)/a1 the integrand is exp(-a1 (d - ln(1 + d))) times
// a1^a1 e^-a1 / Gamma(a1 + 1) = 1/(sqrt(2 pi a1) e^mu(a1)), mu by Stirling's series: no
// difference of logarithms near 1E7 is formed. Accurate to about 1E-12 relative (R's pgamma).
GammaTails gammaTailsByQuadrature(double a, double x) {
    static const GaussLegendre48 gl;
    const double a1 = a - 1.0, s = std::sqrt(a1);
    const bool upper = x > a1;
    const double end = upper ? std::max(a1 + 11.5 * s, x + 6.0 * s)
                             : std::max(0.0, std::min(a1 - 7.5 * s, x - 5.0 * s));
    double sum = 0.0;
    for (int j = 0; j < GaussLegendre48::points; ++j) {
        const double t = x + (end - x) * gl.node[j];
        const double d = (t - a1) / a1;
        sum += gl.weight[j] * std::exp(-a1 * (d - std::log1p(d)));
    }
    const double mu = 1.0 / (12.0 * a1) - 1.0 / (360.0 * a1 * a1 * a1);
    const double tail = sum * std::fabs(end - x) / (std::sqrt(2.0 * pi * a1) * std::exp(mu));
    return upper ? GammaTails{1.0 - tail, tail} : GammaTails{tail, 1.0 - tail};
}

}  // namespace

double GAMMQ(double a, double x) {
    if (std::isnan(x) || !std::isfinite(a)) return NAN;  // nothing to evaluate
    if (x == HUGE_VAL && a > 0.0) return 0.0;
    if (x < 0.0 || a <= 0.0) {
        showError("pause in GAMMQ - invalid arguments");
        // Q is not defined for a <= 0; 1 is the value for x < 0 and reads as "no evidence".
        if (a <= 0.0) return 1.0;
    }
    if (a >= largeGammaShape && x >= 0.0) return gammaTailsByQuadrature(a, x).Q;
    double gln;
    if (x < a + 1.0) {
        double gamser;
        GSER(gamser, gln, a, x);
        return 1.0 - gamser;
    }
    double gammcf;
    gcf(gammcf, gln, a, x);
    return gammcf;
}

double gammp(double a, double x) {
    if (std::isnan(x) || !std::isfinite(a)) return NAN;
    if (a <= 0.0) return 0.0;  // complement of GAMMQ's value there
    if (x == HUGE_VAL) return 1.0;
    if (a >= largeGammaShape && x >= 0.0) return gammaTailsByQuadrature(a, x).P;
    double gln;
    if (x < a + 1.0) {
        double gamser;
        GSER(gamser, gln, a, x);
        return gamser;
    }
    double gammcf;
    gcf(gammcf, gln, a, x);
    return 1.0 - gammcf;
}

// Chebyshev fit (Numerical Recipes, erfcc).
double erfcc(double x) {
    const double z = std::fabs(x);
    const double t = 1.0 / (1.0 + 0.5 * z);
    const double r =
        t * std::exp(-z * z - 1.26551223 +
                     t * (1.00002368 +
                          t * (0.37409196 +
                               t * (0.09678418 +
                                    t * (-0.18628806 +
                                         t * (0.27886807 +
                                              t * (-1.13520398 +
                                                   t * (1.48851587 +
                                                        t * (-0.82215223 + t * 0.17087277)))))))));
    return x >= 0.0 ? r : 2.0 - r;
}

double probks(double alam) {
    if (alam <= 0.22) return 1.0;
    const double a2 = -2.0 * alam * alam;
    double fac = 2.0, sum = 0.0, termbf = 0.0;
    for (int j = 1; j <= 100; ++j) {
        const double term = fac * std::exp(a2 * j * j);
        sum += term;
        if (std::fabs(term) <= 0.001 * termbf || std::fabs(term) <= 1e-8 * sum) return sum;
        fac = -fac;
        termbf = std::fabs(term);
    }
    return sum;
}

double lnbessi0(double x) {
    const double ax = std::fabs(x);
    if (ax < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        return std::log(
            1.0 + y * (3.5156229 +
                       y * (3.0899424 +
                            y * (1.2067492 + y * (0.2659732 + y * (0.0360768 + y * 0.0045813))))));
    }
    const double y = 3.75 / ax;
    return ax - 0.5 * std::log(ax) +
           std::log(
               0.39894228 +
               y * (0.01328592 +
                    y * (0.00225319 +
                         y * (-0.00157565 +
                              y * (0.00916281 +
                                   y * (-0.02057706 +
                                        y * (0.02635537 + y * (-0.01647633 + y * 0.00392377))))))));
}

double lnbessi1(double x) {
    if (x <= 0.0) return -1e29;  // I1 is not positive there
    if (x < 3.75) {
        const double y = (x / 3.75) * (x / 3.75);
        return std::log(
            x * (0.5 + y * (0.87890594 +
                            y * (0.51498869 +
                                 y * (0.15084934 +
                                      y * (0.02658733 + y * (0.00301532 + y * 0.00032411)))))));
    }
    const double y = 3.75 / x;
    return x - 0.5 * std::log(x) +
           std::log(
               0.39894228 +
               y * (-0.03988024 +
                    y * (-0.00362018 +
                         y * (0.00163801 +
                              y * (-0.01031555 +
                                   y * (0.02282967 +
                                        y * (-0.02895312 + y * (0.01787654 - y * 0.00420059))))))));
}

// Numerical Recipes, frenel: power series near 0, complex continued fraction for erfc beyond.
void fresnelcs(double x, double& s, double& c) {
    constexpr int maxit = 100;
    constexpr double eps = 6e-8;
    constexpr double fpmin = 1e-30;
    constexpr double xmin = 1e-15;  // sqrt(fpmin)
    const double ax = std::fabs(x);
    double sv, cv;
    // Beyond xlimit both integrals are 1/2 within 1 / (pi x) < 3.2e-11, far below the accuracy
    // eps of this routine; the continued fraction would meet pi x^2 overflowing near 1e154.
    constexpr double xlimit = 1e10;
    if (std::isnan(x)) {
        s = c = x;
        return;
    }
    if (ax < xmin) {
        sv = 0.0;
        cv = ax;
    } else if (ax >= xlimit) {
        sv = 0.5;
        cv = 0.5;
    } else if (ax <= 1.5) {
        const double fact = (pi / 2.0) * ax * ax;
        double term = ax, sign = 1.0, sum = 0.0, sums = 0.0, sumc = ax;
        bool odd = true, converged = false;
        int n = 3;
        for (int k = 1; k <= maxit; ++k) {
            term *= fact / k;
            sum += sign * term / n;
            const double test = std::fabs(sum) * eps;
            if (odd) {
                sign = -sign;
                sums = sum;
                sum = sumc;
            } else {
                sumc = sum;
                sum = sums;
            }
            if (term < test) {
                converged = true;
                break;
            }
            odd = !odd;
            n += 2;
        }
        if (!converged) return;
        sv = sums;
        cv = sumc;
    } else {
        using cplx = std::complex<double>;
        const double pix2 = pi * ax * ax;
        cplx b(1.0, -pix2);
        cplx cc(1.0 / fpmin, 0.0);
        cplx d = 1.0 / b;
        cplx h = d;
        bool converged = false;
        int n = -1;
        for (int k = 2; k <= maxit; ++k) {
            n += 2;
            const double a = -double(n) * (n + 1);
            b += 4.0;
            d = 1.0 / (a * d + b);
            cc = b + a / cc;
            const cplx del = cc * d;
            h *= del;
            if (std::fabs(del.real() - 1.0) + std::fabs(del.imag()) < eps) {
                converged = true;
                break;
            }
        }
        if (!converged) return;
        h *= cplx(ax, -ax);
        // The phase pi x^2 / 2 from x^2 modulo 4, taken exactly (x^2 = p + e), so that it stays
        // right where pi x^2 / 2 itself has lost its fraction of a turn (x beyond about 1e7).
        const double p = ax * ax;
        const double e = std::fma(ax, ax, -p);
        double t = std::fmod(std::fmod(p, 4.0) + std::fmod(e, 4.0), 4.0);
        if (t < 0) t += 4.0;
        const double phase = 0.5 * pi * t;
        const cplx cs = cplx(0.5, 0.5) * (1.0 - cplx(std::cos(phase), std::sin(phase)) * h);
        cv = cs.real();
        sv = cs.imag();
    }
    if (x < 0.0) {
        sv = -sv;
        cv = -cv;
    }
    s = sv;
    c = cv;
}
