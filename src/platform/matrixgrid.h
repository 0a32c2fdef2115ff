// A read-only results table for large grids of numbers (a sonogram or a scalogram: thousands of
// rows by hundreds of columns). It holds no texts: the owner hands it the table's size and a
// function that writes the text of one cell, and the view asks for the cells it shows, so a
// table of millions of values costs no more than the values themselves. Row 0 is the header
// row; every column is a data column (no header column).
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <QTableView>
#include <functional>

class TMatrixGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellText = std::function<QString(int col, int row)>;

    explicit TMatrixGridModel(QObject* parent = nullptr);

    // The table's size with the header row included, and its texts: cell(col, 0) heads a column.
    void setTable(int columns, int rows, CellText cell);
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    QString text(int col, int row) const;

private:
    int columns_ = 0;
    int rows_ = 0;
    CellText cell_;
};

class TMatrixGrid : public QTableView {
    Q_OBJECT
public:
    explicit TMatrixGrid(QWidget* parent = nullptr);

    // See TMatrixGridModel::setTable; the view keeps its scroll position where it can.
    void setTable(int columns, int rows, TMatrixGridModel::CellText cell);
    void clear();
    void setDefaultColumnWidth(int width);

    // Size with the header row (row 0) included, and the text of a cell ("" outside).
    int ColumnCount() const { return model_->columns(); }
    int RowCount() const { return model_->rows(); }
    QString Cells(int col, int row) const { return model_->text(col, row); }

    // The whole table as the clipboard takes it: TAB between cells, CR LF after every row.
    QString text() const;

private:
    TMatrixGridModel* model_;
};
