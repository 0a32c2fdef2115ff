/*
 * Sets up a read-only grid and fills it from lists of rows or columns that may differ in length.
 * Both fills measure the longest list, size and empty the grid through resetGrid, then write the
 * texts cell by cell.
 */
#include "platform/resultgrid.h"

#include <algorithm>

TResultGrid::TResultGrid(QWidget* parent) : TGrid(parent) {
    setReadOnly(true);
    setDefaultRowHeight(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(TGridSelectionMode::CellRange);
    // A label or a number is never cut short.
    setFitColumnsToText(true);
}

void TResultGrid::resetGrid(int columns, int rows) {
    BeginUpdate();
    setRowCount(rows);
    setColumnCount(columns);
    clearCells();
    EndUpdate();
}

void TResultGrid::fillRows(const QList<QStringList>& rows) {
    int width = 0;
    for (const QStringList& r : rows) width = std::max(width, int(r.size()));
    BeginUpdate();
    // This nests resetGrid's own update pair inside the outer one. Rows of 3 and 5 texts give 5
    // columns, and the last two cells of the shorter row stay empty.
    resetGrid(width, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) setCells(c, r, rows[r][c]);
    EndUpdate();
}

void TResultGrid::fillColumns(const std::vector<QStringList>& columns) {
    int height = 0;
    for (const QStringList& c : columns) height = std::max(height, int(c.size()));
    BeginUpdate();
    resetGrid(int(columns.size()), height);
    for (int c = 0; c < int(columns.size()); ++c)
        for (int r = 0; r < columns[std::size_t(c)].size(); ++r)
            setCells(c, r, columns[std::size_t(c)][r]);
    EndUpdate();
}
