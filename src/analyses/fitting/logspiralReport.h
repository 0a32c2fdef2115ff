// The report and the W label of the spiral fit window.
#pragma once

#include <QString>

#include "analyses/fitting/logspiralCalc.h"

namespace logspiral {

QString report(int type, const Fit& f);
// exp(2 pi |b|) for the logarithmic spiral, |b| for the Archimedean (5 significant digits).
QString wText(int type, const Fit& f);

}  // namespace logspiral
