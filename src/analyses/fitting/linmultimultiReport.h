// The overall labels and the grid of the multivariate multiple regression window.
#pragma once

#include <QList>
#include <QStringList>

#include "analyses/fitting/linmultimultiCalc.h"

namespace linmultimulti {

// The texts of lambdaLabel, FLabel, df1Label, df2Label and pregLabel.
struct OverallTexts {
    QString lambda, F, df1, df2, p;
};
OverallTexts overallTexts(const Result& r);

// The grid, m(p + 2) + p + 6 rows of 7 cells; names holds the data columns' names (dependent
// ones first). The three section titles are the first cells of rows 0, p + 2 and p + m + 4.
QList<QStringList> gridRows(const Result& r, const QStringList& names);

}  // namespace linmultimulti
