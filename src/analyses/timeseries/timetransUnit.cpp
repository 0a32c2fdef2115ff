/*
 * Builds the window in which the user says what one or two selected columns hold, and shows the
 * converted times. execute scans the main grid's selection and stores only its position: top,
 * left, M rows and numcols columns. goButtonClick later reads the cells at that position, hands
 * them with the four list choices to timetrans::convert and fills timeGrid. The row numbers of the
 * lists are cast straight to the enums of timetransCalc.h, so item order and enum order must stay
 * the same.
 */
#include "analyses/timeseries/timetransUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include "analyses/timeseries/timetransCalc.h"
#include "core/numtext.h"
#include "platform/grid.h"
#include "platform/labels.h"
#include "platform/namedbutton.h"
#include "platform/resultgrid.h"
#include "platform/selectionsource.h"

namespace {

constexpr int firstDataRow = 3;  // the main grid's first data row and column
constexpr int firstDataCol = 4;

// A new entry needs a matching Field value at the same index: row 2, "Hours:minutes", becomes
// Field::HoursMinutes.
const QStringList fieldItems = {"Year/Month/Day: 2014/8/14", "Day/Month/Year: 14/8/2014",
                                "Hours:minutes: 16:45", "Hours:mins:secs: 16:45:32.76"};

// One list of the upper panel under its bold caption, as wide as its longest item and as high
// as all its items.
QListWidget* addColumnList(QHBoxLayout* panel, const QString& caption, const QString& name,
                           const QStringList& items) {
    auto* column = new QVBoxLayout;
    column->addWidget(boldLabel(caption));
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->addItems(items);
    list->setCurrentRow(0);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size is fixed and both scroll bars are off, so it is measured after the items are in, or
    // some would be out of reach.
    const int frame = 2 * list->frameWidth();
    list->setFixedSize(list->sizeHintForColumn(0) + frame + 8,
                       list->sizeHintForRow(0) * int(items.size()) + frame + 4);
    column->addWidget(list);
    column->addStretch(1);
    panel->addLayout(column);
    return list;
}

}  // namespace

TtimetransForm::TtimetransForm(QWidget* owner) : TbaseForm(owner, "Time transformation") {
    setObjectName("TtimetransForm");
    // The lists and Convert in the upper panel, the results below it.
    auto* upper = new QWidget(frameBody);
    upper->setObjectName("Panel2");
    auto* row = new QHBoxLayout(upper);
    row->setContentsMargins(8, 6, 8, 6);
    col1ListBox = addColumnList(row, "First column contains:", "col1ListBox", fieldItems);
    col2ListBox = addColumnList(row, "Second column contains:", "col2ListBox", fieldItems);
    outListBox = addColumnList(row, "Output unit:", "outListBox",
                               {"Years", "Days", "Hours", "Minutes", "seconds"});
    startListBox = addColumnList(row, "Starting (zero) time:", "startListBox",
                                 {"Smallest given time", "Start of first day",
                                  "Start of first year", "Year 0", "Julian day"});
    goButton = namedButton(upper, "goButton", "Convert");
    goButton->setAutoDefault(false);
    connect(goButton, &QPushButton::clicked, this, [this] { goButtonClick(); });
    row->addWidget(goButton, 0, Qt::AlignTop);
    row->addStretch(1);
    // Index 0 puts the panel above what the layout already holds.
    if (auto* l = qobject_cast<QVBoxLayout*>(frameBody->layout())) l->insertWidget(0, upper);
    timeGrid = addTablePage("Time", "timeGrid");
    pageTabs->setTabBarAutoHide(true);  // the grid alone fills the window below the panel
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
    // Start values outside the grid let the first non-empty cell set r0, r1 and c0 through min and
    // max.
    int r0 = INT_MAX, r1 = -1, c0 = INT_MAX;
    if (!sel.isEmpty()) {
        const int bottom = std::min(sel.bottom, g.RowCount() - 1);
        for (int c = firstDataCol; c < g.ColumnCount(); ++c) {
            const bool selected =
                columnMode ? g.isColumnMarked(c) : (c >= sel.left && c <= sel.right);
            if (!selected) continue;
            bool counted = false;
            // Rows above firstDataRow are skipped even when they are selected, so their texts do
            // not count as data.
            for (int r = std::max(sel.top, firstDataRow); r <= bottom; ++r) {
                if (g.Cells(c, r).isEmpty()) continue;
                counted = true;
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
            }
            // A selected column without any text does not count towards the one or two allowed.
            if (!counted) continue;
            ++numcols;
            c0 = std::min(c0, c);
        }
    }
    col2ListBox->setEnabled(numcols != 1);
    if (numcols != 1 && numcols != 2) return refuse("One or two columns required");
    // Set only after the count is checked, since r0 and c0 are still INT_MAX when no text was
    // found.
    top = r0;
    left = c0;
    // M spans both columns and includes gaps: texts in rows 3 to 10 of one and 5 to 12 of the
    // other give M = 10.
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
    // The cells are read at each click, so edits made since execute are taken.
    for (int r = top; r < top + M; ++r) {
        first << g.Cells(left, r);
        if (numcols == 2) second << g.Cells(left + 1, r);
    }
    const auto field = [](QListWidget* list) {
        // currentRow is -1 when no item is current; max turns that into the first item.
        return timetrans::Field(std::max(0, list->currentRow()));
    };
    const timetrans::Result r = timetrans::convert(
        first, field(col1ListBox), second, field(col2ListBox),
        timetrans::Unit(std::max(0, outListBox->currentRow())),
        timetrans::Start(std::max(0, startListBox->currentRow())), QLocale().decimalPoint().at(0));
    // On an error the grid keeps the results of the last successful conversion.
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return;
    }
    QStringList texts;
    for (double v : r.values) texts << floatToStrG(v, 15);
    timeGrid->fillColumns({texts});
    timeGrid->setColumnWidths(0, 200);
}
