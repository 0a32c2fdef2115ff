#pragma once

#include <QString>

#include "analyses/multivariate/twowaypermanovaCalc.h"

namespace twowaypermanova {

// The report table (5 significant digits).
QString twowaypermanovaReport(const Tmyarray& a, const TwowayPermanovaResult& r);

}  // namespace twowaypermanova
