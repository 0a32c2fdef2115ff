// The report of the F and t tests from entered parameters.
#pragma once

#include <QString>

#include "analyses/univariate/fandtCalc.h"

namespace fandt {

// The report markup, numbers with 5 significant digits ("?" for a value the tests could not
// form).
QString fandtReport(const FandtResult& r);

}  // namespace fandt
