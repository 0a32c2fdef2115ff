// Distribution functions and quantiles: normal tails and quantiles of several published origins,
// Filliben's order-statistic medians, Student's t and chi-square quantiles, the studentized
// range (core/studentizedrange.h, included here), and a second incomplete beta family with its
// inverse and the inverse F distribution.
//
// Plain routines without state. GETZ and GETCHI2 report a failed search in an error box; the
// incomplete beta family never reports anything (domain violations give fixed values).
#pragma once

#include "core/arrays.h"
#include "core/studentizedrange.h"

// ---- Normal distribution ----

// Phi(x), the standard normal lower tail, by the polynomial of Abramowitz and Stegun 26.2.17
// (absolute error below 7.5e-8).
double normprob(double x);

// Standard normal tail area, Hill's algorithm AS 66: P(Z > x) when upper, Phi(x) otherwise.
// The tail is taken as 0 beyond 7 (beyond 18.66 for an upper tail).
double alnorm(double x, bool upper);

// z with Phi(z) = p by the rational approximation of Abramowitz and Stegun 26.2.23, refined
// once. Requires 0 < p < 1; gives -1e40 for p <= 0 and +1e40 for p >= 1.
double normquant(double p);

// z with Phi(z) = p, Beasley and Springer's algorithm AS 111; 0 for p <= 0 or p >= 1.
double ppnd(double p);

// z with Phi(z) = p, Odeh and Evans' algorithm AS 70 (absolute error about 1.5e-8);
// z = -2147483647 for p = 0; z is left unchanged for p < 0 or p >= 1.
void gauinv(double p, double& z);

// z with Phi(z) = p by bisection on the error function (tolerance 1e-5 in probability); after
// 100 halvings "Error in GETZ: Iter > ItMax" and 0.
double GETZ(double p);

// Filliben's approximation to the median of the i-th of n uniform order statistics.
double filliben(int i, int n);

// ---- Student's t and chi-square ----

// Lower-tail quantile of Student's t with df degrees of freedom into t, for 0 < p < 1 (t is
// left unchanged otherwise): exact for df 1 and 2 (and df <= 0 taken as 2), Cornish-Fisher
// expansion for df >= 3, refined by Newton's method on the closed-form distribution function
// for df 3 to 6.
void tinv(double p, int df, double& t);

// The chi-square value whose UPPER tail probability is p: Wilson-Hilferty for df > 30,
// bisection on [0, 1000] otherwise. Failure: "Error in GETCHI2: Iter > ItMax", error = 1 (never
// cleared) and 0.
double GETCHI2(double df, double p, int& error);

// ---- Incomplete beta family and inverse F (double-precision Cephes algorithms) ----

// coef[0] x^n + coef[1] x^(n-1) + ... + coef[n] (n + 1 coefficients).
double polevl(double x, const double* coef, int n);
// x^n + coef[0] x^(n-1) + ... + coef[n-1] (leading coefficient 1 implied, n coefficients).
double p1evl(double x, const double* coef, int n);

// Regularised incomplete beta I_x(a, b); 0 for a <= 0, b <= 0, x <= 0 or x > 1; 1 at x = 1.
double incbet(double a, double b, double x);
// Continued fraction expansions no. 1 and no. 2 and the power series of the incomplete beta
// integral (the pieces incbet chooses among).
double incbcf(double a, double b, double x);
double incbd(double a, double b, double x);
double pseries(double a, double b, double x);

// x with I_x(a, b) = y: a normal approximation, interval halving and Newton steps.
// 0 for y <= 0, 1 for y >= 1.
double incbi(double a, double b, double y);

// z with Phi(z) = y; -1e40 for y <= 0 and +1e40 for y >= 1.
double ndtri(double y);

// The F value whose UPPER tail probability with dfn and dfd degrees of freedom is y (degrees
// of freedom may be fractional); 0 for dfn < 1, dfd < 1, y <= 0 or y > 1.
double fdtri(double dfn, double dfd, double y);
