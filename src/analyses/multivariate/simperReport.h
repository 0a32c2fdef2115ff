#pragma once

#include <QList>
#include <QStringList>

#include "analyses/multivariate/simperCalc.h"

namespace simper {

// The table: "Taxon", "Av. dissim", "Contrib. %", "Cumulative %" and "Mean " + group name per
// shown group, one row per column in the order of the result.
QList<QStringList> tableRows(const Tmyarray& a, const SimperResult& r);

}  // namespace simper
