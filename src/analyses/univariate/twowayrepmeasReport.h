// The report of the two-way repeated-measures ANOVA window.
#pragma once

#include <QString>

#include "analyses/univariate/twowayrepmeasCalc.h"

namespace twowayrepmeas {

QString tworepReport(const TwoRepResult& t);

}  // namespace twowayrepmeas
