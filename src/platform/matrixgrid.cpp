/*
 * A table whose cell texts come from a function as they are needed. The grid starts at 0 by 0,
 * setTable gives it a size and a source, and clear takes it back to empty.
 */
#include "platform/matrixgrid.h"

TMatrixGrid::TMatrixGrid(QWidget* parent) : TResultGrid(parent) {
    setFitColumnsToText(false);
    setFixedColumns(0);
    setColumnCount(0);
    setRowCount(0);
}

void TMatrixGrid::setTable(int columns, int rows, CellText cell) {
    // A size below 1 by 1 or an empty function clears the grid, so the former table doesn't stay
    // on show.
    if (columns < 1 || rows < 1 || !cell) {
        clear();
        return;
    }
    setCellSource(columns, rows, std::move(cell));
}

void TMatrixGrid::clear() {
    BeginUpdate();
    clearCells();
    setRowCount(0);
    setColumnCount(0);
    EndUpdate();
}

void TMatrixGrid::setHeaderColumn(bool on) {
    setFixedColumns(on ? 1 : 0);
}

void TMatrixGrid::setResultTableLook(int width) {
    setHeaderColumn(true);
    setDefaultColumnWidth(width);
    setFitColumnsToText(true);
}

QString TMatrixGrid::text() const {
    return gridtotext(*this);
}
