// The computation of the elliptic Fourier coefficients window (namespace efaoutline: the core
// routine efacoeff takes the window's short name): the normalised coefficients of one
// closed outline per row of a data matrix (point i at columns 2i - 1 and 2i), with the size
// factor, and the checks of an outline matrix shared by the outline windows.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/arrays.h"

namespace efaoutline {

// Harmonics computed per outline by the coefficients window.
inline constexpr int harmonics = 30;

// The coefficients of one outline. error is efacoeff's message when the outline has two
// consecutive identical points, empty when the coefficients are computed.
struct Outline {
    QString error;
    double size = NAN;  // semi-major axis of the first-harmonic ellipse before normalisation
    double a0 = NAN;    // offsets of the x and y series after normalisation
    double c0 = NAN;
    TarrayD a, b, c, d;  // [1..nharm]
};

// The normalised coefficients of harmonics 1..nharm of row specimen of arr (npic points):
// efadiff, the first point taken relative to the centroid, efacoeff, then efanormalize with
// size normalisation always and rotation and starting point with rotinv.
Outline computefourier(const TarrayDD& arr, int specimen, int npic, int nharm, bool rotinv);

// The first row of arr[1..M][1..N] that holds a missing cell, or 0 when none does. A missing
// cell would enter an outline as the coordinate 2147483647.
int firstRowWithMissing(const TarrayDD& arr, int M, int N);

// The message refusing an outline with a missing cell in the row named rowName.
QString missingMessage(const QString& rowName);

// The checks of an outline selection with N data columns: at least 20 columns, an even number.
// Returns the error box's text, or an empty text when the selection passes.
QString checkOutlineColumns(int N);

// ---- The coefficient table ----

// The header row: an empty corner, "Size", then "cosx k", "sinx k", "cosy k", "siny k" for
// k = 1..30.
QStringList tableHeader();
// One row: the row name, the size and the 120 coefficients with 6 significant digits.
QStringList tableRow(const QString& rowName, const Outline& o);

}  // namespace efaoutline
