// The report of the "Intraclass correlation" window: the analysis-of-variance table and the six
// coefficients with their 95 % intervals.
#pragma once

#include <QString>

#include "analyses/univariate/intraclassCalc.h"

namespace intraclass {

// Sums of squares and mean squares with 6 significant digits; F, coefficients and bounds with 4.
QString intraclassReport(const IccResult& r);

}  // namespace intraclass
