/*
 * Brackets a rewrite of the main grid and tells whether cells read earlier have changed since. The
 * GridChange constructor and resume() form a pair, and open_ lets resume() run only once, from
 * commit() or else from the destructor. GridReading keeps one flat list of texts that take() fills
 * and stillHolds() walks in the same order, so their loops must change together.
 */
#include "main/gridchange.h"

#include <algorithm>
#include <cmath>

#include "core/numtext.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

GridChange::GridChange(TmainForm& main) : main_(main), previousDoundo_(main.doundo) {
    main_.doundo = false;
    main_.MainGrid->BeginUpdate();
}

GridChange::~GridChange() {
    if (open_) resume();
}

void GridChange::resume() {
    open_ = false;
    main_.MainGrid->EndUpdate();
    main_.doundo = previousDoundo_;
}

void GridChange::commit(bool bound) {
    if (!open_) return;
    resume();
    main_.dirtyflag = true;
    // Forced on for undosave() even if undo was off when the object was made; the earlier value
    // returns afterwards.
    main_.doundo = true;
    main_.undosave(bound);
    main_.doundo = previousDoundo_;
}

QString gridNumberText(double value, int digits) {
    if (isMissing(value) || !std::isfinite(value)) return QStringLiteral("?");
    return floatToStrG(value, digits);
}

const char* const staleSelectionMessage =
    "The table has changed since this window read its data; nothing was written. "
    "Select the data and open the window again.";

void GridReading::take(const TGrid& grid, int r0, int r1, int c0, int c1) {
    r0_ = r0;
    r1_ = r1;
    c0_ = c0;
    c1_ = c1;
    texts_.clear();
    if (r1 < r0 || c1 < c0) return;
    // Two extra texts per column for type and name: rows 3..12 of columns 4..5 make 2 * 12 = 24.
    texts_.reserve(std::size_t(c1 - c0 + 1) * std::size_t(r1 - r0 + 3));
    for (int c = c0; c <= c1; ++c) {
        texts_.push_back(grid.Cells(c, 1));
        texts_.push_back(grid.Cells(c, 2));
        for (int r = r0; r <= r1; ++r) texts_.push_back(grid.Cells(c, r));
    }
}

void GridReading::takeSelection(const TGrid& grid, int firstrow, int numrows, int firstcol) {
    int last = grid.Selection().right;
    if (grid.selectionMode() == TGridSelectionMode::WholeColumns) {
        // Columns marked apart still give one unbroken range: 4 and 7 also record 5 and 6.
        const std::vector<int> marked = grid.markedColumns();
        if (!marked.empty()) last = std::max(last, marked.back());
    }
    last = std::min(last, grid.ColumnCount() - 1);
    take(grid, firstrow, firstrow + numrows - 1, firstcol, last);
}

bool GridReading::stillHolds(const TGrid& grid) const {
    if (texts_.empty()) return true;
    // A grid that has shrunk counts as changed, before a cell outside it is read.
    if (r1_ >= grid.RowCount() || c1_ >= grid.ColumnCount()) return false;
    std::size_t k = 0;
    for (int c = c0_; c <= c1_; ++c) {
        if (grid.Cells(c, 1) != texts_[k++]) return false;
        if (grid.Cells(c, 2) != texts_[k++]) return false;
        for (int r = r0_; r <= r1_; ++r)
            if (grid.Cells(c, r) != texts_[k++]) return false;
    }
    return true;
}

bool GridReading::checkOrRefuse(const TGrid& grid) const {
    if (stillHolds(grid)) return true;
    refuse(staleSelectionMessage);
    return false;
}
