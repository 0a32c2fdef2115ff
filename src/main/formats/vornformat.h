// The program's own data file (".dat") and its older, blank-separated form.
//
// Own format: one line per grid row from the type row to the last row with data, each line
// the cells of the colour, symbol and row-name columns and the data columns up to the last
// column with data, every cell followed by a TAB; the first character of the file is ":".
// Then one line "<image N>" + file name per picture symbol. Lines end with CR LF. A cell whose
// text holds a TAB or a line break, begins with a double quote, or (in the first column)
// begins with "<", is written in double quotes with its quotes doubled, so that every text
// reads back as it was.
//
// Older format (read only): blank-separated fields, first character "."; line 1 holds the
// column names (with an optional type prefix "_N?"), the other lines a row name (with an
// optional symbol and colour prefix "_N?" or "_NN?") and the values; "." marks a missing value.
#pragma once

#include <QByteArray>
#include <QString>

#include "main/formats/gridcontent.h"

namespace formats {

// The first character of the text is ":" / ".".
bool isvornfile(const QByteArray& bytes);
bool isoldvornfile(const QByteArray& bytes);

// Reads the own format into the emptied default grid (resetContent()): the grid gets one row
// per grid line, and at least 40 rows; picture symbol lines fill imageNames. Fails on a
// picture symbol line whose index is not a digit from 1 to 8, and on a table beyond the limits.
ReadResult readVorn(const QByteArray& bytes);

// Reads the older format into the emptied default grid. Fails on a type or symbol prefix with
// no digit after its underscore and on a table beyond the limits.
ReadResult readOldVorn(const QByteArray& bytes);

// The own format of a grid: rows 1..maxrow and columns 1..maxcol of the content (its bound()),
// the picture symbol lines of imageNames [1..8] that are not empty; UTF-8 without a byte-order
// mark, CR LF line ends.
QByteArray writeVornBytes(const GridContent& grid, const std::array<QString, 9>& imageNames);

// The symbol and colour of the older format's row-name prefix number 0..15.
struct SymbolColor {
    const char* symbol;
    const char* color;
};
extern const SymbolColor oldVornSymbols[16];

}  // namespace formats
