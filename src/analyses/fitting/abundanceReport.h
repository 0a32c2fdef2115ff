// The result labels and the table of the abundance distribution models window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/abundanceCalc.h"

namespace abundance {

// The texts of the four result labels (parameters, chi-square, p) after a fit of model.
QStringList labelTexts(int model, const Fit& f);

// The table: header "Rank", "Abundance" (or "Log abund."), "Model" and one row per rank for the
// rank models (log10 values with logScale); "Octave", "Species", "Model" and 16 rows for the
// log-normal. Empty for a fit that stopped.
QList<QStringList> gridRows(int model, const Fit& f, bool logScale);

}  // namespace abundance
