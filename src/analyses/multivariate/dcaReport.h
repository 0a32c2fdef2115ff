// The score tables of the detrended correspondence analysis window, as the texts of their
// cells: row 0 is the header row, entry 0 of each row the header column.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/multivariate/dcaCalc.h"

namespace dca {

using TableText = QList<QStringList>;

// "Axis 1".."Axis 3" headers, the names in column 0 and the scores in hundredths (5
// significant digits). A row or column that took no part in the analysis, and an axis that
// was not extracted, leave their cells empty.
TableText rowScoreTable(const Result& r, const QStringList& rownames);
TableText columnScoreTable(const Result& r, const QStringList& colnames);

// An eigenvalue label: 4 significant digits, 0 for an axis not extracted.
QString eigenvalueText(const Result& r, int k);

}  // namespace dca
