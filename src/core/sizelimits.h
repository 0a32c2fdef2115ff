// The largest selections of the analyses that compare every row (or column, sample, event,
// landmark) with every other one, and of the commands that build a table of one thing against
// another.
//
// Such an analysis holds one or more n x n matrices (distances, links, ranks, pairwise tables)
// and spends at least n^2 steps on them; some spend n^3 (an eigenanalysis of the whole matrix,
// joining neighbours, smoothing every lag at every position, solving an n x n system). Their
// windows check the count before anything is allocated. Each window has its own limit: the
// count at which its work, with its default options and the costliest of its usual ones (the
// index, algorithm or statistic chosen; not the repetitions the user asks for, such as
// bootstrap replicates, which show their progress), finishes in about a minute on one core of
// an ordinary desktop, rounded down to a plain number; where the memory of its matrices would
// pass about 2 GB first, the memory sets the limit. The times beside the limits were measured
// on one core of the build machine (RelWithDebInfo, the whole window: computation, tables and
// graphs) on tables of 20 columns of counts unless noted; bench/pairwise_limits.cpp measures
// the costliest of them.
//
// A window that shows an n x n table of texts is held to tableRows instead: there the result
// grid, not the time, is what grows out of reach (4 million cells); its computation finishes
// within seconds at that size. A table of texts that is not square (one list of values against
// another) is held to the cells of the largest square one, tableCells.
//
// The data grid itself holds at most gridRows data rows, gridColumns data columns and, from
// its first data cell to its last filled row and column, gridCells data cells. Paste, Open,
// the rearranging commands and every other command that grows the table refuse what would
// pass them, so that whatever the grid holds, Save writes and Open reads back.
#pragma once

#include <QString>

namespace sizelimits {

// Principal coordinates: the distances and the eigenanalysis of the double-centred matrix
// (n^3): 5000 rows in 72 s (2000 in 4 s), 1 GB.
inline constexpr int pcoRows = 5000;
// Non-metric scaling: eleven runs, each of hundreds of steps over every pair of rows: 1000 rows
// in 73 s in 2-D (500 in 14 s; 3-D takes a fifth more).
inline constexpr int nmdsRows = 1000;
// Neighbour joining: each of the n joins searches the remaining pairs (n^3): 4000 rows in 49 s
// (2000 in 5 s).
inline constexpr int neighjoinRows = 4000;
// Mantel correlogram: every lag smoothed at every position (n^3): 4000 rows in about 42 s
// (3000 in 16 s, 5000 in 85 s and 0.7 GB).
inline constexpr int mantelcorrRows = 4000;
// Hierarchical clustering: the rows' (or, two-way, the columns') similarity and link
// matrices: 10000 rows in 41 s and 1.6 GB (5000 in 8 s); the memory binds first.
inline constexpr int clusterRows = 10000;
// Multivariate normality: the N x N covariance matrix inverted and decomposed, and the
// products of every pair of rows through it: 1000 columns of 1100 rows in 68 s (500 of 1000
// rows in 10 s).
inline constexpr int multinormColumns = 1000;
// Multivariate linear regression: the cross products of every pair of dependent columns and
// their determinants (about n^3.25 with one more row than columns): 1500 columns of 1600 rows
// in 78 s (500 in 2 s), so 1200 in about 37 s.
inline constexpr int linmultivarColumns = 1200;
// Landmark regression: the MANOVA of the dependent columns and the spline of every pair of
// landmarks (n^3): 2000 columns of 2100 rows in 31 s and 0.6 GB (1000 in 3 s), with
// "Expansion factors" and 50 grid lines 6 s more.
inline constexpr int landlinregColumns = 2000;
// Thin-plate splines: the (k + 3) x (k + 3) system of every pair of landmarks (k^3): 2000
// landmarks in 36 s, and each redraw with another option (50 grid lines, expansion factors,
// principal strains) 18 s.
inline constexpr int landTPSLandmarks = 2000;
// Sample rarefaction: every point of the curve and of its variance sums over every number of
// samples (n^2): 20000 samples in 42 s, 0.1 GB.
inline constexpr int samprarefactSamples = 20000;
// Spatial autocorrelation: the n(n - 1)/2 pairs in each of four tables: 10000 points in 24 s
// and 1.2 GB; the memory binds first.
inline constexpr int spatautocorrPoints = 10000;
// Ranking-scaling: the superposition matrices of every pair of retained events (n^2, 20
// wells): 5000 events in 38 s and 0.8 GB (2000 in 5.5 s); 6000 would take about 55 s and 1.2 GB.
inline constexpr int rankingEvents = 5000;
// Several-sample tests: Tukey's and the Mann-Whitney tables of every pair of samples, with
// their p values (n^2): 2000 samples of 10 values in 95 s and 0.8 GB, so 1500 in about
// 55 s; the table of texts alone would take 2000. Samples whose means overlap, where Tukey's p
// of most pairs is the costliest to integrate: 1500 of 10 values in 25 s and 0.5 GB (of 5
// values 20 s; bench/univariate_tukey.cpp times the Tukey table alone).
inline constexpr int anovaSamples = 1500;
// Repeated-measures tests: Tukey's and the Wilcoxon tables of every pair of columns, with their
// p values (n^2): 2000 columns of 10 rows in 103 s and 0.75 GB, so 1500 in about 58 s; 1500
// columns of 10 rows with overlapping means in 29 s and 0.5 GB.
inline constexpr int onewayRepmeasColumns = 1500;
// The partial linear correlation of the correlation table: each pair of columns regressed on
// all the others (about M N^4 steps): 100 columns of 150 rows in 15 s.
inline constexpr int partialColumns = 100;

// A square table of texts on screen (similarity, correlation, beta diversity): 2000 rows are 4
// million cells. At that size similarity takes a few seconds (4000 rows in 3 s and 0.3 GB),
// beta diversity (30 rows) 30 s and 0.4 GB, the correlation table (30 rows) 16 s with
// Pearson's r and 20 s more for Kendall's tau; at 4000 beta diversity takes 97 s and 1.5 GB.
inline constexpr int tableRows = 2000;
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
