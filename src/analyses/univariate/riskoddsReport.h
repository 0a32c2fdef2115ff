// Reports of the Risk/odds and Mantel-Cochran-Haenszel windows.
#pragma once

#include <QString>

#include "analyses/univariate/riskoddsCalc.h"

namespace riskodds {

QString riskoddsReport(const RiskOdds& r);
QString mantelcochranReport(const MantelCochran& m);

}  // namespace riskodds
