// The computation of the species packing window: a Gaussian response curve
// a exp(-(x - b)^2 / (2 c^2)) of every taxon's abundances along an environmental gradient, fitted
// by the Levenberg-Marquardt minimiser (model 8) from moment start values.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace speciespack {

struct Result {
    int M = 0;     // rows (samples)
    int N = 0;     // taxa
    TarrayD tvec;  // [1..M]: the gradient of each row, missing values kept
    double minx = missing, maxx = -missing;  // range of the known gradient values
    bool hasRange = false;                   // some gradient value is known
    // [1..N]: maximum a, optimum b and tolerance c of each taxon; NaN for a taxon whose start
    // values are not defined (no positive abundance, abundances summing to 0, or all its
    // positive abundances at one gradient value, where the curve has no width).
    TarrayD avec, bvec, cvec;
};

// Fits every taxon of arr (column 1 the gradient, columns 2..N + 1 the taxa; rows 1..M) over the
// rows where both its abundance and the gradient are known. Start values: a the largest
// abundance, b the abundance-weighted mean of the gradient, c the root mean square deviation of
// the gradient about b over the f rows with a positive abundance (divisor f). A taxon with
// fewer than three pairs keeps its start values (the minimiser refuses the input).
Result compute(const TarrayDD& arr, int M, int N);

// True when taxon s (1..N) has a curve: its fit is finite with a width, and some gradient value
// is known.
bool hasCurve(const Result& r, int s);

// The curve of taxon s (1..N) at 200 abscissae from minx to maxx into x[1..200], y[1..200];
// false, with nothing written, when the taxon or the gradient has no curve.
inline constexpr int curvePoints = 200;
bool curve(const Result& r, int s, TarrayD& x, TarrayD& y);

// The refusal of a result in which no taxon has a curve (one row, no positive abundance, every
// taxon at a single gradient value); empty when some taxon has one.
QString checkFitted(const Result& r);

}  // namespace speciespack
