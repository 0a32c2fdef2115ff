/*
 * Stores the grid that file readers fill, and builds it up within size limits. Rows and cells are
 * stored only as far as something was written, while rows and cols give the nominal size; reading
 * beyond the stored part yields an empty text. A reader usually starts from resetContent and
 * writes through GridBuilder, which grows the grid, fills in default attributes and remembers
 * which limit stopped it. A false from the builder means that the cell was not written.
 */
#include "main/formats/gridcontent.h"

#include <algorithm>

namespace formats {

const char* const couldNotOpenMessage = "Could not open file";
const char* const emptyFileMessage = "The file is empty";
const char* const tooLargeMessage = "The file is too large to open";
const char* const notTextMessage = "The file is not a text file";
const char* const noDataMessage = "The file holds no data";
const char* const tooLargeHeaderMessage =
    "The header of the file asks for a table too large to open";

namespace {
// at() returns a reference, so the empty text has to outlive the call.
const QString emptyText;
}

QString tooLargeFor(long long limit, const QString& what, const char* message) {
    return QString("%1: more than %2 %3").arg(message).arg(limit).arg(what);
}

QString tooLargeFor(SizeLimit limit, const char* message) {
    switch (limit) {
        case SizeLimit::Bytes:
            return tooLargeFor(maxDataFileBytes / (1024 * 1024), "MB", message);
        case SizeLimit::Lines:
            return tooLargeFor(maxGridRows, "lines", message);
        case SizeLimit::Rows:
            return tooLargeFor(sizelimits::gridRows, "rows", message);
        case SizeLimit::Columns:
            return tooLargeFor(sizelimits::gridColumns, "columns", message);
        case SizeLimit::Cells:
            break;
    }
    // Cells leaves the switch to end here, which gives the function a result on every path.
    return tooLargeFor(maxGridCells, "cells", message);
}

const QString& GridContent::at(int col, int row) const {
    if (row < 0 || col < 0 || row >= int(cells.size())) return emptyText;
    const auto& line = cells[std::size_t(row)];
    if (col >= int(line.size())) return emptyText;
    return line[std::size_t(col)];
}

void GridContent::set(int col, int row, const QString& text) {
    // Cells outside the nominal size are dropped silently, so the grid must be grown before it is
    // written to.
    if (row < 0 || col < 0 || row >= rows || col >= cols) return;
    if (int(cells.size()) <= row) {
        // An empty text beyond the stored part needs no storage, because at() already reads it as
        // empty.
        if (text.isEmpty()) return;
        cells.resize(std::size_t(row) + 1);
    }
    auto& line = cells[std::size_t(row)];
    if (int(line.size()) <= col) {
        if (text.isEmpty()) return;
        line.resize(std::size_t(col) + 1);
    }
    line[std::size_t(col)] = text;
}

void GridContent::growTo(int newRows, int newCols) {
    rows = std::max(rows, newRows);
    cols = std::max(cols, newCols);
}

long long GridContent::storedCells() const {
    long long n = 0;
    for (const auto& line : cells) n += (long long)line.size();
    return n;
}

void GridContent::bound(int& maxrow, int& maxcol) const {
    maxrow = 0;
    maxcol = 0;
    for (int r = 3; r < int(cells.size()) && r < rows; ++r) {
        const auto& line = cells[std::size_t(r)];
        // Scanning from the right, the first filled cell settles the row. With texts at (4, 3) and
        // (7, 5) the result is maxrow 5 and maxcol 7.
        for (int c = std::min(int(line.size()), cols) - 1; c >= 4; --c)
            if (!line[std::size_t(c)].isEmpty()) {
                maxrow = r;
                maxcol = std::max(maxcol, c);
                break;
            }
    }
}

bool holdsData(const GridContent& grid) {
    int maxrow = 0, maxcol = 0;
    grid.bound(maxrow, maxcol);
    // Data rows start at 3, so 0 can only mean that none was found.
    return maxrow > 0;
}

GridContent resetContent(int rows, int cols) {
    GridContent g;
    g.rows = rows;
    g.cols = cols;
    g.set(1, 0, "Color");
    g.set(2, 0, "Symbol");
    g.set(3, 0, "Name");
    g.set(0, 1, "Type");
    g.set(0, 2, "Name");
    // Rows 3 to 101 get the numbers 1 to 99; set() ignores those beyond the requested size.
    for (int r = 3; r <= 101; ++r) {
        const QString number = QString::number(r - 2);
        g.set(0, r, number);
        g.set(1, r, "Black");
        g.set(2, r, "Dot");
        g.set(3, r, number);
    }
    for (int c = 4; c <= 29; ++c) {
        // Column 4 gives 65, "A", and column 29 gives 90, "Z".
        const QString letter(QChar(c + 61));
        g.set(c, 0, letter);
        g.set(c, 1, "-");
        g.set(c, 2, letter);
    }
    return g;
}

ReadResult readFailure(const QString& message) {
    ReadResult r;
    r.error = message;
    return r;
}

ReadResult readNotTakenResult() {
    ReadResult r;
    r.notTaken = true;
    return r;
}

GridBuilder::GridBuilder(GridContent& grid, ColumnName newColumnName)
    : g_(grid), columnName_(newColumnName) {}

bool GridBuilder::ensureRow(int row) {
    if (row < g_.rows) return true;
    if (row >= maxGridRows) {
        passed_ = SizeLimit::Rows;
        return false;
    }
    static const QString black = QStringLiteral("Black"), dot = QStringLiteral("Dot");
    // The old size is taken before growing, so that only new rows get defaults; the lower bound of
    // 3 spares the header rows.
    const int first = g_.rows;
    g_.growTo(row + 1, 0);
    for (int r = std::max(first, 3); r <= row; ++r) {
        g_.set(1, r, black);
        g_.set(2, r, dot);
        g_.set(3, r, QString::number(r - 2));
    }
    return true;
}

bool GridBuilder::ensureColumn(int col) {
    if (col < g_.cols) return true;
    if (col >= maxGridColumns) {
        passed_ = SizeLimit::Columns;
        return false;
    }
    const int first = g_.cols;
    g_.growTo(0, col + 1);
    static const QString untyped = QStringLiteral("-");
    for (int c = std::max(first, 4); c <= col; ++c) {
        g_.set(c, 1, untyped);
        // For column 5, GridNumber writes "5" and DataNumber writes "2".
        if (columnName_ == ColumnName::GridNumber) g_.set(c, 2, QString::number(c));
        if (columnName_ == ColumnName::DataNumber) g_.set(c, 2, QString::number(c - 3));
    }
    return true;
}

bool GridBuilder::put(int col, int row, const QString& text) {
    if (!ensureRow(row) || !ensureColumn(col)) return false;
    // A row holds its cells up to its last written one: what counts is how far it grows into
    // the data columns.
    if (row >= 3 && col >= 4) {
        // Only growth is charged to the cell limit: a row holding 6 cells and written at column 9
        // reserves 4, while rewriting a held cell reserves none. Columns 0-3 are not counted.
        const qsizetype held = row < int(g_.cells.size()) ? g_.cells[std::size_t(row)].size() : 0;
        const qsizetype from = std::max<qsizetype>(held, 4);
        if (col >= from && !reserveCells(col + 1 - from)) return false;
    }
    g_.set(col, row, text);
    return true;
}

bool GridBuilder::reserveCells(long long n) {
    // Comparing with what remains avoids adding first, and a refused request leaves the count
    // unchanged.
    if (n > maxGridCells - cells_) {
        passed_ = SizeLimit::Cells;
        return false;
    }
    cells_ += n;
    return true;
}

}  // namespace formats
