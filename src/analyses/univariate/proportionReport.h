// Report of the Single proportion window.
#pragma once

#include <QString>

#include "analyses/univariate/proportionCalc.h"

namespace proportion {

QString proportionReport(const ProportionResult& r);

}  // namespace proportion
