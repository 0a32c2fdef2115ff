// The "Tests" page of the survival window and its Kaplan-Meier table texts.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/univariate/survivalCalc.h"

namespace survival {

// Group 1's averages under its name, and with two groups group 2's and the three tests.
QString testsReport(const QString& name1, const Averages& a1, const QString& name2,
                    const Averages* a2, const Tests* tests);

// The table: per group the columns "t" and "S" (4 significant digits), as many rows as the
// longest table plus the header.
QList<QStringList> tableRows(const std::vector<KaplanMeier>& tables);

}  // namespace survival
