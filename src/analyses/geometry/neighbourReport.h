// The report and the distance table of the nearest-neighbour window.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "analyses/geometry/neighbourCalc.h"

namespace neighbour {

QString neighbourReport(const NeighbourResult& r);
// Header "Direction", "Distance", then one row per point (6 significant digits).
QList<QStringList> neighbourTable(const NeighbourResult& r);

}  // namespace neighbour
