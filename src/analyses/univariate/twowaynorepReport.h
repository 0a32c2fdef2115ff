// The report of the two-way ANOVA window without replication.
#pragma once

#include <QString>

#include "analyses/univariate/twowaynorepCalc.h"

namespace twowaynorep {

QString norepReport(const NorepResult& t);

}  // namespace twowaynorep
