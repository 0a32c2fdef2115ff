// The report and the "Groups" table of the one-way ANCOVA window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/univariate/ancovaCalc.h"

namespace ancova {

QString ancovaReport(const Result& r);
// Header "", "Mean", "Adjusted mean", "Slope"; per group its name, mean, adjusted mean and slope
// (5 significant digits).
QList<QStringList> groupRows(const Result& r, const QStringList& names);

}  // namespace ancova
