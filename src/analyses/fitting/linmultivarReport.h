// The report and the tables of the multivariate linear regression window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/linmultivarCalc.h"

namespace linmultivar {

QString report(const Result& r);

// The forms of the grid, and their names in the enum's order.
enum class TableKind { Coefficients = 0, Residuals = 1, Predictions = 2 };
inline constexpr int tableKindCount = 3;
inline constexpr const char* tableKindNames[tableKindCount] = {"Slopes and intercepts", "Residuals",
                                                               "Predictions"};

// The grid in the form chosen. orgx[1..M] is x as selected (missing code kept), a the
// mean-imputed data, names the data columns' names.
QList<QStringList> table(const Result& r, TableKind kind, const TarrayD& orgx, const TarrayDD& a,
                         int M, int N, const QStringList& names);

}  // namespace linmultivar
