#include "platform/matrixgrid.h"

#include <QHeaderView>

TMatrixGridModel::TMatrixGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TMatrixGridModel::setTable(int columns, int rows, CellText cell) {
    beginResetModel();
    columns_ = columns > 0 && rows > 0 ? columns : 0;
    rows_ = columns_ > 0 ? rows : 0;
    cell_ = std::move(cell);
    endResetModel();
}

void TMatrixGridModel::clear() {
    setTable(0, 0, {});
}

int TMatrixGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || rows_ < 1 ? 0 : rows_ - 1;
}

int TMatrixGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QString TMatrixGridModel::text(int col, int row) const {
    if (col < 0 || col >= columns_ || row < 0 || row >= rows_ || !cell_) return QString();
    return cell_(col, row);
}

QVariant TMatrixGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    if (role == Qt::DisplayRole) return text(index.column(), index.row() + 1);
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant TMatrixGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Horizontal) return text(section, 0);
    return QVariant();
}

TMatrixGrid::TMatrixGrid(QWidget* parent) : QTableView(parent), model_(new TMatrixGridModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
}

void TMatrixGrid::setTable(int columns, int rows, TMatrixGridModel::CellText cell) {
    model_->setTable(columns, rows, std::move(cell));
}

void TMatrixGrid::clear() {
    model_->clear();
}

void TMatrixGrid::setDefaultColumnWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
}

QString TMatrixGrid::text() const {
    QString out;
    const int rows = RowCount(), cols = ColumnCount();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            out += Cells(c, r);
            out += c == cols - 1 ? QStringLiteral("\r\n") : QStringLiteral("\t");
        }
    return out;
}
