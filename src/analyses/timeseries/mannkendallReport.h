// The report of the Mann-Kendall trend test window.
#pragma once

#include <QString>

#include "analyses/timeseries/mannkendallCalc.h"

namespace mannkendall {

// "S :", for 11 values or more "Z :", "p (no trend):" and the verdict line.
QString mannkendallReport(const MannKendallResult& r);

}  // namespace mannkendall
