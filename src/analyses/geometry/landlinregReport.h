// The "Statistics" page of the landmark regression window: R^2 and MSE over all dependent
// variables and the MANOVA of the regression.
#pragma once

#include <QString>

#include "analyses/geometry/landlinregCalc.h"

namespace landlinreg {

QString report(const Result& r);

}  // namespace landlinreg
