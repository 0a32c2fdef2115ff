// The Edit menu's clipboard and row and column commands.
#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "core/colors.h"
#include "core/resampling.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {
// Reads a whole number the way the run-time library's conversion does; shows its message.
bool readCount(const QString& text, int& count) {
    QString error;
    if (readIntegerCount(text, count, error)) return true;
    refuse(error);
    return false;
}

// The most rows or columns one command inserts: a million rows of a few columns is already
// hundreds of megabytes of cells.
constexpr int maxInsert = 1'000'000;

// Asks for a count of rows or columns (what); false (silently) when the answer is empty or
// cancelled, and false with a message for a count beyond maxInsert. A negative count is no
// count of rows: it inserts nothing, like 0.
bool askCount(const QString& caption, const QString& prompt, const QString& what, int& count) {
    QString answer = "1";
    if (!InputQuery(caption, prompt, answer) || answer.isEmpty()) return false;
    if (!readCount(answer, count)) return false;
    if (count > maxInsert) {
        refuse(QString("At most %1 %2 can be inserted at once").arg(maxInsert).arg(what));
        return false;
    }
    count = std::max(count, 0);
    return true;
}
}  // namespace

void TmainForm::MenuItemCutClick() {
    MainGrid->endEditing();
    MainGrid->cutToClipboard();
    undosave(false);
}

void TmainForm::MenuItemCopyClick() {
    MainGrid->endEditing();
    MainGrid->copyToClipboard();
}

void TmainForm::MenuItemPasteClick() {
    MainGrid->endEditing();
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    int col = MainGrid->FocusedCol(), row = MainGrid->FocusedRow();
    if (col < 0 || row < 0) {
        col = 4;
        row = 3;
    }
    QString refusal;
    if (!MainGrid->pasteText(text, col, row, &refusal) && !refusal.isEmpty()) refuse(refusal);
    MainGrid->endEditing();
}

void TmainForm::MenuItemSelallClick() {
    MainGrid->setFocusedCell(1, 1);
    MainGrid->setSelectionMode(TGridSelectionMode::CellRange);
    MainGrid->setSelection(TGridRect{1, 1, MainGrid->ColumnCount() - 1, MainGrid->RowCount() - 1});
    MainGrid->setLeftCol(1);
    MainGrid->setTopRow(1);
}

void TmainForm::MenuItemInsertrowsClick() {
    int count = 0;
    if (!askCount("Insert more rows", "Number of rows:", "rows", count)) return;
    const TGridRect sel = MainGrid->Selection();
    const int r = std::max(sel.isEmpty() ? 3 : sel.top, 3);
    int maxrow = 0, maxcol = 0;
    boundgrid(maxrow, maxcol);
    const QString why =
        gridLimitRefusal(qint64(MainGrid->RowCount()) + count, MainGrid->ColumnCount(),
                         r <= maxrow ? qint64(maxrow) + count : maxrow, maxcol);
    if (!why.isEmpty()) return refuse(why);
    doundo = false;
    MainGrid->BeginUpdate();
    MainGrid->insertRows(std::min(r, MainGrid->RowCount()), count);
    const QString colour = r == 3 ? QString("Black") : MainGrid->Cells(1, r - 1);
    const QString symbol = r == 3 ? QString("Dot") : MainGrid->Cells(2, r - 1);
    for (int b = 1; b <= count; ++b) {
        const int row = r + b - 1;
        MainGrid->setCells(0, row, QString::number(row - 2));
        MainGrid->setCells(1, row, colour);
        MainGrid->setCells(2, row, symbol);
        MainGrid->setCells(3, row, "r" + QString::number(row - 2));
        for (int c = 1; c <= 3; ++c) MainGrid->setColors(c, row, claAntiqueWhite);
    }
    MainGrid->EndUpdate();
    dirtyflag = true;
    doundo = true;
    undosave(false);
}

void TmainForm::MenuItemInsertcolsClick() {
    int count = 0;
    if (!askCount("Insert more columns", "Number of columns:", "columns", count)) return;
    const TGridRect sel = MainGrid->Selection();
    const int c = std::max(sel.isEmpty() ? 4 : sel.left, 4);
    int maxrow = 0, maxcol = 0;
    boundgrid(maxrow, maxcol);
    const QString why =
        gridLimitRefusal(MainGrid->RowCount(), qint64(MainGrid->ColumnCount()) + count, maxrow,
                         c <= maxcol ? qint64(maxcol) + count : maxcol);
    if (!why.isEmpty()) return refuse(why);
    MainGrid->BeginUpdate();
    MainGrid->insertColumns(std::min(c, MainGrid->ColumnCount()), count);
    for (int d = 1; d <= count; ++d) {
        const int col = c + d - 1;
        MainGrid->setCells(col, 1, "-");
        MainGrid->setCells(col, 2, "c" + QString::number(col - 3));
        MainGrid->setColors(col, 1, claAntiqueWhite);
        MainGrid->setColors(col, 2, claAntiqueWhite);
    }
    MainGrid->EndUpdate();
    dirtyflag = true;
    undosave(false);
}

void TmainForm::MenuItemRemoveClick() {
    // Only the marked rows or columns go, never unmarked ones lying between them; each run of
    // neighbours in one pass, so that thousands of them cost no more than one. A range that
    // starts in the attribute rows or columns, or any other selection, removes nothing.
    MainGrid->BeginUpdate();
    const TGridRect sel = MainGrid->Selection();
    if (!sel.isEmpty()) {
        if (MainGrid->selectionMode() == TGridSelectionMode::WholeRows && sel.top >= 3)
            MainGrid->removeRowRuns(MainGrid->markedRowRuns());
        else if (MainGrid->selectionMode() == TGridSelectionMode::WholeColumns && sel.left >= 4)
            MainGrid->removeColumnRuns(MainGrid->markedColumnRuns());
    }
    MainGrid->EndUpdate();
    dirtyflag = true;
    undosave(false);
}
