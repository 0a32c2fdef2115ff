// The texts of the summary statistics grid.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/univariate/unisummaryCalc.h"

namespace unisummary {

// The texts of the result grid, cells[col][row]: column 0 the row titles, row 0 the column
// titles; one column per described column, or three with the intervals. Values in general
// format with 7 significant digits, N as a whole number, "?" for a value without definition.
std::vector<QStringList> summaryCells(const std::vector<ColumnSummary>& results, bool intervals);

}  // namespace unisummary
