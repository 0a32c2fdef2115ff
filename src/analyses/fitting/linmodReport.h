// The texts of the "Linear fit" window: the Statistics report of one regression, the residual
// report beside the residual table, the table itself and the comparison of slopes. Numbers in
// general format with 5 significant digits in the user's locale; "?" for a number that could not
// be computed.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analyses/fitting/linmodCalc.h"

namespace linmod {

// "Ordinary Least Squares Regression", "RMA Regression", "MA regression", "Robust Regression".
QString methodTitle(Method method);

// The Statistics page for one regression; pairName is the pair's entry in the x-y pair lists.
// After a bootstrap that failed its interval lines show no numbers.
QString statsReport(const Regression& r, const Options& options, const QString& pairName);

// The report at the right of the Residuals page.
QString residualReport(const Regression& r);

// The Compare regressions page.
QString compareReport(const Comparison& c);

// The Residuals table: for regression k the columns 4k - 4 .. 4k - 1 (x, y, fitted value,
// residual) and rows 1..n of its pairs below the header row; columns[k - 1] names regression k's
// x and y columns ("x" and "y" for a single column). A failed regression shows its pairs with
// "?" for the fitted values and residuals. With Log-log the table holds the fitted (log10) data.
struct ResidualTable {
    int columns = 0, rows = 0;
    std::vector<QStringList> cells;  // [row][column]
    QString cell(int column, int row) const;
};
struct ColumnNames {
    QString x, y;
};
ResidualTable residualTable(const std::vector<Regression>& regressions,
                            const std::vector<Pairs>& pairs, const std::vector<ColumnNames>& names,
                            bool singleColumn, bool loglog, int numrows);

}  // namespace linmod
