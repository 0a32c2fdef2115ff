// The result tables of the principal components window, as texts: the eigenvalue summary, the
// scores and the loadings. Numbers in general format (eigenvalues with 6 significant digits,
// everything else with 5) in the user's locale; a value without definition is written "?".
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "analyses/multivariate/pcaCalc.h"
#include "core/reportkit.h"

namespace pca {

// A table of texts addressed (column, row) from 0, headers included, as a result grid shows it.
struct TableText {
    int columns = 0, rows = 0;
    std::vector<QStringList> cells;  // cells[row][column]

    TableText(int columns, int rows);
    const QString& cell(int column, int row) const { return cells[std::size_t(row)][column]; }
    void set(int column, int row, const QString& text) { cells[std::size_t(row)][column] = text; }
};

// The Summary grid: "PC", "Eigenvalue", "% variance" and a row per reported component; five
// columns when the analysis asked for a bootstrap, whose limits ("Eig 2.5%", "Eig 97.5%") are
// written when boot holds a finished one (columns 3 and 4 stay empty otherwise).
TableText summaryTable(const Analysis& a, const BootstrapResult* boot);

// The Scores grid: "PC k" headers, the row names in column 0, the score of each row on each
// reported component (progress is told when it starts).
TableText scoreTable(const Analysis& a, const QStringList& rownames, bool eigenvalueScale,
                     const Progress& progress = {});

// The same table kept as numbers, each text written when asked for (a table of thousands of
// rows on hundreds of components is shown and copied without holding a text per cell).
report::NumberTable scoreCells(const Analysis& a, const QStringList& rownames,
                               bool eigenvalueScale);

// The Loadings grid: "PC k" headers, the column names in column 0, the coefficients or (with
// correlations) the correlation loadings.
TableText loadingTable(const Analysis& a, const QStringList& colnames, bool correlations);
// The same table kept as numbers, its texts written when asked for.
report::NumberTable loadingCells(const Analysis& a, const QStringList& colnames, bool correlations);

}  // namespace pca
