// The result tables of the correspondence analysis window, as the texts of their cells: row 0
// is the header row, entry 0 of each row the header column.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/multivariate/caCalc.h"
#include "core/reportkit.h"

namespace ca {

using TableText = QList<QStringList>;

// "Axis", "Eigenvalue", "% of total", "Cumulative" and one row per axis 1..it - 1: the
// eigenvalue with 6 significant digits, its percentage and the running percentage with 5.
TableText summaryTable(const Result& r);

// The scores of every row (or column) on axes 1..it - 1 in a scaling, 6 significant digits,
// with "Axis k" headers and the names in column 0.
report::NumberTable rowScoreTable(const Result& r, const QStringList& rownames, Scaling s);
report::NumberTable columnScoreTable(const Result& r, const QStringList& colnames, Scaling s);

}  // namespace ca
