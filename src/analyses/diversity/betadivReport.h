// The beta diversity window's texts: the report of the global indices and the pairwise table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "analyses/diversity/betadivCalc.h"

namespace betadiv {

// "Global beta diversities" with the eight values.
QString betadivReport(const Values& global);

// The symmetric table of one index over every pair of the samples (columns 1..names.size() of
// arr): the names along row and column 0, "0" on the diagonal, "NA" for a pair of samples
// without presences.
QList<QStringList> pairwiseRows(const TarrayDD& arr, int ntaxa, const QStringList& names,
                                Index index);

}  // namespace betadiv
