#include "platform/resultgrid.h"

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
