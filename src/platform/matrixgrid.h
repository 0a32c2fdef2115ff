// A read-only results table for large grids of numbers (a sonogram, a scalogram, the scores of
// thousands of rows on hundreds of axes). It holds no texts: the owner hands it the table's
// size and a function that writes the text of one cell, and the grid asks for the cells it
// shows or copies, so a table of millions of values costs no more than the values themselves.
// Row 0 is the header row; every column is a data column unless setHeaderColumn makes column
// 0 a fixed header column (row names). Columns keep their default width unless fitted, and a
// fitted column takes the width of its longest text (see TGrid::setCellSource).
#pragma once

#include <QString>
#include <memory>

#include "platform/resultgrid.h"

class TMatrixGrid : public TResultGrid {
    Q_OBJECT
public:
    using CellText = CellSource;

    explicit TMatrixGrid(QWidget* parent = nullptr);

    // The table's size with the header row (and header column) included, and its texts:
    // cell(col, 0) heads a column. The view keeps its scroll position where it can.
    void setTable(int columns, int rows, CellText cell);
    void clear();
    // A table held by the grid as long as it shows it: a value with int fields columns and
    // rows, an operator()(col, row) giving a cell's text (scores kept as numbers), and
    // textLength(col, row) and appendText(col, row, out) as TCellTable has them.
    template <class Table>
    void setTableOf(Table table) {
        class Held : public TCellTable {
        public:
            explicit Held(Table t) : table(std::move(t)) {}
            QString text(int col, int row) const override { return table(col, row); }
            qsizetype textLength(int col, int row) const override {
                return table.textLength(col, row);
            }
            void appendText(int col, int row, QString& out) const override {
                table.appendText(col, row, out);
            }
            const Table table;
        };
        auto held = std::make_shared<const Held>(std::move(table));
        const int columns = held->table.columns, rows = held->table.rows;
        if (columns < 1 || rows < 1) {
            clear();
            return;
        }
        setCellTable(columns, rows, std::move(held));
    }
    // Column 0 shown as a fixed, bold header column.
    void setHeaderColumn(bool on);
    // The look of the other results tables: the header column (row names), and every column
    // as wide as its longest text and at least width pixels.
    void setResultTableLook(int width);

    // The whole table as the clipboard takes it: TAB between cells, CR LF after every row.
    QString text() const;
};
