/*
 * Turns a typed range into a selection of the main grid. The text is tried as "all", then as a
 * cell range, then as whole columns, and the bounds are checked before the grid is touched, so a
 * refused text leaves the selection as it was.
 */
#include "main/gridrange.h"

#include <QRegularExpression>

#include "main/mainUnit.h"
#include "platform/grid.h"

int gridColumnOfLetters(const QString& letters) {
    // Six letters stay below 2^31; seven could overflow n.
    if (letters.isEmpty() || letters.size() > 6) return -1;
    int n = 0;
    for (QChar ch : letters.toUpper()) {
        if (ch < 'A' || ch > 'Z') return -1;
        // Base 26 with digits 1 to 26: "AB" gives 1 * 26 + 2 = 28, so grid column 31.
        n = n * 26 + (ch.unicode() - 'A' + 1);
    }
    return n + 3;
}

bool selectGridRange(TmainForm& form, const QString& range) {
    TGrid* g = form.MainGrid;
    const QString r = range.trimmed();
    if (r.compare("all", Qt::CaseInsensitive) == 0) {
        g->setSelectionMode(TGridSelectionMode::CellRange);
        g->setSelection(TGridRect{1, 1, g->ColumnCount() - 1, g->RowCount() - 1});
        return true;
    }
    static const QRegularExpression cells("^([A-Za-z]+)(\\d+):([A-Za-z]+)(\\d+)$");
    static const QRegularExpression cols("^([A-Za-z]+):([A-Za-z]+)$");
    if (const auto m = cells.match(r); m.hasMatch()) {
        const int c1 = gridColumnOfLetters(m.captured(1)), c2 = gridColumnOfLetters(m.captured(3));
        const int r1 = m.captured(2).toInt() + 2, r2 = m.captured(4).toInt() + 2;
        // Data row 1 is grid row 3, so "A0" fails here, as does a column of -1.
        if (c1 < 4 || c2 < c1 || r1 < 3 || r2 < r1) return false;
        if (c2 >= g->ColumnCount() || r2 >= g->RowCount()) return false;
        g->setSelectionMode(TGridSelectionMode::CellRange);
        g->setFocusedCell(c1, r1);
        g->setSelection(TGridRect{c1, r1, c2, r2});
        return true;
    }
    if (const auto m = cols.match(r); m.hasMatch()) {
        const int c1 = gridColumnOfLetters(m.captured(1)), c2 = gridColumnOfLetters(m.captured(2));
        if (c1 < 4 || c2 < c1 || c2 >= g->ColumnCount()) return false;
        g->setSelectionMode(TGridSelectionMode::WholeColumns);
        std::vector<int> list;
        for (int c = c1; c <= c2; ++c) list.push_back(c);
        g->selectColumns(list);
        return true;
    }
    return false;
}
