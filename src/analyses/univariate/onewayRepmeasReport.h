// Reports of the repeated-measures window: the analysis of variance with Levene's tests, and
// Friedman's test.
#pragma once

#include <QString>

#include "analyses/univariate/onewayRepmeasCalc.h"

namespace onewayrepmeas {

// The "Repeated-measures ANOVA" page; empty when a column had no variance (the error box says
// why).
QString anovaReport(const RepmeasResult& r);
// The "Friedman test" page; the exact p line only for designs with an exact table.
QString friedmanReport(const FriedmanResult& f);

}  // namespace onewayrepmeas
