// The largest selections of the analyses that compare every row with every other one.
//
// Such an analysis holds one or more n x n matrices (distances, links, ranks) and spends at
// least n^2 steps on them; some spend n^3 (an eigenanalysis of the whole matrix, joining
// neighbours, smoothing every lag at every position). Their windows check the number of rows
// before anything is allocated, against limits that an ordinary desktop (a few gigabytes of
// memory, one core) finishes in well under a minute:
//   matrixRows  n^2 memory and time: 5000 rows are 25 million cells, 200 MB per matrix;
//   tableRows   an n x n table of texts on screen: 2000 rows are 4 million cells;
//   cubicRows   n^3 time: 1000 rows are 10^9 steps, some seconds, without progress inside
//               the eigenanalysis.
#pragma once

#include <QString>

namespace sizelimits {

inline constexpr int matrixRows = 5000;
inline constexpr int tableRows = 2000;
inline constexpr int cubicRows = 1000;

// The refusal of n rows (or columns: what) beyond limit, "Too many rows: 20000. This analysis
// compares every pair of rows and takes at most 5000."; an empty text within the limit.
inline QString checkRows(int n, int limit, const QString& what = QStringLiteral("rows")) {
    if (n <= limit) return QString();
    return QStringLiteral(
               "Too many %1: %2. This analysis compares every pair of %1 and takes "
               "at most %3.")
        .arg(what)
        .arg(n)
        .arg(limit);
}

}  // namespace sizelimits
