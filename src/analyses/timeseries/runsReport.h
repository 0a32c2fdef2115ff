// The report of the runs test window.
#pragma once

#include <QString>

#include "analyses/timeseries/runsCalc.h"

namespace runs {

// N1, N2, the runs, the expected runs, Z and p ("Undefined" without variance) and the Monte
// Carlo p.
QString runsReport(const RunsResult& r);

}  // namespace runs
