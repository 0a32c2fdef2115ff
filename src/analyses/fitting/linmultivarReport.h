// The report and the tables of the multivariate linear regression window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/linmultivarCalc.h"

namespace linmultivar {

QString report(const Result& r);

// The grid in the form chosen: 0 "Slopes and intercepts", 1 "Residuals", 2 "Predictions".
// orgx[1..M] is x as selected (missing code kept), a the mean-imputed data, names the data
// columns' names.
QList<QStringList> table(const Result& r, int kind, const TarrayD& orgx, const TarrayDD& a, int M,
                         int N, const QStringList& names);

}  // namespace linmultivar
