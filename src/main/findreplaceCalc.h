// Find and replace on the texts of the main grid, without widgets: the cell test and the walk
// from a start cell, column by column, that Find and Find previous make.
#pragma once

#include <QString>
#include <functional>

namespace findreplace {

struct FindOptions {
    bool caseSensitive = false;
    bool wholeWord = false;  // the whole cell must be the find text
};

// Upper case of the letters a-z only, as the search compares.
QString upperAZ(const QString& s);

// Does a cell with text t match the find text f? "EMPTY" in any letter case also finds empty
// cells; an empty f finds nothing.
bool cellMatches(const QString& f, const QString& t, const FindOptions& o);

// Does a cell with text t match Replace's find text f? The text "" (two double quotes) finds
// the empty cells; otherwise the cell contains f (or equals it with wholeWord). An empty f
// finds nothing.
bool replaceMatches(const QString& f, const QString& t, const FindOptions& o);

// The searchable area: columns firstCol..cols-1 and rows firstRow..rows-1.
struct SearchArea {
    int firstCol = 4;
    int firstRow = 3;
    int cols = 0;
    int rows = 0;
    bool empty() const { return cols <= firstCol || rows <= firstRow; }
    bool contains(int c, int r) const {
        return c >= firstCol && c < cols && r >= firstRow && r < rows;
    }
};

// The cell after (c, r) going down the columns (wrapping to the next column and from the last
// column to the first), or before it going up.
void stepForward(const SearchArea& a, int& c, int& r);
void stepBackward(const SearchArea& a, int& c, int& r);

// Tests every searchable cell once, from (startCol, startRow) on in the walk's direction;
// true with the first match in (c, r). A start outside the area begins at its first cell.
bool findCell(const SearchArea& a, int startCol, int startRow, bool backward,
              const std::function<bool(int c, int r)>& matches, int& c, int& r);

}  // namespace findreplace
