#include "analyses/timeseries/timetransUnit.h"

#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include "analyses/timeseries/timetransCalc.h"
#include "core/numtext.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "platform/selectionsource.h"

namespace {

constexpr int firstDataRow = 3;  // the main grid's first data row and column
constexpr int firstDataCol = 4;

const QStringList fieldItems = {"Year/Month/Day: 2014/8/14", "Day/Month/Year: 14/8/2014",
                                "Hours:minutes: 16:45", "Hours:mins:secs: 16:45:32.76"};

QListWidget* addColumnList(QVBoxLayout* panel, TbaseForm& form, const QString& caption,
                           const QString& name, const QStringList& items) {
    form.addLabel(panel, caption, true);
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentRow(0);
    list->setFixedHeight(items.size() * 18 + 6);
    TbaseForm::placeInPanel(panel, list);
    return list;
}

}  // namespace

TtimetransForm::TtimetransForm(QWidget* owner) : TbaseForm(owner, "Time transformation") {
    setObjectName("TtimetransForm");
    QVBoxLayout* side = sidePanel(230);
    col1ListBox = addColumnList(side, *this, "First column contains:", "col1ListBox", fieldItems);
    col2ListBox = addColumnList(side, *this, "Second column contains:", "col2ListBox", fieldItems);
    outListBox = addColumnList(side, *this, "Output unit:", "outListBox",
                               {"Years", "Days", "Hours", "Minutes", "seconds"});
    startListBox = addColumnList(side, *this, "Starting (zero) time:", "startListBox",
                                 {"Smallest given time", "Start of first day",
                                  "Start of first year", "Year 0", "Julian day"});
    goButton = addButton(side, "goButton", "Convert", [this] { goButtonClick(); });
    timeGrid = addTablePage("Time", "timeGrid");
    timeGrid->setFixedRows(0);
    timeGrid->setFixedColumns(0);
    timeGrid->resetGrid(1, 0);
    timeGrid->setColumnWidths(0, 200);
}

TtimetransForm::~TtimetransForm() = default;

void TtimetransForm::execute() {
    const SelectionSource* source = selection();
    const TGrid* grid = source ? source->dataGrid() : nullptr;
    if (!grid) return;
    const TGrid& g = *grid;
    const TGridRect sel = g.Selection();
    const bool columnMode = g.selectionMode() == TGridSelectionMode::WholeColumns;
    numcols = 0;
    int r0 = INT_MAX, r1 = -1, c0 = INT_MAX;
    if (!sel.isEmpty()) {
        const int bottom = std::min(sel.bottom, g.RowCount() - 1);
        for (int c = firstDataCol; c < g.ColumnCount(); ++c) {
            const bool selected =
                columnMode ? g.isColumnMarked(c) : (c >= sel.left && c <= sel.right);
            if (!selected) continue;
            bool counted = false;
            for (int r = std::max(sel.top, firstDataRow); r <= bottom; ++r) {
                if (g.Cells(c, r).isEmpty()) continue;
                counted = true;
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
            if (!counted) continue;
            ++numcols;
            c0 = std::min(c0, c);
        }
    }
    col2ListBox->setEnabled(numcols != 1);
    if (numcols != 1 && numcols != 2) return refuse("One or two columns required");
    top = r0;
    left = c0;
    M = r1 - r0 + 1;
    col1ListBox->setCurrentRow(0);
    col2ListBox->setCurrentRow(3);
    outListBox->setCurrentRow(0);
    startListBox->setCurrentRow(0);
    show();
}

void TtimetransForm::goButtonClick() {
    const SelectionSource* source = selection();
    const TGrid* grid = source ? source->dataGrid() : nullptr;
    if (!grid || numcols < 1) return;
    const TGrid& g = *grid;
    QStringList first, second;
    for (int r = top; r < top + M; ++r) {
        first << g.Cells(left, r);
        if (numcols == 2) second << g.Cells(left + 1, r);
    }
    const auto field = [](QListWidget* list) {
        return timetrans::Field(std::max(0, list->currentRow()));
    };
    const timetrans::Result r = timetrans::convert(
        first, field(col1ListBox), second, field(col2ListBox),
        timetrans::Unit(std::max(0, outListBox->currentRow())),
        timetrans::Start(std::max(0, startListBox->currentRow())), QLocale().decimalPoint().at(0));
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return;
    }
    QStringList texts;
    for (double v : r.values) texts << floatToStrG(v, 15);
    timeGrid->fillColumns({texts});
    timeGrid->setColumnWidths(0, 200);
}
