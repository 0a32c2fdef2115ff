/*
 * Builds the window's controls and runs one insolation calculation on demand. The constructor
 * makes the widgets, sets which of them are enabled and asks for the orbital file; execute then
 * fills in a start time and shows the window. A click on Compute leads to insola, which checks the
 * times, loads the matching span of the file into records, reads the fields the chosen output
 * needs and hands the computed series to the Output grid. Fields are read at the click, so edits
 * have no effect before it.
 */
#include "analyses/timeseries/insolationUnit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "core/numtext.h"
#include "core/reportkit.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/labels.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

TinsolationForm::TinsolationForm(QWidget* owner) : TbaseForm(owner, "Insolation") {
    setObjectName("TinsolationForm");

    controlPage = new QWidget;
    controlPage->setObjectName("TabItem1");
    auto* page = new QHBoxLayout(controlPage);
    auto* left = new QVBoxLayout;
    page->addLayout(left);

    // The order of these entries matters, since the buttons are picked out by index below. The
    // callback uses widgets that are created further down, so the first state is set by an
    // explicit call once they exist.
    const auto output = kit::addRadioGroup(left, "Output",
                                           {{"RadioButton1", "Daily insolation/true longitude"},
                                            {"RadioButton2", "Daily insolation/mean longitude"},
                                            {"RadioButton3", "Insolation in a given month"},
                                            {"RadioButton4", "Mean annual insolation"}},
                                           2, "GroupBox1", [this] { outputChanged(); })
                            .buttons;
    dailyTrueRadio = output[0];
    dailyMeanRadio = output[1];
    monthRadio = output[2];
    annualRadio = output[3];

    auto* form = new QGridLayout;
    // Adds one caption and field pair and returns the field. A label is handed back through
    // labelOut just for the rows that outputChanged greys out together with their field.
    auto addRow = [&](int row, const QString& caption, const QString& name, const QString& text,
                      QLabel** labelOut) {
        QLabel* label = boldLabel(caption);
        auto* edit = new QLineEdit(text);
        edit->setObjectName(name);
        form->addWidget(label, row, 0);
        form->addWidget(edit, row, 1);
        if (labelOut) *labelOut = label;
        return edit;
    };
    // Left empty here because execute writes the starting value before the window is shown.
    startEdit = addRow(0, "Start time (myr):", "startEdit", QString(), nullptr);
    endEdit = addRow(1, "End time (myr):", "endEdit", "0", nullptr);
    stepEdit = addRow(2, "Step size (years):", "stepEdit", "1000", nullptr);
    latEdit = addRow(3, "Earth latitude (degrees):", "latEdit", "0", nullptr);
    longEdit = addRow(4, "True longitude (degrees):", "longEdit", "0", &longLabel);
    meanlongEdit = addRow(5, "Mean longitude (degrees):", "meanlongEdit", "0", &meanlongLabel);
    left->addLayout(form);

    // A table for looking up the mean longitude of a date in steps of 30 degrees from 21 March.
    // The calculation takes its longitude from meanlongEdit, not from the row selected here.
    longitudeList = new QListWidget;
    longitudeList->setObjectName("ListBox1");
    longitudeList->addItems({"0:   21. March", "30:  21. April", "60:  21. May", "90:  21. June",
                             "120: 21. July", "150: 21. August", "180: 21. September",
                             "210: 21. October", "240: 21. November", "270: 21. December",
                             "300: 21. January", "330: 21. February"});
    left->addWidget(longitudeList);

    auto* buttons = new QHBoxLayout;
    computeButton = new QPushButton("Compute");
    computeButton->setObjectName("computeButton");
    connect(computeButton, &QPushButton::clicked, this, [this] { computeButtonClick(); });
    statusLabel = new QLabel;
    statusLabel->setObjectName("statusLabel");
    buttons->addWidget(computeButton);
    buttons->addWidget(statusLabel, 1);
    left->addLayout(buttons);
    left->addStretch(1);

    // The position in this array decides the month number: insola passes index + 1, so 1 stands
    // for 21 December to 20 January and 4 for 21 March to 20 April. Reordering the texts would
    // change what is computed.
    const char* months[] = {
        "21. December - 20. January",  "21. January - 20. February", "21. February - 20. March",
        "21. March - 20. April",       "21. April - 20. May",        "21. May - 20. June",
        "21. June - 20. July",         "21. July - 20. August",      "21. August - 20. September",
        "21. September - 20. October", "21. October - 20. November", "21. November - 20. December"};
    std::vector<std::pair<QString, QString>> monthButtons;
    // The first four radio buttons belong to the output choice, so these names run on from
    // RadioButton5 (m = 0) to RadioButton16 (m = 11).
    for (int m = 0; m < 12; ++m)
        monthButtons.emplace_back(QString("RadioButton%1").arg(m + 5), months[m]);
    const kit::RadioGroup monthGroup =
        kit::addRadioGroup(page, "Approximate dates", monthButtons, 0, "GroupBox2");
    monthsBox = monthGroup.box;
    monthRadios = monthGroup.buttons;
    page->setAlignment(monthsBox, Qt::AlignTop);

    // The Control page has nothing to copy: it is not one of the frame's result pages.
    pageTabs->addTab(controlPage, "Control");
    outputGrid = addTablePage("Output", "TMSFMXGrid1");
    outputGrid->setFixedColumns(0);
    outputGrid->setDefaultColumnWidth(120);

    // Must come after both radio groups, the fields and the list have been made, because
    // outputChanged dereferences them without a check.
    outputChanged();

    // The orbital file is asked for once, here; another file needs a new window.
    MessageDlg("Please open the orbital parameters file (see VORN manual)", mtWarning, mbOK);
    FileDialogRequest request;
    request.title = "Open";
    insolationfilename = openFileDialog(request).path;
}

TinsolationForm::~TinsolationForm() = default;

// Enables the inputs that belong to the chosen output: a true longitude, a mean longitude with its
// date list, or a month. Mean annual insolation matches none of the three tests, so all of these
// are greyed. The latitude field stays as it is.
void TinsolationForm::outputChanged() {
    const bool m1 = dailyTrueRadio->isChecked(), m2 = dailyMeanRadio->isChecked(),
               m3 = monthRadio->isChecked();
    longEdit->setEnabled(m1);
    longLabel->setEnabled(m1);
    meanlongEdit->setEnabled(m2);
    meanlongLabel->setEnabled(m2);
    longitudeList->setEnabled(m2);
    monthsBox->setEnabled(m3);
}

// Overwrites the start field, so each call begins at 2 million years before the present whatever
// was typed earlier.
void TinsolationForm::execute() {
    startEdit->setText("-2");
    show();
}

// insola handles pending events while it works, so another call can arrive before the first has
// ended; the flag turns it away.
void TinsolationForm::computeButtonClick() {
    if (processing) return;
    insola();
}

// Shows the message itself when the text is no number, so a caller just has to return on false.
bool TinsolationForm::readNumber(QLineEdit* edit, double& value, const QString& message) {
    if (tryStrToFloat(edit->text(), value)) return true;
    refuse(message);
    return false;
}

// The time fields are checked before the file is read because they set the span to load, while
// latitude and longitude are checked after it. The grid is replaced in the last step alone, so a
// return on the way leaves the previous table in place.
void TinsolationForm::insola() {
    // Every exit, after a message or at the end, shows "Done" (after the busy state is left).
    struct Leave {
        // Locals are destroyed in reverse order. This one has to stay declared ahead of busy, or
        // the text would be set while the window still counts as busy.
        QLabel* status;
        ~Leave() { status->setText("Done"); }
    } leave{statusLabel};

    insolation::InsolationOptions o;
    if (!readNumber(stepEdit, o.step, "Invalid numerical value for step size")) return;
    if (o.step < 1) {
        refuse("Step size must be greater than 1 year");
        return;
    }
    if (!readNumber(startEdit, o.start, "Invalid numerical value for start time")) return;
    if (!readNumber(endEdit, o.end, "Invalid numerical value for end time")) return;
    // Times are in millions of years, negative for the past. Together with the two checks that
    // follow, this leaves -250 <= start <= end <= 0, with both limits allowed.
    if (o.start < -250 || o.end < -250) {
        refuse("Oldest possible age is -250 myr");
        return;
    }
    if (o.start > 0 || o.end > 0) {
        refuse("Future not implemented in VORN (use negative time values)");
        return;
    }
    // The rows run from the start upwards: a start after the end would leave the loaded span.
    if (o.start > o.end) {
        refuse("Start time must not be later than end time");
        return;
    }
    // The Output table is no data grid: its rows are held to what the window computes and
    // keeps, not to the data grid's rows.
    if (const long long rows = insolation::rowCount(o); rows > insolation::maxRows) {
        refuse(QString("The series would be too long: %1 rows, at most %2.")
                   .arg(rows)
                   .arg(insolation::maxRows));
        return;
    }

    // Compute is disabled while the file is read and the series computed; Close stays enabled.
    Busy busy(*this, {computeButton}, false);
    // Pending events are handled here so that the new text can be painted before the long call
    // blocks the window.
    statusLabel->setText("Reading file");
    processMessages();
    // The file is read anew for each calculation, since the records loaded depend on the start and
    // end just entered.
    const insolation::LoadStatus status =
        insolation::transbin(records, o.start, o.end, insolationfilename);
    if (status == insolation::LoadStatus::NotFound) {
        refuse("La04 orbital file not found");
        return;
    }
    if (status == insolation::LoadStatus::Unreadable) {
        refuse(
            "The orbital parameters file ends before the times asked for or holds a "
            "value that is not a number (see Help > Open Help, Timeseries > Insolation)");
        return;
    }

    // The mode number tells compute which kind of insolation is wanted. Mean annual insolation is
    // the case left over when none of the first three buttons is checked.
    if (dailyTrueRadio->isChecked())
        o.mode = 1;
    else if (dailyMeanRadio->isChecked())
        o.mode = 2;
    else if (monthRadio->isChecked())
        o.mode = 3;
    else
        o.mode = 4;
    // Just the fields the mode uses are read, so bad text in a greyed field does not stop the
    // calculation. For mode 4 the latitude is skipped as well.
    if (o.mode <= 3 && !readNumber(latEdit, o.latitude, "Invalid numerical value for latitude"))
        return;
    if (o.mode == 1 && !readNumber(longEdit, o.longitude, "Invalid numerical value for longitude"))
        return;
    // True and mean longitude share o.longitude; the mode says which of the two it holds.
    if (o.mode == 2 &&
        !readNumber(meanlongEdit, o.longitude, "Invalid numerical value for longitude"))
        return;
    // With the fourth button checked, m is 3 and the month becomes 4, the one that starts on 21
    // March.
    if (o.mode == 3)
        for (int m = 0; m < 12; ++m)
            if (monthRadios[std::size_t(m)]->isChecked()) o.month = m + 1;

    statusLabel->setText("Computing");
    processMessages();
    const insolation::InsolationResult r = insolation::compute(records, o);
    // There is no return here: the message is shown and the series still goes to the table.
    if (r.unconverged > 0) refuse("Too many steps");

    // The table writes its texts from the numbers when it shows or copies them: two million
    // yearly rows make no four million texts.
    class SeriesTable : public TCellTable {
    public:
        // The table keeps its own arrays because r ends with insola, while the grid goes on asking
        // for texts afterwards.
        SeriesTable(TarrayD kyr, TarrayD W) : kyr_(std::move(kyr)), W_(std::move(W)) {}
        // Row 0 is the header. The arrays are filled from index 1, so a grid row is also the array
        // index and needs no shift.
        QString text(int col, int row) const override {
            if (row == 0) return col == 0 ? QStringLiteral("kyr") : QStringLiteral("W/m2");
            return col == 0 ? report::num(kyr_[std::size_t(row)], 15)
                            : report::num(W_[std::size_t(row)], 6);
        }

    private:
        const TarrayD kyr_, W_;
    };
    // One row more than the points, for the header: 2001 points make 2002 rows.
    const int npts = sizeOf(r.kyr);
    outputGrid->setCellTable(2, npts + 1, std::make_shared<const SeriesTable>(r.kyr, r.W));
}
