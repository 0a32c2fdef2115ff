// The MANOVA window's summary: Wilks' lambda and Pillai's trace side by side.
#pragma once

#include <QString>

#include "analyses/multivariate/manovaCalc.h"

namespace manova {

QString manovaReport(const Tests& t);

}  // namespace manova
