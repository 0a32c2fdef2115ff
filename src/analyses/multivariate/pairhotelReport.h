// The report of the paired Hotelling's test.
#pragma once

#include <QString>

#include "analyses/multivariate/pairhotelCalc.h"

namespace pairhotel {

QString pairhotelReport(const PairhotelResult& r);

}  // namespace pairhotel
