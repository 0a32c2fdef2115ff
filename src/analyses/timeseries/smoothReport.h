// The Numbers table of the simple smoothers window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/smoothCalc.h"

namespace smooth {

// One column, no header: row k - 1 holds vecout[k] in 5 significant digits, or "?" when it is
// missing.
std::vector<QStringList> numbersCells(const TarrayD& vecout);

}  // namespace smooth
