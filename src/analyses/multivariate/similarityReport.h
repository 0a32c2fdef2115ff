// The texts of the similarity window's grid.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/multivariate/similarityCalc.h"
#include "core/reportkit.h"

namespace similarity {

// cells[col][row] with the headers: row and column 0 the row names, cell (c, r) the matrix
// value [c][r] with 8 significant digits, or empty when the measure failed.
std::vector<QStringList> similarityCells(const SimilarityResult& r, const QStringList& rownames);
// The same table kept as numbers, its texts written when shown (a matrix of a thousand rows).
report::NumberTable similarityTable(const SimilarityResult& r, const QStringList& rownames);

}  // namespace similarity
