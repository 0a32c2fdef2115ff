// Undo and redo of the main grid: whole-grid snapshots recorded after each command and
// single-cell records after each cell edit.
#include <algorithm>

#include "core/colors.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {
// One limit for data rows and data columns: the message that refuses an undo names it once.
// The grid has three rows and four columns more (header, type and name; row number, colour,
// symbol and name).
constexpr int maxSnapshotRows = 1000;
constexpr int maxSnapshotColumns = maxSnapshotRows;
constexpr int attributeRows = 3;
constexpr int attributeColumns = 4;
constexpr int maxSnapshots = 10;

// True when count data rows (or columns) are more than limit. A last one that holds no data is
// no part of the table and does not count: Transpose leaves one empty row and column beyond the
// table it writes, and a table of 1000 columns keeps its history through it.
bool beyondLimit(int count, int limit, bool lastEmpty) {
    return count > (lastEmpty ? limit + 1 : limit);
}

int countSnapshots(const std::vector<undostateP>& list) {
    return int(
        std::count_if(list.begin(), list.end(), [](const undostateP& s) { return s->wholegrid; }));
}
}  // namespace

void TmainForm::dropRedoStates() {
    while (int(undostatelist.size()) > undopt + 1) undostatelist.pop_back();
}

void TmainForm::appendUndoState(undostateP state) {
    if (!undostatelist.empty()) dropRedoStates();
    undostatelist.push_back(std::move(state));
    undopt = int(undostatelist.size()) - 1;
    dirtyflag = true;
}

// A bounded snapshot (bound = true) stores the data only up to the last filled row and column,
// but it also keeps the row attributes of every row and the column attributes of every column,
// and restoring it empties the data cells outside its rectangle: those were empty when it was
// taken. So an undo brings back every cell that a later command changed, inside the rectangle
// or not.
void TmainForm::undosave(bool bound) {
    if (!doundo || !undolistExists) return;
    const int rows = MainGrid->RowCount(), cols = MainGrid->ColumnCount();
    auto s = std::make_unique<undostateT>();
    // A grid beyond the size limit is not stored, but its state is marked, so that an undo goes
    // back exactly one command (to the grid before it) and never further.
    const int dataRows = rows - attributeRows, dataCols = cols - attributeColumns;
    // The filled extent matters only one row or column past the limit.
    int lastRow = rows - 1, lastCol = cols - 1;
    if ((dataRows > maxSnapshotRows || dataCols > maxSnapshotColumns) &&
        dataRows <= maxSnapshotRows + 1 && dataCols <= maxSnapshotColumns + 1)
        boundgrid(lastRow, lastCol);
    s->toolarge = beyondLimit(dataRows, maxSnapshotRows, lastRow < rows - 1) ||
                  beyondLimit(dataCols, maxSnapshotColumns, lastCol < cols - 1);
    s->wholegrid = true;
    s->rowcount = rows;
    s->colcount = cols;
    s->cursrow = MainGrid->TopRow();
    s->curscol = MainGrid->LeftCol();
    s->formcaption = caption();
    if (s->toolarge) {
        s->maxrow = 0;
        s->maxcol = 0;
    } else if (bound) {
        boundgrid(s->maxrow, s->maxcol);
        s->bounded = true;
    } else {
        s->maxrow = rows - 1;
        s->maxcol = cols - 1;
    }
    s->stringlistlist.reserve(std::size_t(std::max(0, s->maxrow)));
    for (int r = 1; r <= s->maxrow; ++r) {
        QStringList line;
        line.reserve(s->maxcol);
        for (int c = 1; c <= s->maxcol; ++c) line << MainGrid->Cells(c, r);
        s->stringlistlist.push_back(std::move(line));
    }
    if (s->bounded) {
        for (int r = s->maxrow + 1; r < rows; ++r)
            s->rowattributes << MainGrid->Cells(1, r) << MainGrid->Cells(2, r)
                             << MainGrid->Cells(3, r);
        for (int c = s->maxcol + 1; c < cols; ++c)
            s->colattributes << MainGrid->Cells(c, 1) << MainGrid->Cells(c, 2);
    }
    dropRedoStates();
    undostatelist.push_back(std::move(s));
    if (countSnapshots(undostatelist) > maxSnapshots) {
        // Remove from the front until one snapshot has gone.
        while (!undostatelist.empty()) {
            const bool wasSnapshot = undostatelist.front()->wholegrid;
            undostatelist.erase(undostatelist.begin());
            if (wasSnapshot) break;
        }
    }
    undopt = int(undostatelist.size()) - 1;
    if (first)
        first = false;
    else
        dirtyflag = true;
}

void TmainForm::freeundo() {
    undostatelist.clear();
    undolistExists = false;
}

void TmainForm::writeRestoredCell(int col, int row, const QString& text, bool colourBackground) {
    // A type cell that changes brings its header marker with it; unknown texts leave it.
    if (row == 1 && col >= 4 && text != MainGrid->Cells(col, row)) {
        if (text == "-")
            MainGrid->setColumnMarker(col, QString());
        else if (!typeMarker(text).isEmpty())
            setTypeMarker(col, text);
    }
    MainGrid->setCells(col, row, text);
    if (colourBackground && col == 1 && row >= 3) MainGrid->setColors(col, row, colorOrBlack(text));
}

void TmainForm::applyAddedDefaults(int oldRows, int oldCols) {
    TGrid* g = MainGrid;
    for (int r = oldRows; r < g->RowCount(); ++r) {
        g->setCells(1, r, "Black");
        g->setColors(1, r, claBlack);
        g->setCells(2, r, "Dot");
        g->setCells(3, r, QString::number(r));
        for (int c = oldCols; c < g->ColumnCount(); ++c) g->setCells(c, r, QString());
    }
    for (int c = oldCols; c < g->ColumnCount(); ++c) {
        g->setCells(c, 1, "-");
        g->setColumnMarker(c, QString());
        g->setCells(c, 2, QString::number(c));
    }
}

void TmainForm::restoreSnapshot(const undostateT& s, bool forUndo) {
    const int r0 = MainGrid->RowCount(), c0 = MainGrid->ColumnCount();
    MainGrid->setRowCount(s.rowcount);
    MainGrid->setColumnCount(s.colcount);
    setCaption(s.formcaption);
    applyAddedDefaults(r0, c0);
    for (int r = 1; r <= s.maxrow; ++r) {
        const QStringList& line = s.stringlistlist[std::size_t(r - 1)];
        for (int c = 1; c <= s.maxcol; ++c) writeRestoredCell(c, r, line[c - 1], forUndo);
    }
    if (s.bounded) {
        int i = 0;
        for (int r = s.maxrow + 1; r < s.rowcount; ++r)
            for (int c = 1; c <= 3; ++c) writeRestoredCell(c, r, s.rowattributes[i++], forUndo);
        i = 0;
        for (int c = s.maxcol + 1; c < s.colcount; ++c)
            for (int r = 1; r <= 2; ++r) writeRestoredCell(c, r, s.colattributes[i++], forUndo);
        // The data cells outside the stored rectangle were empty when it was taken.
        for (int r = 3; r < s.rowcount; ++r)
            for (int c = 4; c < s.colcount; ++c)
                if ((r > s.maxrow || c > s.maxcol) && !MainGrid->Cells(c, r).isEmpty())
                    MainGrid->setCells(c, r, QString());
    }
}

void TmainForm::undo() {
    if (undopt <= 0) {
        MessageDlg("Cannot undo", mtWarning, mbOK);
        return;
    }
    const int t = undopt - 1;
    int k = t;
    while (k >= 0 && !undostatelist[std::size_t(k)]->wholegrid) --k;
    if (k < 0) {
        MessageDlg("Cannot undo", mtWarning, mbOK);
        return;
    }
    if (undostatelist[std::size_t(k)]->toolarge) {
        MessageDlg(
            QString("Cannot undo: tables of more than %1 rows or columns keep no undo history")
                .arg(maxSnapshotRows),
            mtWarning, mbOK);
        return;
    }
    doundo = false;
    MainGrid->BeginUpdate();
    restoreSnapshot(*undostatelist[std::size_t(k)], true);
    for (int i = k + 1; i <= t; ++i) {
        const undostateT& s = *undostatelist[std::size_t(i)];
        writeRestoredCell(s.cellcol, s.cellrow, s.cellstring, true);
    }
    undopt = t;
    MainGrid->EndUpdate();
    // The view is the snapshot's: the cell records replayed after it do not move it.
    MainGrid->setTopRow(undostatelist[std::size_t(k)]->cursrow);
    MainGrid->setLeftCol(undostatelist[std::size_t(k)]->curscol);
    doundo = true;
}

void TmainForm::redo() {
    if (undopt >= int(undostatelist.size()) - 1) {
        MessageDlg("Cannot redo", mtWarning, mbOK);
        return;
    }
    const undostateT& s = *undostatelist[std::size_t(undopt + 1)];
    if (s.toolarge) {
        MessageDlg("Cannot redo", mtWarning, mbOK);
        return;
    }
    MainGrid->BeginUpdate();
    doundo = false;
    if (s.wholegrid) {
        restoreSnapshot(s, true);
    } else {
        const int r0 = MainGrid->RowCount(), c0 = MainGrid->ColumnCount();
        MainGrid->setRowCount(s.rowcount);
        MainGrid->setColumnCount(s.colcount);
        setCaption(s.formcaption);
        applyAddedDefaults(r0, c0);
        writeRestoredCell(s.cellcol, s.cellrow, s.cellstring, true);
    }
    undopt += 1;
    MainGrid->EndUpdate();
    MainGrid->setTopRow(s.cursrow);
    MainGrid->setLeftCol(s.curscol);
    doundo = true;
}
