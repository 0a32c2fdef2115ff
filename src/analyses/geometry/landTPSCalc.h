// The computation of the thin-plate spline deformation window: the source and target landmark
// configurations of a selection (rows are specimens, columns x1, y1, x2, y2, ...), the spline
// between them (core/thinplate.h) and the principal strains at a landmark.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/thinplate.h"

namespace landtps {

// The refusal of a selection the window cannot draw from, empty when it is usable: k landmarks
// (columns div 2) of M rows, no missing value in them, at least three landmarks and no more
// than the spline's (k + 3) x (k + 3) system can be solved for in reasonable time.
QString checkSelection(const TarrayDD& arr, int M, int ncols);

// The landmarks of a configuration, [1..k].
struct Shape {
    TarrayD x, y;
};
// The landmark-wise mean of rows 1..M.
Shape meanShape(const TarrayDD& arr, int M, int k);
// The landmarks of one row.
Shape rowShape(const TarrayDD& arr, int row, int k);

// The spline from source onto target, fitted without gaussj's box; error is the message the
// window shows when the system is singular, as when two source landmarks coincide.
struct Spline {
    QString error;
    ThinPlateSpline tps;
};
Spline fitSpline(const Shape& source, const Shape& target, int k);

// The principal strains of the spline at (x, y): with f0, f1, f2 the images of (x, y),
// (x + h, y) and (x, y + h) (h = 0.00001, smaller for landmarks closer than 1), d1 = f1 - f0,
// d2 = f2 - f0, u = d1.d2/|d1|^2 and v = (d1 x d2)/|d1|^2, the singular values w1 >= w2 of
// [[1, u], [0, v]] and the columns (u11, u21), (u12, u22) of its left factor.
struct Strain {
    // Why there is no strain, empty when there is: collapsedStepText, or the decomposition's
    // failure (svdFailureText).
    QString error;
    double w1 = 0, w2 = 0;
    double u11 = 0, u21 = 0, u12 = 0, u22 = 0;
};
Strain principalStrain(const ThinPlateSpline& s, double x, double y);
// The spline maps the step h along x to no step (|d1| is 0 or not a number): the landmark has
// no strain to draw, and the window says nothing of it.
inline const QString collapsedStepText =
    QStringLiteral("The spline collapses the neighbourhood of the point");

// The grid extent widened by a quarter of its width at each end.
void extendRange(double& lo, double& hi);

}  // namespace landtps
