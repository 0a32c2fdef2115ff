// The Numbers table of the autocorrelation window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/autocorrCalc.h"

namespace autocorr {

// cells[col][row] of cmax + 1 rows and 2 numcolumns + 1 columns: "Lag" over the lags 0 ..
// cmax - 1; column c's "Correlation" (grid column 2c - 1) and "Confidence" (2c) over its own
// lags, 5 significant digits ("?" for a correlation without definition); the cells below a
// column's lags empty.
std::vector<QStringList> tableCells(const AutocorrResult& r);

}  // namespace autocorr
