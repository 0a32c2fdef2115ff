// The report of the range confidence window.
#pragma once

#include <QString>

#include "analyses/stratigraphy/rangeconfCalc.h"

namespace rangeconf {

QString rangeconfReport(const Result& r);

}  // namespace rangeconf
