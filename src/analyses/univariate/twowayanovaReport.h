// The report of the two-way ANOVA window.
#pragma once

#include <QString>

#include "analyses/univariate/twowayanovaCalc.h"

namespace twowayanova {

// The analysis-of-variance table (lines named after the group columns g1 and g2; in nested mode
// "g2(g1)" and no interaction line), or "FAIL" after an empty cell.
QString twowayReport(const TwowayResult& t, const QString& g1, const QString& g2);

}  // namespace twowayanova
