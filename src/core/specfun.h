// Special functions: log gamma, incomplete beta and gamma, complementary error function,
// Kolmogorov-Smirnov tail, log modified Bessel functions and Fresnel integrals.
//
// Plain routines without state. Non-convergence and a few invalid arguments are reported in an
// error box (core/messages.h), after which the routine goes on with the value reached; no
// routine raises an error to its caller.
//
// How callers form p values:
//   two-tailed Student t with df:   betai(df/2, 0.5, df/(df + t*t))
//   upper tail of chi-square:       GAMMQ(df/2, chi2/2)
//   two-tailed standard normal z:   erfcc(|z|/1.4142136)
#pragma once

#include "core/arrays.h"

// ln Gamma(x), x > 0, by Lanczos' series with six coefficients (about 2e-10 relative).
// Used by the statistical tests and tails.
double gammln(double x);

// ln Gamma(x) by Lanczos' series with g = 7 and nine coefficients (about 1e-15 relative);
// -1e29 for x <= 0. Used by model fits, diversity and time-series windows.
double lngamma(double x);

// Continued fraction of the incomplete beta function (even/odd form, renormalised each step);
// at most 100 iterations, then "Error in betacf" and the value reached.
double betacf(double a, double b, double x);

// Regularised incomplete beta I_x(a, b), a, b > 0; 0 for x <= 0 and 1 for x >= 1; NaN, without
// a message, when x is NaN or a or b is not finite.
double betai(double a, double b, double x);

// Series for the lower regularised incomplete gamma P(a, x) into gamser; gln = ln Gamma(a).
void GSER(double& gamser, double& gln, double a, double x);

// Continued fraction for the upper regularised incomplete gamma Q(a, x) into gammcf;
// gln = ln Gamma(a). Where Q's factor e^-x x^a / Gamma(a) underflows, gammcf is 0 without a
// message (a chi-square of 1E156 has the tail 0).
void gcf(double& gammcf, double& gln, double a, double x);

// From this a on (a chi-square of 20 000 df) GAMMQ and gammp integrate: the series and the
// fraction need about 4.3 sqrt(a) terms near x = a, more than their 1000 from a near 52 000 on,
// and lose digits long before.
inline constexpr double largeGammaShape = 1e4;

// Upper regularised incomplete gamma Q(a, x): the series for x < a + 1, else the continued
// fraction; for a >= largeGammaShape Gauss-Legendre quadrature of the integrand, which needs no
// iteration (accurate to about 1E-12). Invalid arguments (x < 0 or a <= 0) are reported; a <= 0
// then gives 1. NaN x or a non-finite a gives NaN and an infinite x 0, without a message.
double GAMMQ(double a, double x);

// Lower regularised incomplete gamma P(a, x), by the same forms; 0 for a <= 0 (the complement of
// GAMMQ).
double gammp(double a, double x);

// Complementary error function by a Chebyshev fit (fractional error below 1.2e-7).
double erfcc(double x);

// Kolmogorov-Smirnov tail probability Q_KS(lambda); 1 for lambda <= 0.22.
double probks(double alam);

// ln I0(x) and ln I1(x) of the modified Bessel functions, from the polynomial approximations of
// Abramowitz and Stegun 9.8.1-9.8.4 split at |x| = 3.75. lnbessi1 is defined for x > 0; it
// gives -1e29 (ln 0 in the system's convention) for x <= 0.
double lnbessi0(double x);
double lnbessi1(double x);

// Fresnel integrals S(x) = int_0^x sin(pi t^2/2) dt into s and C(x) = int_0^x cos(pi t^2/2) dt
// into c: power series for |x| <= 1.5, complex continued fraction (modified Lentz) beyond.
// Odd in x. Without convergence in 100 steps s and c are left unchanged.
void fresnelcs(double x, double& s, double& c);
