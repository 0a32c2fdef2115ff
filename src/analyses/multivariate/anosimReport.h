// The report pages of the one-way ANOSIM and PERMANOVA windows.
#pragma once

#include <QString>

#include "analyses/multivariate/anosimCalc.h"

namespace anosim {
// "ANOSIM" with the permutation count, the mean ranks, R and p (4 significant digits).
QString anosimReport(const AnosimResult& r);
}  // namespace anosim

namespace permanova {
// "PERMANOVA" with the permutation count, the sums of squares, F and p (4 significant digits).
QString permanovaReport(const PermanovaResult& r);
}  // namespace permanova
