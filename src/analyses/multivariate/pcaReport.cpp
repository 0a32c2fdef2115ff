/*
 * Turns a finished analysis into the contents of the result grids. The summary is written as text
 * at once, while scores and loadings are first gathered as a table of numbers, which the cell
 * functions return and the text functions write out. The arrays of the analysis count from 1 and
 * the grids from 0, so the headers take index 0 and component k lands at index k without a shift.
 */
#include "analyses/multivariate/pcaReport.h"

#include <algorithm>

#include "core/reportkit.h"

namespace pca {

// A negative count gives no cells instead of a huge unsigned size; columns and rows keep the
// number passed in.
TableText::TableText(int columns_, int rows_)
    : columns(columns_),
      rows(rows_),
      cells(std::size_t(std::max(rows_, 0)), QStringList(std::max(columns_, 0), QString())) {}

namespace {

QString componentHeader(int k) {
    return "PC " + QString::number(k);
}

}  // namespace

TableText summaryTable(const Analysis& a, const BootstrapResult* boot) {
    // The width follows a.bootn, not boot, so the table shown before the replicates run has the
    // same five columns as the one with the limits.
    TableText t(a.bootn > 0 ? 5 : 3, a.numcomp + 1);
    t.set(0, 0, "PC");
    t.set(1, 0, "Eigenvalue");
    t.set(2, 0, "% variance");
    const bool intervals = a.bootn > 0 && boot && boot->error.isEmpty();
    if (intervals) {
        t.set(3, 0, "Eig 2.5%");
        t.set(4, 0, "Eig 97.5%");
    }
    const TarrayD share = percentages(a);
    for (int k = 1; k <= a.numcomp; ++k) {
        t.set(0, k, QString::number(k));
        t.set(1, k, report::num(a.d[k], 6));
        t.set(2, k, report::num(share[k], 5));
        if (intervals) {
            t.set(3, k, report::num(boot->eiglo[k], 5));
            t.set(4, k, report::num(boot->eighi[k], 5));
        }
    }
    return t;
}

namespace {

// A table of one row per name and one column per component ("PC k").
report::NumberTable componentTable(const Analysis& a, const QStringList& names, int count,
                                   TarrayDD values) {
    report::NumberTable c;
    // One column more for the names and one row more for the headers: 3 components and 50 names
    // give 4 by 51.
    c.columns = a.numcomp + 1;
    c.rows = count + 1;
    for (int k = 1; k <= a.numcomp; ++k) c.columnNames << componentHeader(k);
    c.rowNames = names.mid(0, count);
    c.values = std::move(values);
    return c;
}

TableText tableTexts(const report::NumberTable& cells) {
    TableText t(cells.columns, cells.rows);
    for (int k = 0; k < cells.columns; ++k)
        for (int i = 0; i < cells.rows; ++i) t.set(k, i, cells(k, i));
    return t;
}

}  // namespace

report::NumberTable scoreCells(const Analysis& a, const QStringList& rownames,
                               bool eigenvalueScale) {
    return componentTable(a, rownames, a.M, scoreMatrix(a, eigenvalueScale));
}

TableText scoreTable(const Analysis& a, const QStringList& rownames, bool eigenvalueScale,
                     const Progress& progress) {
    reportProgress(progress, 0, 1);
    return tableTexts(scoreCells(a, rownames, eigenvalueScale));
}

report::NumberTable loadingCells(const Analysis& a, const QStringList& colnames,
                                 bool correlations) {
    // Index 0 of both dimensions is an unused place, as the loops and the analysis count from 1.
    TarrayDD values(std::size_t(a.N) + 1, TarrayD(std::size_t(a.numcomp) + 1, 0.0));
    for (int i = 1; i <= a.N; ++i)
        for (int k = 1; k <= a.numcomp; ++k)
            values[std::size_t(i)][std::size_t(k)] =
                correlations ? correlationLoading(a, i, k) : a.V[i][k];
    return componentTable(a, colnames, a.N, std::move(values));
}

TableText loadingTable(const Analysis& a, const QStringList& colnames, bool correlations) {
    return tableTexts(loadingCells(a, colnames, correlations));
}

}  // namespace pca
