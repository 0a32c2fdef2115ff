// The alignments table of the point alignments window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/geometry/pointalignCalc.h"

namespace pointalign {

// Header "x", "y", "Angle"; one row per alignment: the point and the axis in degrees in
// [0, 180), 5 significant digits.
QList<QStringList> pointalignTable(const TarrayD& x, const TarrayD& y, const PointalignResult& r);

}  // namespace pointalign
