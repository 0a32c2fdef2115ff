// The tables and labels of the Lomb periodogram window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/spectralCalc.h"

namespace spectral {

// The Numbers grid, cells[col][row]: header "Frequency", "Power"; then the frequencies
// j = 1 .. nout div 2 + 1 (the lower half of the spectrum and one frequency beyond) with their
// powers, 5 significant digits.
std::vector<QStringList> numbersCells(const TarrayD& px, const TarrayD& py, int nout);

// A peak label's number: 4 significant digits.
QString labelNumber(double v);

}  // namespace spectral
