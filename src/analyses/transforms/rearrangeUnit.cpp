#include "analyses/transforms/rearrangeUnit.h"

#include "analyses/transforms/rearrangeCalc.h"
#include "core/colors.h"
#include "core/sizelimits.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {

constexpr int firstDataRow = 3;
constexpr int firstDataCol = 4;

// Texts of grid rows r0..r1 and columns c0..c1.
rearrange::TextTable readBlock(const TGrid& g, int r0, int r1, int c0, int c1) {
    rearrange::TextTable t;
    for (int r = r0; r <= r1; ++r) {
        QStringList line;
        line.reserve(c1 - c0 + 1);
        for (int c = c0; c <= c1; ++c) line << g.Cells(c, r);
        t.push_back(std::move(line));
    }
    return t;
}

void clearDataArea(TGrid& g) {
    g.clearTexts(firstDataCol, firstDataRow);
}

// Refuses (with its box) a result of rows x columns data cells that the grid cannot hold, the
// grid's size raised to at least rows + 3 by columns + 4; true when it fits.
bool resultFits(const TGrid& g, qint64 rows, qint64 columns) {
    const QString why =
        TmainForm::gridLimitRefusal(std::max<qint64>(g.RowCount(), rows + firstDataRow),
                                    std::max<qint64>(g.ColumnCount(), columns + firstDataCol),
                                    rows + firstDataRow - 1, columns + firstDataCol - 1);
    if (why.isEmpty()) return true;
    refuse(why);
    return false;
}

void setPlainRow(TGrid& g, int r, const QString& name) {
    g.setCells(1, r, "Black");
    g.setColors(1, r, claBlack);
    g.setCells(2, r, "Dot");
    g.setCells(3, r, name);
}

void setPlainColumn(TGrid& g, int c, const QString& name) {
    g.setCells(c, 1, "-");
    g.setColumnMarker(c, QString());
    g.setCells(c, 2, name);
}

// Raises the column count to n; the new columns get type "-" and their grid index as name.
void growColumns(TGrid& g, int n) {
    const int old = g.ColumnCount();
    if (old >= n) return;
    g.setColumnCount(n);
    for (int c = old; c < n; ++c) setPlainColumn(g, c, QString::number(c));
}

// Asks for a whole number above 0; false (silently) for anything else.
bool askGroupSize(const QString& caption, const QString& prompt, int& n) {
    QString answer;
    if (!InputQuery(caption, prompt, answer)) return false;
    bool ok = false;
    n = answer.trimmed().toInt(&ok);
    return ok && n > 0;
}

// The error box for a group size larger than the table's extent.
void groupTooLarge(const QString& what, int most, const QString& unit) {
    refuse(QString("%1 must be at most the number of %2 (%3)").arg(what, unit).arg(most));
}

// Writes a table of texts into the data area from its first cell.
void writeDataBlock(TGrid& g, const rearrange::TextTable& t) {
    for (std::size_t r = 0; r < t.size(); ++r)
        for (int c = 0; c < t[r].size(); ++c)
            g.setCells(firstDataCol + c, firstDataRow + int(r), t[r][c]);
}

void sortRows(TmainForm& main, bool descending) {
    TcolumnsP columns;
    if (!main.getcolumns(columns)) return;
    TGrid& g = *main.MainGrid;
    const int key = std::max(columns->firstcol, firstDataCol);
    columns.reset();
    // Rows 0-2 (header, types, names) stay on top whatever the keys: only data rows move.
    QStringList keys;
    for (int r = firstDataRow; r < g.RowCount(); ++r) keys << g.Cells(key, r);
    const std::vector<int> order = rearrange::sortOrder(keys, descending);
    const int cols = g.ColumnCount();
    std::vector<std::vector<QString>> texts(order.size());
    std::vector<std::vector<TAlphaColor>> colours(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int r = firstDataRow + int(k);
        texts[k].reserve(std::size_t(cols));
        colours[k].reserve(std::size_t(cols));
        for (int c = 1; c < cols; ++c) {
            texts[k].push_back(g.Cells(c, r));
            colours[k].push_back(g.Colors(c, r));
        }
    }
    GridChange change(main);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t from = std::size_t(order[k]);
        if (from == k) continue;
        const int r = firstDataRow + int(k);
        for (int c = 1; c < cols; ++c) {
            g.setCells(c, r, texts[from][std::size_t(c - 1)]);
            g.setColors(c, r, colours[from][std::size_t(c - 1)]);
        }
    }
    // The snapshot follows the sort, so that undo and redo take exactly this step.
    change.commit(false);
}

}  // namespace

void MenuItemTransposeClick(TmainForm& main) {
    int maxrow = 0, maxcol = 0;
    main.boundgrid(maxrow, maxcol);
    if (maxrow < firstDataRow || maxcol < firstDataCol) return;
    TGrid& g = *main.MainGrid;
    // The grid becomes maxcol + 1 rows by maxrow + 3 columns: the table and one empty data row
    // and column beyond it, except where that column would pass the grid's limit. The limits
    // are checked against the table itself.
    const int rows = maxcol + 1;
    const bool spareColumn = maxrow - 2 < sizelimits::gridColumns;
    const int cols = spareColumn ? maxrow + 3 : maxrow + 2;
    const QString why = TmainForm::gridLimitRefusal(rows, cols, maxcol - 1, maxrow + 1);
    if (!why.isEmpty()) return refuse(why);
    GridChange change(main);
    // The name row with the data rows, the name column with the data columns.
    const rearrange::TextTable block = readBlock(g, 2, maxrow, 3, maxcol);
    const rearrange::TextTable t = rearrange::transposed(block);
    g.setRowCount(rows);
    g.setColumnCount(cols);
    // Old cell (c, r) goes to (r + 1, c - 1).
    for (std::size_t i = 0; i < t.size(); ++i)
        for (int j = 0; j < t[i].size(); ++j) g.setCells(j + 3, int(i) + 2, t[i][j]);
    for (int c = firstDataCol; c < cols; ++c) {
        g.setColumnMarker(c, QString());
        g.setCells(c, 1, "-");
        g.setCells(c, rows - 1, QString());
    }
    for (int r = firstDataRow; r < rows; ++r) {
        g.setCells(0, r, QString::number(r - 2));
        g.setCells(1, r, "Black");
        g.setColors(1, r, claBlack);
        g.setCells(2, r, "Dot");
        if (spareColumn) g.setCells(cols - 1, r, QString());
    }
    g.setCells(3, rows - 1, QString::number(rows - 3));
    g.setLeftCol(1);
    g.setTopRow(1);
    change.commit(false);
}

void sortascMenuItemClick(TmainForm& main) {
    sortRows(main, false);
}

void MenuItemSortdescClick(TmainForm& main) {
    sortRows(main, true);
}

void MenuItemValuePairsClick(TmainForm& main) {
    int maxrow = 0, maxcol = 0;
    main.boundgrid(maxrow, maxcol);
    // An empty table has no pairs; the grid is not cut down to nothing.
    if (maxrow < firstDataRow) return;
    TGrid& g = *main.MainGrid;
    QStringList first, second;
    for (int r = firstDataRow; r <= maxrow; ++r) {
        first << g.Cells(firstDataCol, r);
        second << g.Cells(firstDataCol + 1, r);
    }
    const rearrange::PairCounts p = rearrange::valuePairsToMatrix(first, second);
    if (!p.error.isEmpty()) {
        refuse(p.error);
        return;
    }
    const QString why = TmainForm::gridLimitRefusal(p.rows.size() + 3, p.columns.size() + 4,
                                                    p.rows.size() + 2, p.columns.size() + 3);
    if (!why.isEmpty()) return refuse(why);
    GridChange change(main);
    g.setRowCount(int(p.rows.size()) + 3);
    g.setColumnCount(int(p.columns.size()) + 4);
    for (int j = 0; j < p.columns.size(); ++j) setPlainColumn(g, j + 4, p.columns[j]);
    for (int i = 0; i < p.rows.size(); ++i) {
        g.setCells(0, i + 3, QString::number(i + 1));
        setPlainRow(g, i + 3, p.rows[i]);
        for (int j = 0; j < p.columns.size(); ++j)
            g.setCells(j + 4, i + 3, QString::number(p.counts[std::size_t(i)][std::size_t(j)]));
    }
    change.commit(false);
}

void MenuItemStackGroupsClick(TmainForm& main) {
    TmyarrayP arr;
    if (!main.getarray(arr)) return;
    const int C = arr->numcolumns, G = arr->numgroups1;
    TGrid& g = *main.MainGrid;
    // One block of C columns a group, as many rows as the largest group: refused from the
    // counts before anything is built.
    if (!resultFits(g, rearrange::largestGroup(*arr), qint64(G) * C)) return;
    const std::vector<rearrange::Placement> placed = rearrange::stackGroupedRows(*arr);
    GridChange change(main);
    growColumns(g, G * C + 4);
    for (int c = firstDataCol; c < g.ColumnCount(); ++c) {
        g.setCells(c, 1, "-");
        g.setColumnMarker(c, QString());
    }
    for (int b = 1; b <= G; ++b)
        for (int j = 1; j <= C; ++j) g.setCells((b - 1) * C + j + 3, 2, arr->colnames[j - 1]);
    clearDataArea(g);
    for (const rearrange::Placement& p : placed)
        g.setCells(p.dataColumn + 3, p.dataRow + 2, gridNumberText(p.value, 15));
    change.commit(false);
}

void MenuItemGroupcolMultiClick(TmainForm& main) {
    int maxrow = 0, maxcol = 0;
    main.boundgrid(maxrow, maxcol);
    if (maxrow < firstDataRow || maxcol < firstDataCol) return;
    int a = 0;
    if (!askGroupSize("Enter number of columns per group", "Cols/group:", a)) return;
    // More columns per group than there are columns would make no group and only clear the
    // table (and a huge answer would widen the grid past what it can hold).
    if (a > maxcol - 3) return groupTooLarge("Cols/group", maxcol - 3, "columns");
    TGrid& g = *main.MainGrid;
    const int R = maxrow - 2;
    // One row a group of a columns, each row the R rows' a columns side by side.
    if (!resultFits(g, (maxcol - 3) / a, qint64(R) * a)) return;
    const rearrange::TextTable block = readBlock(g, firstDataRow, maxrow, firstDataCol, maxcol);
    const rearrange::TextTable t = rearrange::groupedColumnsToRows(block, a);
    GridChange change(main);
    growColumns(g, R * a + 4);
    const int oldRows = g.RowCount();
    if (oldRows < int(t.size()) + 3) {
        g.setRowCount(int(t.size()) + 3);
        for (int r = oldRows; r < g.RowCount(); ++r) {
            g.setCells(0, r, QString::number(r - 2));
            setPlainRow(g, r, QString::number(r));
        }
    }
    clearDataArea(g);
    writeDataBlock(g, t);
    change.commit(false);
}

void MenuItemGrouprowMultivarClick(TmainForm& main) {
    int maxrow = 0, maxcol = 0;
    main.boundgrid(maxrow, maxcol);
    if (maxrow < firstDataRow || maxcol < firstDataCol) return;
    int n = 0;
    if (!askGroupSize("Enter number of rows per group", "Rows/group:", n)) return;
    // More rows per group than there are rows would make no group and only clear the table
    // (and a huge answer would widen the grid past what it can hold).
    if (n > maxrow - 2) return groupTooLarge("Rows/group", maxrow - 2, "rows");
    TGrid& g = *main.MainGrid;
    const int C = maxcol - 3;
    // One row a group of n rows, the group's rows side by side.
    if (!resultFits(g, (maxrow - 2) / n, qint64(C) * n)) return;
    const rearrange::TextTable block = readBlock(g, firstDataRow, maxrow, firstDataCol, maxcol);
    const rearrange::TextTable t = rearrange::groupedRowsToRows(block, n);
    GridChange change(main);
    growColumns(g, C * n + 4);
    clearDataArea(g);
    writeDataBlock(g, t);
    change.commit(false);
}

void MenuItemNomtoContingClick(TmainForm& main) {
    TmyarrayP arr;
    if (!main.getarray(arr)) return;
    if (arr->numcolumns != 2) {
        refuse("Must select two columns");
        return;
    }
    const rearrange::Contingency t = rearrange::observationsToContingency(*arr);
    if (!t.error.isEmpty()) {
        refuse(t.error);
        return;
    }
    TGrid& g = *main.MainGrid;
    if (!resultFits(g, qint64(t.rowValues.size()), qint64(t.columnValues.size()))) return;
    GridChange change(main);
    const int ncols = int(t.columnValues.size());
    if (g.ColumnCount() < ncols + 4) {
        const int old = g.ColumnCount();
        g.setColumnCount(ncols + 4);
        for (int c = old; c < g.ColumnCount(); ++c) {
            g.setCells(c, 1, "-");
            g.setColumnMarker(c, QString());
        }
    }
    for (std::size_t i = 0; i < t.rowValues.size(); ++i)
        g.setCells(3, int(i) + 3, "r" + gridNumberText(t.rowValues[i], 15));
    for (int j = 0; j < ncols; ++j)
        g.setCells(j + 4, 2, "c" + gridNumberText(t.columnValues[std::size_t(j)], 15));
    clearDataArea(g);
    for (std::size_t i = 0; i < t.rowValues.size(); ++i)
        for (int j = 0; j < ncols; ++j)
            g.setCells(j + 4, int(i) + 3, QString::number(t.counts[i][std::size_t(j)]));
    change.commit(false);
}
