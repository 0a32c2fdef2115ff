// The result tables of the canonical correspondence analysis window, as the texts of their
// cells: row 0 is the header row, entry 0 of each row the header column.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/multivariate/ccaCalc.h"

namespace cca {

using TableText = QList<QStringList>;

// "Axis k" headers; the species, then the sites, then the environmental variables in column 0;
// species and site scores in the chosen scaling and the variables' correlations with the site
// scores, 6 significant digits.
TableText scoreTable(const Result& r, const QStringList& speciesnames, const QStringList& rownames,
                     const QStringList& envnames, bool type2);

// "Axis", "Eigenvalue", "%": each eigenvalue (5 significant digits) and its percentage of the
// sum over the numaxes axes (4).
TableText eigenvalueTable(const Result& r);

// "Axis", "Eigenval", "p": each eigenvalue and its permutation p, 4 significant digits.
TableText permutationTable(const Result& r, const PermutationResult& p);

}  // namespace cca
