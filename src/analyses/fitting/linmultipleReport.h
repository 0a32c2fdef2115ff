// The report and the coefficient table of the multiple linear regression window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/linmultipleCalc.h"

namespace linmultiple {

QString report(const Result& r, const QString& dependentName);
// Header row, then "Constant" and one row per independent variable (names[j-1]).
QList<QStringList> coefficientRows(const Result& r, const QStringList& independentNames);

}  // namespace linmultiple
