// The tables of the "Smoothing spline" window: the given points with their residuals and the
// spline at the evaluation positions with the bootstrap limits.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/deboorCalc.h"

namespace deboor {

// "Given points": a header row ("", "x", "y", "ys", "s(y)", "y-ys", "chi^2", "prob",
// "s(y)@p=.5") and one row per used row: its name, x, y, the spline value, s(y), the residual,
// chi^2 = ((y - ys)/s(y))^2, its upper-tail probability with one degree of freedom and
// |y - ys|/0.674, 5 significant digits ("?" where the fit failed).
QList<QStringList> givenPointsRows(const QStringList& rownames, const TarrayD& x, const TarrayD& y,
                                   const TarrayD& dy, const TarrayD& expy, int npoints);

// "Interpolations": "x", "ys", "Difference", or with bootstrap limits (boot non-null) "x", "ys",
// "Lower 95% point", "Upper 95% point", "Difference", "Diff lower 95%", "Diff upper 95%"; one
// row per position, the last without a difference; 15 significant digits.
QList<QStringList> interpolationRows(const TarrayD& interpx, const TarrayD& interpy,
                                     const TarrayD& diff, int ninterp, const BootResult* boot);

}  // namespace deboor
