// The table of the genetic sequence statistics: label, value.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/multivariate/genestatCalc.h"

namespace genestat {

// Thirteen rows of (label, value); values in general format with 4 significant digits, "?"
// where a value has no definition and "Undefined" for the Jukes-Cantor distance beyond p = 0.75.
QList<QStringList> genestatTable(const GenestatResult& r);

}  // namespace genestat
