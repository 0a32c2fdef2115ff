// What the seriation window shows and writes: the texts of its labels and the SVG drawing of
// the seriated matrix.
#pragma once

#include <QString>

#include "analyses/multivariate/seriationCalc.h"

namespace seriation {

// The drawing of the seriated M x N matrix: column lines and names, row lines and names, a
// black square per presence (integer part >= 1). One element per line, CR LF line ends, names
// escaped as XML text.
QString seriationSvg(const SeriationResult& r, int M, int N);

}  // namespace seriation
