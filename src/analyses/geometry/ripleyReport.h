// The numbers table of the Ripley's K window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/geometry/ripleyCalc.h"

namespace ripley {

// Header "d", "K(d)", "L(d)", "L(d)-d", "K(d) 2.5%", "K(d) 97.5%", "L(d) 2.5%", "L(d) 97.5%",
// then one row per distance, 5 significant digits (L = sqrt(K/pi)).
QList<QStringList> ripleyTable(const TarrayD& dist, const RipleyResult& r);

}  // namespace ripley
