// The studentized range distribution: P(range of r normal means / their estimated standard
// error <= q), the distribution of Tukey's pairwise comparisons.
#pragma once

// P(studentized range <= q) for r means and v degrees of freedom (v may be infinite): the
// integral of the normal range distribution over the scale distribution (Copenhaver and
// Holland's formulation) by adaptive Gauss-Kronrod quadrature, good to about 1e-13. ifault = 1
// (and 0 returned) when v < 1 or r < 2, else 0; q <= 0 gives 0. Tukey's pairwise p values are
// 1 - ptukey. The first call for a whole number r tabulates the normal range distribution of r
// means, and the thread keeps the last few tables (and the scale densities of the last few v)
// for the calls that follow: the pairs of a table share them. A result does not depend on the
// calls before it.
double ptukey(double q, double v, double r, int& ifault);
