// The tables and labels of the non-metric scaling window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/multivariate/nmdsCalc.h"

namespace nmds {

// The Scores grid, cells[col][row]: header "Name", "Axis 1", "Axis 2" ("Axis 3"); with
// environmental = false the rows' coordinates, else the correlations of the first envN columns
// (names from colnames) with the axes; 5 significant digits.
std::vector<QStringList> scoreCells(const NmdsResult& r, const QStringList& rownames,
                                    const QStringList& colnames, bool environmental);

}  // namespace nmds
