// The result table of the species packing window.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/fitting/speciespackCalc.h"

namespace speciespack {

// The cells column by column: column 0 the row titles "Optimum", "Tolerance", "Maximum" under an
// empty header; column j the name of taxon j (names[j - 1]) over its b, |c| and a, 5 significant
// digits ("?" for a taxon without a fit).
std::vector<QStringList> tableCells(const Result& r, const QStringList& names);

}  // namespace speciespack
