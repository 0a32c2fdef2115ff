// The table of the multitaper spectrum window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/timeseries/multitaperCalc.h"

namespace multitaper {

// The Numbers grid, cells[col][row]: header "Frequency", "Multitaper", "F values", "DOF",
// "Periodogram", "Smoothed"; one row per frequency, 5 significant digits.
std::vector<QStringList> numbersCells(const MultitaperResult& r);

}  // namespace multitaper
