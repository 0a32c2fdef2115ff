// The largest selections of the analyses that compare every row (or column, sample, event,
// landmark) with every other one, and of the commands that build a table of one thing against
// another.
//
// Such an analysis holds one or more n x n matrices (distances, links, ranks, pairwise tables)
// and spends at least n^2 steps on them; some spend n^3 (an eigenanalysis of the whole matrix,
// joining neighbours, smoothing every lag at every position, solving an n x n system). Their
// windows check the count before anything is allocated, against limits that an ordinary
// desktop (a few gigabytes of memory, one core) finishes in well under a minute:
//   matrixRows  n^2 memory and time: 5000 rows are 25 million cells, 200 MB per matrix;
//   tableRows   an n x n table of texts on screen: 2000 rows are 4 million cells;
//   cubicRows   n^3 time: 1000 rows are 10^9 steps, some seconds, without progress inside
//               the eigenanalysis.
// A table of texts that is not square (one list of values against another) is held to the
// cells of the largest square one, tableCells.
//
// The data grid itself holds at most gridRows data rows, gridColumns data columns and, from
// its first data cell to its last filled row and column, gridCells data cells. Paste, Open,
// the rearranging commands and every other command that grows the table refuse what would
// pass them, so that whatever the grid holds, Save writes and Open reads back.
#pragma once

#include <QString>

namespace sizelimits {

inline constexpr int matrixRows = 5000;
inline constexpr int tableRows = 2000;
inline constexpr int cubicRows = 1000;
inline constexpr qint64 tableCells = qint64(tableRows) * tableRows;

inline constexpr int gridRows = 2'000'000;
inline constexpr int gridColumns = 100'000;
inline constexpr qint64 gridCells = 20'000'000;

// The refusal of n rows (or what: "columns", "samples", ...) beyond limit, "Too many rows:
// 20000. This analysis compares every pair of rows and takes at most 5000."; an empty text
// within the limit.
inline QString checkRows(int n, int limit, const QString& what = QStringLiteral("rows")) {
    if (n <= limit) return QString();
    return QStringLiteral(
               "Too many %1: %2. This analysis compares every pair of %1 and takes "
               "at most %3.")
        .arg(what)
        .arg(n)
        .arg(limit);
}

// The refusal of a table of rows x columns cells beyond limit cells, "Too many cells: 20000
// rows by 20000 columns are 400000000 cells, at most 4000000."; an empty text within the limit.
inline QString checkCells(qint64 rows, qint64 columns, qint64 limit = tableCells) {
    const qint64 cells = rows * columns;
    if (cells <= limit) return QString();
    return QStringLiteral("Too many cells: %1 rows by %2 columns are %3 cells, at most %4.")
        .arg(rows)
        .arg(columns)
        .arg(cells)
        .arg(limit);
}

// The refusal of a table of rows x columns data cells that the data grid cannot hold, "The
// table would be too large: 2500000 rows, at most 2000000."; an empty text when it fits.
inline QString checkGrid(qint64 rows, qint64 columns) {
    const QString start = QStringLiteral("The table would be too large: ");
    if (rows > gridRows)
        return start + QStringLiteral("%1 rows, at most %2.").arg(rows).arg(gridRows);
    if (columns > gridColumns)
        return start + QStringLiteral("%1 columns, at most %2.").arg(columns).arg(gridColumns);
    if (rows * columns > gridCells)
        return start + QStringLiteral("%1 rows by %2 columns are %3 cells, at most %4.")
                           .arg(rows)
                           .arg(columns)
                           .arg(rows * columns)
                           .arg(gridCells);
    return QString();
}

}  // namespace sizelimits
