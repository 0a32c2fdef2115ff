// The report of Box's M test.
#pragma once

#include <QString>

#include "analyses/multivariate/boxmCalc.h"

namespace boxm {

QString boxmReport(const BoxMResult& r);

}  // namespace boxm
