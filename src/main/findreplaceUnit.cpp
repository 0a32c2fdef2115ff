/*
 * Connects the Find and Replace dialogs to the main grid. Find reads its options from the dialog,
 * walks the grid from a start cell kept in the main window, selects the hit and stores the cell
 * after it in the walk's direction, so that repeated searches move on. Replace ignores that start:
 * it gathers the matching cells of the current selection first and writes them afterwards as one
 * grid change. Both dialogs are found again by object name among the main window's children, which
 * is how their texts and options last between uses.
 */
#include "main/findreplaceUnit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/colors.h"
#include "main/findreplaceCalc.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/namedbutton.h"

namespace {

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setChecked(checked);
    return c;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    QPushButton* b = namedButton(parent, name, text);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

// Each check box moves its first index down to 1, which brings the attribute columns 1-3 or the
// header rows 1-2 into the search. The sizes are read anew for each search, so the area follows a
// grid that has grown or shrunk.
findreplace::SearchArea searchArea(const TmainForm& main) {
    findreplace::SearchArea a;
    a.firstCol = main.rowAttribCheck->isChecked() ? 1 : 4;
    a.firstRow = main.colAttribCheck->isChecked() ? 1 : 3;
    a.cols = main.MainGrid->ColumnCount();
    a.rows = main.MainGrid->RowCount();
    return a;
}

void find(TmainForm& main, bool backward) {
    TFindDialog& d = findDialog(main);
    const QString f = d.findEdit->text();
    findreplace::FindOptions o;
    o.caseSensitive = d.caseCheck->isChecked();
    o.wholeWord = d.wholeCheck->isChecked();
    TGrid& g = *main.MainGrid;
    const findreplace::SearchArea area = searchArea(main);
    int c = 0, r = 0;
    const bool found = findreplace::findCell(
        area, main.findstartcol, main.findstartrow, backward,
        [&](int col, int row) { return findreplace::cellMatches(f, g.Cells(col, row), o); }, c, r);
    // A failed search leaves the stored start, the selection and the open dialog as they were.
    if (!found) {
        refuse("Not found");
        return;
    }
    if (d.closeCheck->isChecked()) d.close();
    g.setLeftCol(c);
    g.setTopRow(r);
    g.setSelectionMode(TGridSelectionMode::CellRange);
    g.setSelection(TGridRect{c, r, c, r});
    g.setFocusedCell(c, r);
    // c and r move on only after the selection is set, since they hold the hit until then. A
    // forward hit at (5, 7) stores (5, 8), or the top of the next column when row 7 is the last.
    if (backward)
        findreplace::stepBackward(area, c, r);
    else
        findreplace::stepForward(area, c, r);
    main.findstartcol = c;
    main.findstartrow = r;
}

// The cells Replace works on: the selected ones (marked columns or rows in those modes),
// never the header row or the row-number column.
bool isSelectedCell(const TGrid& g, const TGridRect& sel, const std::vector<int>& markedRows, int c,
                    int r) {
    if (!sel.contains(c, r) || c < 1 || r < 1) return false;
    if (g.selectionMode() == TGridSelectionMode::WholeColumns) return g.isColumnMarked(c);
    // The binary search needs markedRows in ascending order; replaceFound sorts its copy once
    // before testing the cells.
    if (g.selectionMode() == TGridSelectionMode::WholeRows)
        return std::binary_search(markedRows.begin(), markedRows.end(), r);
    return true;
}

}  // namespace

TFindDialog::TFindDialog(TmainForm& main) : QDialog(&main) {
    // findDialog looks the dialog up by this name, so the two strings must stay equal; otherwise
    // each call would make another dialog.
    setObjectName("TMSFMXFindDialog1");
    setWindowTitle("Find");
    setModal(false);
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel("Find what:", this));
    findEdit = makeEdit(this, "findEdit");
    h->addWidget(findEdit);
    v->addLayout(h);
    caseCheck = makeCheck(this, "caseCheck", "Case sensitive", false);
    closeCheck = makeCheck(this, "closeCheck", "Close if Found", true);
    wholeCheck = makeCheck(this, "wholeCheck", "Whole word Only", false);
    v->addWidget(caseCheck);
    v->addWidget(closeCheck);
    v->addWidget(wholeCheck);
    auto* b = new QHBoxLayout;
    findButton = makeButton(this, "findButton", "Find");
    previousButton = makeButton(this, "previousButton", "Previous");
    closeButton = makeButton(this, "closeButton", "Close");
    b->addWidget(findButton);
    b->addWidget(previousButton);
    b->addWidget(closeButton);
    v->addLayout(b);
    // Capturing main by reference holds because the dialog is its child and is destroyed with it.
    connect(findButton, &QPushButton::clicked, this, [&main] { findNext(main); });
    connect(previousButton, &QPushButton::clicked, this, [&main] { findPrevious(main); });
    // Closing merely hides a dialog that lacks the delete-on-close attribute, so the next lookup
    // still finds it with its contents.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

TReplaceDialog::TReplaceDialog(TmainForm& main) : QDialog(&main) {
    setObjectName("TMSFMXReplaceDialog1");
    setWindowTitle("Replace");
    setModal(false);
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Find what:", this), 0, 0);
    findEdit = makeEdit(this, "findEdit");
    grid->addWidget(findEdit, 0, 1);
    grid->addWidget(new QLabel("Replace with:", this), 1, 0);
    replaceEdit = makeEdit(this, "replaceEdit");
    grid->addWidget(replaceEdit, 1, 1);
    v->addLayout(grid);
    caseCheck = makeCheck(this, "caseCheck", "Case sensitive", false);
    wholeCheck = makeCheck(this, "wholeCheck", "Whole word Only", false);
    v->addWidget(caseCheck);
    v->addWidget(wholeCheck);
    auto* b = new QHBoxLayout;
    replaceButton = makeButton(this, "replaceButton", "Replace");
    closeButton = makeButton(this, "closeButton", "Close");
    b->addWidget(replaceButton);
    b->addWidget(closeButton);
    v->addLayout(b);
    connect(replaceButton, &QPushButton::clicked, this, [&main] { replaceFound(main); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
}

TFindDialog& findDialog(TmainForm& main) {
    auto* d = main.findChild<TFindDialog*>("TMSFMXFindDialog1", Qt::FindDirectChildrenOnly);
    // A new dialog makes itself a child of main, which both gives it an owner and lets the next
    // call find it.
    return d ? *d : *new TFindDialog(main);
}

TReplaceDialog& replaceDialog(TmainForm& main) {
    auto* d = main.findChild<TReplaceDialog*>("TMSFMXReplaceDialog1", Qt::FindDirectChildrenOnly);
    return d ? *d : *new TReplaceDialog(main);
}

void MenuItemFindClick(TmainForm& main) {
    TFindDialog& d = findDialog(main);
    // Showing a dialog that is already open does not bring it forward, hence the raise.
    d.show();
    d.raise();
}

void MenuItemReplaceClick(TmainForm& main) {
    TReplaceDialog& d = replaceDialog(main);
    d.show();
    d.raise();
}

void findNext(TmainForm& main) {
    find(main, false);
}

void findPrevious(TmainForm& main) {
    find(main, true);
}

// Works in two passes, collecting then writing, so that the grid change is begun only when
// something matches and no write can influence a later match. The range is the selection alone,
// whatever the two attribute check boxes of the main window say.
void replaceFound(TmainForm& main) {
    TReplaceDialog& d = replaceDialog(main);
    const QString f = d.findEdit->text(), replacement = d.replaceEdit->text();
    findreplace::FindOptions o;
    o.caseSensitive = d.caseCheck->isChecked();
    o.wholeWord = d.wholeCheck->isChecked();
    TGrid& g = *main.MainGrid;
    const TGridRect sel = g.Selection();
    std::vector<std::pair<int, int>> cells;
    std::vector<int> markedRows = g.markedRows();
    std::sort(markedRows.begin(), markedRows.end());
    if (!sel.isEmpty()) {
        // The selection is cut to the existing cells: in a grid of 10 columns, a right edge of 12
        // becomes 9, and a left edge of 0 becomes 1.
        const int right = std::min(sel.right, g.ColumnCount() - 1);
        const int bottom = std::min(sel.bottom, g.RowCount() - 1);
        for (int c = std::max(sel.left, 1); c <= right; ++c)
            for (int r = std::max(sel.top, 1); r <= bottom; ++r)
                if (isSelectedCell(g, sel, markedRows, c, r) &&
                    findreplace::replaceMatches(f, g.Cells(c, r), o))
                    cells.emplace_back(c, r);
    }
    if (cells.empty()) {
        refuse("Not found");
        return;
    }
    // Made before the first write and committed after the last, so that it spans all the replaced
    // cells.
    GridChange change(main);
    for (const auto& [c, r] : cells) {
        // The replacement becomes the whole cell text, also where the find text was just a part:
        // finding "Red" in "Dark Red" with replacement "Blue" leaves "Blue".
        g.setCells(c, r, replacement);
        // Two places carry more than text: row 1 holds the type marker of a data column and column
        // 1 the colour of a data row, so both are updated along with the cell.
        if (r == 1 && c >= 4) main.setTypeMarker(c, replacement);
        if (c == 1 && r >= 3) g.setColors(c, r, colorOrBlack(replacement));
    }
    // The cells were gathered column by column, so the last one is the lowest match in the
    // rightmost matching column.
    g.setFocusedCell(cells.back().first, cells.back().second);
    change.commit(true);
    d.close();
}
