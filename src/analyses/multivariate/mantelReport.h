// The report of the Mantel test window.
#pragma once

#include <QString>

#include "analyses/multivariate/mantelCalc.h"

namespace mantel {
// "Mantel test" with the permutation count, the (partial) correlation R and its one-tailed p.
QString mantelReport(const MantelResult& r);
}  // namespace mantel
