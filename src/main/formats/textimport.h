// Plain text tables: how the text-import window splits a line into fields and places the
// file's lines in the grid.
#pragma once

#include <QString>
#include <QStringList>

#include "main/formats/gridcontent.h"

namespace formats {

enum class Separator { Tab, Whitespace, Comma };

// Where the file's first field goes: column 4 (only data), 3 (names), 2 (symbols) or 1
// (colours); row 3 (only data), 2 (names) or 1 (types). The separator between fields.
struct ImportLayout {
    int firstCol = 3;
    int firstRow = 2;
    Separator separator = Separator::Tab;
};

// The fields of one line. With TAB or comma each separator separates (two in a row enclose an
// empty field, one at the start gives an empty first field); with whitespace each run of
// blanks and TABs separates and leading ones are skipped. A separator that ends the line adds
// no empty field. Trailing blanks and TABs of a field are removed; quotes mean nothing.
QStringList splitImportLine(const QString& line, Separator separator);

// The grid a text file makes: line k in grid row k + firstRow - 1 (the grid has exactly as
// many rows as that needs, at least one data row), every data row named by its number with
// colour "Black" and symbol "Dot", every data column typed "-" and named by its number, the
// fields from firstCol on; the grid grows by a column for a line with more fields than it has
// columns. Fails on a table beyond the limits.
ReadResult importText(const QStringList& lines, const ImportLayout& layout);

}  // namespace formats
