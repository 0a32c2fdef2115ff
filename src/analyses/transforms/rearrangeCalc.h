// The rearranging commands of the Edit menu as plain functions on cell texts and selection
// records. Tables of texts are indexed [row][column] from 0; the handlers in rearrangeUnit read
// them from the grid and write the results back.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"

namespace rearrange {

using TextTable = std::vector<QStringList>;  // [row][column], every row as long as the first

// Rows become columns.
TextTable transposed(const TextTable& t);

// A block of R rows and C columns with groups of a columns side by side becomes one row per
// group: row g holds, for each old row b, that row's a columns of group g. Columns beyond the
// last whole group are dropped. Empty for a < 1.
TextTable groupedColumnsToRows(const TextTable& block, int a);
// A block whose groups are n consecutive rows becomes one row per group, the group's rows side
// by side. Rows beyond the last whole group are dropped. Empty for n < 1.
TextTable groupedRowsToRows(const TextTable& block, int n);

// Counts of the pairs (second, first) of two lists of texts of equal length: the distinct
// texts of first become the columns, of second the rows, each in order of first appearance
// (compared exactly; the empty text is a value like any other). A matrix of more than
// sizelimits::tableCells cells is refused before it is allocated: error set, counts empty.
struct PairCounts {
    QStringList columns;
    QStringList rows;
    std::vector<std::vector<int>> counts;  // [row][column]
    QString error;
};
PairCounts valuePairsToMatrix(const QStringList& first, const QStringList& second);

// A contingency table of the first two data columns of a record: the distinct values of column
// 1 are the row categories, of column 2 the column categories, in order of first appearance
// (equal numbers are one category). Rows with a missing value in either column are not counted.
// A table of more than sizelimits::tableCells cells is refused before it is allocated: error
// set, counts empty.
struct Contingency {
    std::vector<double> rowValues;
    std::vector<double> columnValues;
    std::vector<std::vector<int>> counts;  // [row category][column category]
    QString error;
};
Contingency observationsToContingency(const Tmyarray& a);

// Where Stack grouped rows puts each value: the rows of group g (first group column, groups in
// order of first appearance) go to block g of the record's column count, the t-th row of a
// group to data row t. Rows whose group is missing are left out.
struct Placement {
    int dataRow = 0;     // from 1
    int dataColumn = 0;  // from 1
    double value = missing;
};
std::vector<Placement> stackGroupedRows(const Tmyarray& a);
// The number of rows of the largest group (first group column) that Stack grouped rows places.
int largestGroup(const Tmyarray& a);

// The order in which rows with the sort keys keys[0..] stand after a stable sort: texts that
// read as numbers (in the user's locale) by value and before other texts, other texts
// alphabetically without regard to letter case; empty keys last in both directions.
std::vector<int> sortOrder(const QStringList& keys, bool descending);

}  // namespace rearrange
