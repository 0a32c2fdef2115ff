// The texts of a whole data grid, as the file readers build it and the file writers take it:
// a plain table addressed like the main grid, (column, row) from 0, with row 0 the header row,
// row 1 the column types, row 2 the column names, column 1 the row colours, column 2 the row
// symbols, column 3 the row names and the data from row 3 and column 4. Readers and writers
// work on it without widgets, so they are tested and fuzzed on their own.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "core/sizelimits.h"

namespace formats {

// Bounds on what a data file may make of the grid; a file beyond them is refused with
// tooLargeFor the limit instead of exhausting the memory. They are the data grid's own limits
// (core/sizelimits.h), counted here in grid rows and columns (the header, type and name rows,
// the colour, symbol and name columns included), so that every table the grid holds opens
// again once saved. A saved table of the most cells the grid holds, at some tens of
// characters a cell, stays within maxDataFileBytes.
constexpr long long maxDataFileBytes = 1024LL * 1024 * 1024;
constexpr int maxGridRows = sizelimits::gridRows + 3;
constexpr int maxGridColumns = sizelimits::gridColumns + 4;
constexpr long long maxGridCells = sizelimits::gridCells;

// Messages of the readers.
extern const char* const couldNotOpenMessage;  // "Could not open file"
extern const char* const emptyFileMessage;
extern const char* const notTextMessage;
// "The file holds no data": a file of an exchange format that makes no data cell (one cut
// before its first data, or holding names alone).
extern const char* const noDataMessage;
// The start of the refusal of a file beyond the limits; the reader adds what passed which
// limit (tooLargeFor), so that the user knows what to cut.
extern const char* const tooLargeMessage;
// The same for a header whose counts ask for a table beyond the limits.
extern const char* const tooLargeHeaderMessage;

// The limits a file can pass, with their figures.
enum class SizeLimit { Bytes, Lines, Rows, Columns, Cells };
// "<what passed>: more than <limit> <unit>", e.g. "The file is too large to open: more than
// 20000000 cells"; message is tooLargeMessage or tooLargeHeaderMessage.
QString tooLargeFor(SizeLimit limit, const char* message = tooLargeMessage);
// The same with a limit of the reader's own: "<message>: more than <limit> <what>".
QString tooLargeFor(long long limit, const QString& what, const char* message = tooLargeMessage);

struct GridContent {
    int rows = 0;  // the grid's row count, header row included
    int cols = 0;  // the grid's column count, row-number column included
    // [row][col]; a row holds its cells up to its last written one, the rest read as empty.
    std::vector<std::vector<QString>> cells;
    // File names of the picture symbols "Image 1".."Image 8" named by the file ([1..8]; an
    // entry is meaningful only where imageSet is true).
    std::array<QString, 9> imageNames;
    std::array<bool, 9> imageSet{};

    const QString& at(int col, int row) const;
    // Writes a cell inside the grid; outside it nothing happens.
    void set(int col, int row, const QString& text);
    // Grows the grid (never shrinks it).
    void growTo(int rows, int cols);
    // Number of cells that may hold text (a measure of size for the limits).
    long long storedCells() const;
    // The last data row and column (from 3 and 4) holding a non-empty cell; 0 and 0 when none.
    void bound(int& maxrow, int& maxcol) const;
};

// Some data cell (from row 3 and column 4) holds text.
bool holdsData(const GridContent& grid);

// The texts of an emptied grid of the given size: attribute headers "Color", "Symbol", "Name",
// "Type", "Name"; rows 3..101 with colour "Black", symbol "Dot" and their number as name
// (and in column 0); data columns 4..29 with type "-" and the letters "A".."Z" as header and
// name. The default grid is 102 rows by 30 columns.
GridContent resetContent(int rows = 102, int cols = 30);

// A message box a reader shows once the grid holds the file (the read has succeeded).
struct ReadNotice {
    enum Kind { Error, Warning, Information };
    Kind kind = Error;
    QString text;
};

// The outcome of reading a file into a grid content.
struct ReadResult {
    QString error;  // the message to show when the read failed; empty otherwise
    // The file is not of the reader's format after all and goes to the text-import window,
    // without a message (error is empty).
    bool notTaken = false;
    GridContent content;
    std::vector<ReadNotice> notices;  // when ok
    // The grid content holds the file.
    bool ok() const { return error.isEmpty() && !notTaken; }
};

ReadResult readFailure(const QString& message);
ReadResult readNotTakenResult();

// Grows a grid content cell by cell for the readers of the exchange formats, within the
// limits: a row added gets colour "Black", symbol "Dot" and its number (row - 2) as name, a
// column added gets type "-" and the name chosen by newColumnName. Every call that would take
// the grid beyond maxGridRows, maxGridColumns or maxGridCells data cells returns false (and
// changes nothing); the reader then fails with refusal().
class GridBuilder {
public:
    enum class ColumnName { None, GridNumber, DataNumber };
    explicit GridBuilder(GridContent& grid, ColumnName newColumnName = ColumnName::None);
    bool ensureRow(int row);
    bool ensureColumn(int col);
    // A cell, the grid grown to hold it; the data cells the row grows by count against
    // maxGridCells.
    bool put(int col, int row, const QString& text);
    // Counts n cells more against maxGridCells (cells written in one go by the reader).
    bool reserveCells(long long n);
    void setColumnName(ColumnName newColumnName) { columnName_ = newColumnName; }
    // The refusal naming the limit that the last call returning false passed.
    QString refusal() const { return tooLargeFor(passed_); }

private:
    GridContent& g_;
    ColumnName columnName_;
    long long cells_ = 0;
    SizeLimit passed_ = SizeLimit::Cells;
};

}  // namespace formats
