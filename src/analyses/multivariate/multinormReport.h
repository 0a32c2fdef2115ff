// The report of the multivariate normality tests.
#pragma once

#include <QString>

#include "analyses/multivariate/multinormCalc.h"

namespace multinorm {

QString multinormReport(const MultinormResult& r);

}  // namespace multinorm
