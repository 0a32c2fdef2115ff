// The Numbers table of the cross-correlation window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/crosscorrCalc.h"

namespace crosscorr {

// cells[col][row]: headers "Lag", "Correlation", "p"; row k = 1 .. 2cn + 1 holds the lag
// k - cn - 1 and cvec[k], p[k] in 5 significant digits ("?" where undefined).
std::vector<QStringList> tableCells(const CrosscorrResult& r);

}  // namespace crosscorr
