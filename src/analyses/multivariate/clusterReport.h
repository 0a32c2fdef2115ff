// The texts the clustering window shows: the cophenetic correlation and the cells of the
// two-way data matrix.
#pragma once

#include <QString>

namespace cluster {

// The cophenetic correlation with 4 significant digits, "Undef" when it has no value.
QString copheneticText(double r);
// A value of the two-way matrix with 4 significant digits; "?" for a missing value.
QString matrixCellText(double v);

}  // namespace cluster
