/*
 * Turns a computed matrix into a table with one header row and one header column, as numbers or as
 * finished texts. similarityCells() goes through similarityTable(), so both give the same cells.
 */
#include "analyses/multivariate/similarityReport.h"

#include "core/reportkit.h"

namespace similarity {

report::NumberTable similarityTable(const SimilarityResult& r, const QStringList& rownames) {
    // The number of names sets the size, so the matrix must have at least that many rows and
    // columns, counted from 1.
    const int m = int(rownames.size());
    report::NumberTable t;
    t.columns = t.rows = m + 1;
    t.columnNames = t.rowNames = rownames;
    t.digits = 8;
    if (!r.error.isEmpty()) return t;  // the matrix cells stay empty
    // Cell (c, row) shows matrix[c][row].
    t.values.assign(std::size_t(m) + 1, TarrayD(std::size_t(m) + 1, 0.0));
    for (int c = 1; c <= m; ++c)
        for (int row = 1; row <= m; ++row)
            t.values[std::size_t(row)][std::size_t(c)] = r.matrix[std::size_t(c)][std::size_t(row)];
    return t;
}

std::vector<QStringList> similarityCells(const SimilarityResult& r, const QStringList& rownames) {
    const report::NumberTable t = similarityTable(r, rownames);
    std::vector<QStringList> cells(std::size_t(t.columns));
    for (int c = 0; c < t.columns; ++c)
        for (int row = 0; row < t.rows; ++row) cells[std::size_t(c)] << t(c, row);
    return cells;
}

}  // namespace similarity
