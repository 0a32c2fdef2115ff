// The texts of the "Correlation" window's table for each "Table format".
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/univariate/correlationCalc.h"

namespace correlation {

// In the order of the window's "Table format" buttons (the fourth, "Permutation p", can't be
// chosen).
enum class TableFormat { StatisticAndP, Statistic, P };

// The (N + 1) x (N + 1) cells, [row][col]: the names in row 0 and column 0, the diagonal and
// every pair not computed empty. "Statistic \ p(uncorr)" puts a pair's statistic in the lower
// triangle (row > col) and its p in the upper; the other two formats put the same number in
// both. "N/A" and "err" fill both cells whatever the format. Numbers with 5 significant digits.
std::vector<QStringList> tableCells(const QStringList& names, const CorrelationTable& table,
                                    TableFormat format);

}  // namespace correlation
