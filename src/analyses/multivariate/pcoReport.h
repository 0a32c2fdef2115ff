// The tables of the principal coordinates window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/multivariate/pcoCalc.h"

#include "core/reportkit.h"

namespace pco {

// The Summary grid, cells[col][row]: header "Axis", "Eigenvalue", "Percent"; row k: k, d[k]
// and 100 d[k] / total with 5 significant digits, k = 1..naxes.
std::vector<QStringList> summaryCells(const PcoResult& r);
// The Scores grid: header "", "Coord 1", ...; column 0 the row names; one column per listed
// axis with coordinate() in 5 significant digits.
std::vector<QStringList> scoreCells(const PcoResult& r, const QStringList& rownames,
                                    bool eigenvalueScale);
// The same table kept as numbers, its texts written when asked for (the grid of a thousand
// objects on hundreds of axes holds no text per cell).
report::NumberTable scoreTable(const PcoResult& r, const QStringList& rownames,
                               bool eigenvalueScale);
// The axis list items "Coord 1" .. "Coord listed".
QStringList axisNames(const PcoResult& r);

}  // namespace pco
