// The table of the diversity indices window: one column of row headers, then for every sample
// its values and their lower and upper bootstrap bounds.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analyses/diversity/divbootCalc.h"
#include "analyses/diversity/diversityCalc.h"

namespace diversity {

// The grid's columns, each with its header cell first and then the thirteen index rows:
// column 0 the row headers, and per sample (names[k - 1], samples[k - 1], bounds[k - 1])
// three columns headed by its name, "Lower" and "Upper".
std::vector<QStringList> gridColumns(const QStringList& names,
                                     const std::vector<SampleIndices>& samples,
                                     const std::vector<Bounds>& bounds);

}  // namespace diversity
