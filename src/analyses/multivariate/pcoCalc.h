// Principal coordinates analysis (metric multidimensional scaling) of the rows of a data
// matrix: distances under a chosen measure, raised to an exponent c, double-centred and
// decomposed into eigenvalues and eigenvectors (Gower 1966).
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"
#include "core/shownfailures.h"

namespace pco {

// The "Transformation exponent" items ("c=1", "c=2", "c=4", "c=6") and the exponent of each.
const QStringList& exponentNames();
int exponentAt(int item);

// Eigenvalues below this are not offered as axes: those of the distances divided by the power
// of two that brings the largest below 1, so that the same data give the same axes at any
// magnitude.
inline constexpr double axisLimit = 1e-30;

// An eigenvalue whose size is at most this many units of rounding times M times the largest
// eigenvalue's size is rounding noise of the double centring and the eigenanalysis, and counts
// as 0. Both are backward stable: the computed eigenvalues are exact for a matrix within about
// M eps ||A|| of the true one (Wilkinson), and ||A|| is the largest |eigenvalue|, so by Weyl's
// inequality nothing smaller than that can be told from 0. The factor leaves room for the
// constant of the bound; a real eigenvalue of even 1e-12 times the largest stays far above it.
inline constexpr double noiseUlps = 8.0;

struct PcoResult {
    // Why the analysis failed, empty when it succeeded: measureFailureText (the measure showed
    // its own box).
    QString error;
    // The eigenvalues sum to 0 (for instance all rows equal): nothing to show, and no failure.
    bool zeroTotal = false;
    int M = 0;
    int naxes = 0;   // min(M, number of columns): the rows of the summary
    int listed = 0;  // axes offered in the axis lists: 1..naxes up to the first below axisLimit
    TarrayDD carr;   // [1..M][1..M] the distances
    TarrayD d;       // [1..M] eigenvalues, descending; rounding noise set to 0; NaN beyond
                     // the double range
    // The same eigenvalues of the distances divided by the power of two that brings the largest
    // below 1: d[k] = scaled[k] 2^exponent, the coordinates formed from them at any magnitude.
    TarrayD scaled;  // [1..M]
    int exponent = 0;
    TarrayDD v;          // [1..M][1..M] unit eigenvectors of axes 1..naxes as columns (rest 0)
    double total = 0.0;  // sum of |d[k]|
    TarrayD percent;     // [1..M] 100 d[k] / total, from the scaled eigenvalues (defined where d
                         // leaves the double range)
};

// Double centring of the square A[1..n][1..n] in place: A[i][j] - rowmean_i - colmean_j + mean.
void transform(TarrayDD& A);

// The analysis of the rows of a with the measure index and exponent c. The eigenvectors come
// from the Householder tridiagonal reduction and QL iterations (symeigen), sorted descending;
// progress runs as the eigenanalysis goes (core/linalg.h, symeigenLeading).
PcoResult pcoa(const Tmyarray& a, SimilarityIndex index, int c, const MeasureOptions& options = {},
               const Progress& progress = {});

// The coordinate of row i on axis k: v[i][k], or with the eigenvalue scale sqrt(d[k]) v[i][k]
// (cmdscale's points), formed from the scaled eigenvalue so that it is defined where d[k] itself
// leaves the double range; NaN where the coordinate does. An eigenvalue that counts as 0 next to
// the largest (noiseUlps) or is negative gives 0. The zero test is relative: an eigenvalue is in
// the squared units of the data, and concentrations in mol/L have all of theirs below any fixed
// bound such as 1e-6, while for data whose real eigenvalues lie above 1e-6 it zeroes what such
// a bound zeroes (the eigenvalues that are 0 in exact arithmetic).
double coordinate(const PcoResult& r, int i, int k, bool eigenvalueScale);

// The coordinates of all rows on a listed axis k as the scatter plot shows them, [1..M]:
// coordinate() of each row.
TarrayD axisCoordinates(const PcoResult& r, int k, bool eigenvalueScale);

}  // namespace pco
