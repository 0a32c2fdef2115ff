// Exports of the grid that are not read back by the program: the fixed-width text table and
// the rich-text table.
#pragma once

#include <QByteArray>

#include "main/formats/gridcontent.h"

namespace formats {

// The whole grid from cell (0, 0), header row and attribute columns included: one line per
// grid row ending with CR LF, each cell padded with blanks to one more than the longest text of
// its column. TABs and line breaks inside a cell become blanks, so that every grid row stays
// one line. UTF-8 with a byte-order mark.
QByteArray writeFixedWidthText(const GridContent& grid);

// A rich-text (RTF) document holding one table of the cells from (firstCol, firstRow) to
// (lastCol, lastRow): one table row per grid row. Characters outside ASCII are written as
// Unicode escapes, so any text survives.
QByteArray writeRtfTable(const GridContent& grid, int firstCol, int firstRow, int lastCol,
                         int lastRow);

}  // namespace formats
