// The cubic smoothing spline of points whose y values carry standard deviations (Reinsch's
// criterion), its evaluation and a test of monotonicity: de Boor's SMOOTH, SETUPQ, CHOL1D, PPVALU
// and INTERV (A Practical Guide to Splines, 1978, ch. XIV and VII), with their names and steps.
#pragma once

#include "core/arrays.h"

namespace deboor {

// What the routines share between calls: err (1 when the secant iteration of smooth stalled, 2
// when it ran out of steps; 0 otherwise) and ilo, the interval where the last search ended.
struct SplineState {
    int err = 0;
    int ilo = 1;
};

// The secant iteration of smooth stops after this many solves (err 2).
inline constexpr int smoothMaxIterations = 200;

// Band matrix and right-hand side of the smoothing system. v[1..npoint][1..7], qty[1..npoint].
void setupq(const TarrayD& x, const TarrayD& dx, const TarrayD& y, int npoint, TarrayDD& v,
            TarrayD& qty);
// Solves (6(1-p) Q'D²Q + p R) u = qty by LDL' of the pentadiagonal band and forms qu = Q u.
void chol1d(double p, TarrayDD& v, const TarrayD& qty, int npoint, TarrayD& u, TarrayD& qu);

// The smoothing spline of the npoint points (x strictly increasing, dy > 0) for the bound s into
// a[1..npoint][1..4] (value, first, second and third derivative at each left end); the result is
// the weighted residual sum achieved. O(npoint) per solve.
double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state);

// The interval search on xt[1..lxt] starting at state.ilo (de Boor's INTERV).
void interv(const TarrayD& xt, int lxt, double x, int& left, int& mflag, SplineState& state);
// The jderiv-th derivative at x of the piecewise polynomial of order k with l pieces, breaks
// brk[1..l+1] and coefficients coef[1..k][1..l] (de Boor's PPVALU).
double ppvalu(const TarrayD& brk, const TarrayDD& coef, int l, int k, double x, int jderiv,
              SplineState& state);
// Whether the cubic with l pieces is monotone (a derivative zero inside a piece or at its left
// end counts as not monotone).
bool monotone(const TarrayD& brk, const TarrayDD& coef, int l);

}  // namespace deboor
