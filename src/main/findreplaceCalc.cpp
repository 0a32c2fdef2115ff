/*
 * Tests cell texts against a find text and walks a rectangular area until a caller's test accepts
 * a cell. The walk runs down each column and wraps from the last cell to the first; backward takes
 * the same path in reverse. No state is kept between calls, so the caller supplies the start.
 */
#include "main/findreplaceCalc.h"

namespace findreplace {

QString upperAZ(const QString& s) {
    QString u = s;
    for (QChar& ch : u)
        if (ch >= 'a' && ch <= 'z') ch = QChar(ch.unicode() - 32);
    return u;
}

bool cellMatches(const QString& f, const QString& t, const FindOptions& o) {
    if (t.isEmpty() && upperAZ(f) == "EMPTY") return true;
    if (f.isEmpty()) return false;
    if (o.wholeWord) return t == f || (!o.caseSensitive && upperAZ(t) == upperAZ(f));
    // Ignoring case folds only a-z: "abc" finds "ABC", but "é" does not find "É".
    return t.contains(f) || (!o.caseSensitive && upperAZ(t).contains(upperAZ(f)));
}

bool replaceMatches(const QString& f, const QString& t, const FindOptions& o) {
    if (f == "\"\"") return t.isEmpty();
    if (f.isEmpty()) return false;
    const Qt::CaseSensitivity cs = o.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (o.wholeWord) return t.compare(f, cs) == 0;
    return t.contains(f, cs);
}

void stepForward(const SearchArea& a, int& c, int& r) {
    if (++r < a.rows) return;
    r = a.firstRow;
    if (++c >= a.cols) c = a.firstCol;
}

void stepBackward(const SearchArea& a, int& c, int& r) {
    if (--r >= a.firstRow) return;
    r = a.rows - 1;
    if (--c < a.firstCol) c = a.cols - 1;
}

bool findCell(const SearchArea& a, int startCol, int startRow, bool backward,
              const std::function<bool(int c, int r)>& matches, int& c, int& r) {
    if (a.empty()) return false;
    // The loop ends on returning to its start, and the steps wrap inside the area, so an outside
    // start would never be met again.
    if (!a.contains(startCol, startRow)) {
        startCol = a.firstCol;
        startRow = a.firstRow;
    }
    c = startCol;
    r = startRow;
    do {
        if (matches(c, r)) return true;
        if (backward)
            stepBackward(a, c, r);
        else
            stepForward(a, c, r);
    } while (c != startCol || r != startRow);
    return false;
}

}  // namespace findreplace
