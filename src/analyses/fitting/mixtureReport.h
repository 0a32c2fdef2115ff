// The labels and tables of the mixture analysis window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/mixtureCalc.h"

namespace mixture {

// lhoodLabel and akaLabel: 4 significant digits; "NA" for an undefined AICc; "-" after a failed
// fit.
QString likelihoodText(const Fit& f);
QString akaikeText(const Fit& f);

// "Prob", "Mean" (and "Stdev" for the normal), then one row per component.
QList<QStringList> componentRows(const Fit& f);

// "", "Group 1".."Group K", "Max group", then one row per value: its row name, the weighted
// densities and the number of the most probable component.
QList<QStringList> assignmentRows(const Fit& f, const TarrayD& values, int N,
                                  const QStringList& names);

}  // namespace mixture
