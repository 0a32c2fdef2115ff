/*
 * Lets the user pick a source and a target format and shows the converted selection in a grid.
 * execute only takes the selection and resets the lists; the conversion waits for the button,
 * whose handler checks the choice against the column count, converts all rows and then refills the
 * grid. The list rows double as Format values, which ties this window to the order of formatNames.
 */
#include "analyses/geometry/coordtransUnit.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/geometry/coordtransCalc.h"
#include "platform/resultgrid.h"

using coordtrans::Format;

namespace {

// The selected item's index, or -1 when none is selected.
int selectedRow(const QListWidget* box) {
    // In Qt an item can be current without being selected, so the selection is asked for and not
    // the current row.
    const QList<QListWidgetItem*> items = box->selectedItems();
    return items.isEmpty() ? -1 : box->row(items.first());
}

}  // namespace

TcoordtransForm::TcoordtransForm(QWidget* owner)
    : TbaseForm(owner, "Map coordinate transformation", QSize(640, 520)) {
    setObjectName("TcoordtransForm");

    // The format lists above the result grid.
    optionsPanel = new QWidget(frameBody);
    optionsPanel->setObjectName("Panel2");
    auto* row = new QHBoxLayout(optionsPanel);
    row->setContentsMargins(8, 6, 8, 6);
    // Builds one captioned list of all formats, adds it to the row and returns it; both lists
    // share the same texts and so the same row numbers.
    auto list = [this, row](const QString& caption, bool bold, const char* name) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(caption, optionsPanel);
        if (bold) {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
        column->addWidget(label);
        auto* box = new QListWidget(optionsPanel);
        box->setObjectName(name);
        box->addItems(coordtrans::formatNames());
        box->setFixedSize(190, 150);
        column->addWidget(box);
        row->addLayout(column);
        return box;
    };
    fromListBox = list("Convert from", true, "fromListBox");
    row->addWidget(new QLabel("--->", optionsPanel));
    toListBox = list("Convert to", false, "toListBox");
    goButton = new QPushButton("Convert", optionsPanel);
    goButton->setObjectName("goButton");
    goButton->setAutoDefault(false);
    row->addWidget(goButton, 0, Qt::AlignTop);
    row->addStretch(1);
    // Index 0 puts the panel above whatever the frame already holds.
    if (auto* l = qobject_cast<QVBoxLayout*>(frameBody->layout())) l->insertWidget(0, optionsPanel);
    connect(goButton, &QPushButton::clicked, this, [this] { goButtonClick(); });

    outGrid = addTablePage("Converted", "outGrid");
    outGrid->setDefaultColumnWidth(90);
    outGrid->setSelectionMode(TGridSelectionMode::None);
    pageTabs->setTabBarAutoHide(true);  // the grid alone fills the window
}

TcoordtransForm::~TcoordtransForm() = default;

void TcoordtransForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    numcols = arr->numcolumns;
    // Two is the smallest count a format reads; the exact count depends on the source format and
    // is checked when Convert is pressed.
    if (numcols < 2) return refuse("At least 2 columns required");
    hold.keep();
    // Both lists start at decimal degrees for each new selection.
    fromListBox->setCurrentRow(0);
    toListBox->setCurrentRow(0);
    show();
}

void TcoordtransForm::goButtonClick() {
    if (!arr) return;
    const int from = selectedRow(fromListBox), to = selectedRow(toListBox);
    if (from < 0 || to < 0) return refuse("Please select source and target formats");
    const auto source = Format(from), target = Format(to);
    const int expected = coordtrans::inputColumns(source);
    // The count must match exactly: a selection of four columns fits only degrees with decimal
    // minutes, and UTM needs three.
    if (expected != numcols)
        return refuse("Incorrect number of input columns; expected " + QString::number(expected));
    const QStringList headers = coordtrans::outputHeaders(target);
    const std::vector<QStringList> rows = coordtrans::convert(source, target, arr->arr, M);
    outGrid->BeginUpdate();
    // Row 0 takes the headers and column 0 the row names, so a four-column target with 10 rows
    // needs a grid of 5 by 11.
    outGrid->resetGrid(int(headers.size()) + 1, M + 1);
    for (int c = 0; c < headers.size(); ++c) outGrid->setCells(c + 1, 0, headers[c]);
    for (int r = 1; r <= M; ++r) {
        // rownames counts from 0 and the grid rows from 1; value() gives an empty string where a
        // name is lacking.
        outGrid->setCells(0, r, arr->rownames.value(r - 1));
        const QStringList& cells = rows[std::size_t(r - 1)];
        for (int c = 0; c < cells.size(); ++c) outGrid->setCells(c + 1, r, cells[c]);
    }
    outGrid->EndUpdate();
}
