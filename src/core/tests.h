// Standard tests shared by the univariate windows, the regressions and several transforms:
// two-sample t, Welch and F tests from summary values, the two-sample Kolmogorov-Smirnov test,
// Spearman's and Kendall's rank correlations, the straight-line least-squares fit and the
// Jarque-Bera, Anderson-Darling and Shapiro-Wilk normality tests.
//
// Plain routines on 1-based vectors; results go to reference parameters. Every p value is
// two-tailed unless stated. None shows a message. A statistic that cannot be formed (no
// spread, too few values) is the missing code 2147483647 with p = 1, so that no caller reports
// significance for an undefined statistic.
#pragma once

#include "core/arrays.h"
#include "core/progress.h"

// Pooled-variance two-sample t test from sizes, variances and means; df = sizea + sizeb - 2.
// Equal means give t = 0 and p = 1; no spread (or df < 1) with different means gives t missing
// and p = 1. Means and variances anywhere in the double range give their t (a difference of
// means beyond the range is formed from the halved means); a t beyond the range itself is NaN
// with p = 0.
void ttest(int sizea, int sizeb, double& t, double variancea, double varianceb, double meana,
           double meanb, double& p);

// Welch's unequal-variance t test; df = (s1 + s2)^2 / (s1^2/(na - 1) + s2^2/(nb - 1)) with
// s = variance/size, not rounded. Degenerate and extreme input as for ttest.
void tutest(int sizea, int sizeb, double& t, double variancea, double varianceb, double meana,
            double meanb, double& p);

// F test of equal variances: the larger variance over the smaller, p twice the upper tail;
// a p above 1 is folded back to 2 - p (twice the lower tail). Both tails are formed directly
// from the incomplete beta function, never as 1 - CDF, so that a small p keeps its digits.
// A variance that is not positive, or a size below 2, gives f missing and p = 1.
void ftest(int sizea, int sizeb, double& f, double variancea, double varianceb, double& p);

// Two-sample Kolmogorov-Smirnov test. Sorts x1[1..sizea] and x2[1..sizeb] in place; d is the
// largest distance between the two empirical distribution functions, read at the distinct
// values after all values equal to each have been passed in both samples (ties count once),
// and p its asymptotic probability probks((ne + 0.12 + 0.11/ne) d), ne = sqrt(sizea sizeb/(sizea
// + sizeb)).
// An empty sample gives d = 0 and p = 1.
void kstwo(int sizea, int sizeb, TarrayD& x1, TarrayD& x2, double& d, double& p);

// Spearman's rank correlation of x[1..n] and y[1..n] (inputs unchanged): d = sum of squared
// rank differences, zd its normal score and probd that score's p, rs with probrs from Student's
// t with n - 2 df. When every value of one variable is tied, rs = zd = 0 and probd = probrs = 1;
// with n = 2 probrs = 1 (no degrees of freedom); n < 2 gives d = rs = zd = 0 and p's of 1.
void spear(const TarrayD& x, const TarrayD& y, int n, double& d, double& zd, double& probd,
           double& rs, double& probrs);

// Exact permutation p of Spearman's rs for small n: the fraction of the n! pairings of the
// ranks whose |rs| is at least the observed |rs|. p = 1 when one variable is all tied or n < 2.
// Above n = 10 the enumeration would stall the program; the t approximation of spear is
// returned instead (callers use the exact test only up to n = 9).
void spearexact(const TarrayD& x, const TarrayD& y, int n, double& p);

// Kendall's tau of x[1..n] and y[1..n] (read only) with its normal score z and p (no tie
// correction of z). When either variable has no untied pair, tau and z are missing and p = 1.
void kendl1(const TarrayD& x, const TarrayD& y, int n, double& tau, double& z, double& p);

// Least-squares line y = a + b x over the pairs among 1..n whose x and y are both known, with
// weights 1/sig^2 when mwt != 0; through the origin when origin is set. Unweighted, siga and
// sigb are scaled by sqrt(chi2/(k - 2)) and q = 1; weighted, q = GAMMQ((k - 2)/2, chi2/2).
// error is cleared on entry and set (b = 0, the rest untouched) when no pair is usable or all
// used x are equal. With only two pairs the standard errors cannot be estimated: unweighted
// they are missing (siga stays 0 through the origin), weighted q = 1.
void linfit(const TarrayD& x, const TarrayD& y, int n, const TarrayD& sig, int mwt, double& a,
            double& b, double& siga, double& sigb, double& chi2, double& q, bool origin,
            bool& error);

// Jarque-Bera test of x[1..n] (unchanged): jb = n/6 (S^2 + (K - 3)^2/4) with moments of divisor
// n, p from chi-square with 2 df, pmc from nsim normal samples drawn with gasdev. A sample
// without spread gives jb missing and leaves p and pmc alone. progress gets the samples drawn of
// nsim.
void jarquebera(const TarrayD& x, int n, int nsim, double& jb, double& p, double& pmc,
                const Progress& progress = {});

// Anderson-Darling test for normality with estimated mean and variance (Stephens' modified
// statistic and its p approximation). Sorts x[1..n] in place. pmc from nsim normal samples when
// nsim > 1, else 1. A sample without spread gives a2 missing and leaves p and pmc alone.
// progress gets the samples drawn of nsim.
void andersondarling(TarrayD& x, int n, int nsim, double& a2, double& p, double& pmc,
                     const Progress& progress = {});

// Shapiro-Wilk W and its p value, Royston's algorithm AS R94 (3 <= n <= 5000, with censoring).
// x[1..n] sorted ascending, of which the first nused are used; nhalf = n div 2 coefficients in
// a[1..nhalf], computed when init is false (init is then set). A negative w on entry asks for
// the p of the given W = -w (1 - W = 1 + w) instead of W from x. pw = 1 and (unless w < 0)
// w = 1 when nothing can be computed; W and pw are NAN when the range of x lies beyond the
// double range. ifault is not used.
void swilk(bool& init, const TarrayD& x, int n, int nused, int nhalf, TarrayD& a, double& w,
           double& pw, int ifault);

// c[0] + c[1] x + ... + c[nord-1] x^(nord-1) by Horner's rule (AS 181.2).
double poly(const double* c, int nord, double x);
