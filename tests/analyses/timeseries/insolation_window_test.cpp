// The insolation window through its menu command: the orbital file asked for at creation, the
// series in the Output grid at present-day elements (insolation_reference.py), the inputs of
// each output mode, and the refusals, none of which leaves the window busy.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "analyses/timeseries/insolationUnit.h"
#include "insolationfixture.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace insolationfixture {

namespace {

// Fixture that opens the window with the file dialog's answer already queued. The warning shown at
// opening is checked and cleared there, so a test afterwards sees just the messages its own clicks
// cause.
class InsolationWindow : public MainFormTest {
protected:
    // Opens the window, answering the file dialog with path (cancelled when empty).
    TinsolationForm* open(const QString& path) {
        dialogs().clear();
        if (path.isEmpty())
            dialogs().answerCancel();
        else
            dialogs().answer(path);
        // The answer has to be queued before this, because the window asks for its file while it
        // is being created.
        form().menuAction("Timeseries>Insolation")->trigger();
        auto* w = form().findChild<TinsolationForm*>();
        // The whole list is compared, so a second warning would fail too. The warning is expected
        // even when the file dialog is to be cancelled.
        EXPECT_EQ(dialogs().texts(mtWarning),
                  QStringList({"Please open the orbital parameters file (see VORN manual)"}));
        dialogs().clear();
        return w;
    }
    // Lives as long as the fixture, so the file still exists when Compute is clicked; problems
    // with the file are reported at that click, not at opening.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(InsolationWindow, DefaultsGiveTwoThousandAndOneRows) {
    // A start of -2 myr needs 2100 lines, 100 kyr more than the span itself.
    TinsolationForm* w = open(writeFile(dir, "orbit.txt", presentDayText(2100)));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->startEdit->text(), "-2");
    // Month mode: only the months are enabled.
    EXPECT_TRUE(w->monthRadio->isChecked());
    EXPECT_TRUE(w->monthsBox->isEnabled());
    EXPECT_FALSE(w->longEdit->isEnabled());
    EXPECT_FALSE(w->longitudeList->isEnabled());

    w->annualRadio->setChecked(true);
    EXPECT_FALSE(w->monthsBox->isEnabled());
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const TResultGrid* g = w->outputGrid;
    // 2000 kyr in steps of 1000 years give 2001 rows, plus the header row.
    ASSERT_EQ(g->RowCount(), 2002);
    EXPECT_EQ(g->DefaultColumnWidth(), 120);
    EXPECT_EQ(g->FixedColumns(), 0);
    EXPECT_EQ(g->Cells(0, 0), "kyr");
    EXPECT_EQ(g->Cells(1, 0), "W/m2");
    EXPECT_EQ(g->Cells(0, 1), "-2000");
    EXPECT_EQ(g->Cells(0, 2001), "0");
    EXPECT_EQ(g->Cells(1, 1), "342.048");  // S0/(4 sqrt(1 - e^2))
    // The last row is time 0, which comes from the built-in table and not from the file; its
    // eccentricity is the one the file repeats, so both ends agree.
    EXPECT_EQ(g->Cells(1, 2001), "342.048");
    // The annual mean ignores the latitude.
    w->latEdit->setText("not a number");
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->statusLabel->text(), "Done");
    EXPECT_FALSE(w->processing);
}

TEST_F(InsolationWindow, OutputModes) {
    TinsolationForm* w = open(writeFile(dir, "orbit.txt", presentDayText(1100)));
    ASSERT_NE(w, nullptr);
    w->startEdit->setText("-0.5");
    // Ending at -100 kyr keeps the interpolation within the file's constant elements, away from
    // the built-in rows near time 0, which vary.
    w->endEdit->setText("-0.1");
    w->stepEdit->setText("100000");
    struct Case {
        QRadioButton* mode;
        const char* latitude;
        const char* longitude;  // in the enabled edit of the mode
        int month;              // 1 .. 12 in mode 3
        const char* W;
    };
    const Case cases[] = {
        {w->dailyTrueRadio, "65", "90", 0, "480.395"}, {w->dailyTrueRadio, "90", "270", 0, "0"},
        {w->dailyMeanRadio, "65", "90", 0, "480.369"}, {w->monthRadio, "65", nullptr, 7, "465.776"},
        {w->monthRadio, "90", nullptr, 1, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        // Chosen before the inputs are filled, since the mode decides which edits are enabled.
        c.mode->setChecked(true);
        w->latEdit->setText(c.latitude);
        if (c.mode == w->dailyTrueRadio) {
            EXPECT_TRUE(w->longEdit->isEnabled());
            w->longEdit->setText(c.longitude);
        }
        if (c.mode == w->dailyMeanRadio) {
            EXPECT_TRUE(w->meanlongEdit->isEnabled());
            EXPECT_TRUE(w->longitudeList->isEnabled());
            w->meanlongEdit->setText(c.longitude);
        }
        // Months count from 1 and the buttons from 0, so July (7) is monthRadios[6]. A month of 0
        // marks a mode without months.
        if (c.month > 0) w->monthRadios[std::size_t(c.month - 1)]->setChecked(true);
        w->computeButton->click();
        EXPECT_TRUE(dialogs().errors().isEmpty());
        // Start and end are in myr but the step is in years: -500, -400, -300, -200 and -100 kyr
        // make five rows under the header.
        ASSERT_EQ(w->outputGrid->RowCount(), 6);  // -500 .. -100 kyr
        EXPECT_EQ(w->outputGrid->Cells(0, 5), "-100");
        // Row 3 is -300 kyr; with constant elements the other rows would serve as well.
        EXPECT_EQ(w->outputGrid->Cells(1, 3), c.W);
    }
}

TEST_F(InsolationWindow, RefusalsLeaveTheBusyState) {
    QString bad = presentDayText(1100);
    // Spoils the eccentricity at -700 kyr. That is older than the -500 kyr asked for, but still
    // among the 1100 lines loaded for that start, so the file is refused.
    bad.replace(bad.indexOf("-700 "), 5, "-700 x");
    // The same text as the good file: enough for a start of -0.5 myr, too short for the -2 myr its
    // case asks for.
    const QString shortFile = writeFile(dir, "short.txt", presentDayText(1100));
    const QString badFile = writeFile(dir, "bad.txt", bad);
    const QString good = writeFile(dir, "orbit.txt", presentDayText(1100));
    const QString unreadable =
        "The orbital parameters file ends before the times asked for or holds a value that is "
        "not a number (see Help > Open Help, Timeseries > Insolation)";
    struct Case {
        QString file;
        const char* start;
        const char* end;
        const char* step;
        const char* latitude;
        QString error;
    };
    // Each row spoils one input and keeps the others valid, so the single expected message can be
    // traced to that input.
    const Case cases[] = {
        {good, "-0.5", "0", "x", "0", "Invalid numerical value for step size"},
        {good, "-0.5", "0", "0.5", "0", "Step size must be greater than 1 year"},
        {good, "a", "0", "1000", "0", "Invalid numerical value for start time"},
        {good, "-0.5", "", "1000", "0", "Invalid numerical value for end time"},
        {good, "-251", "0", "1000", "0", "Oldest possible age is -250 myr"},
        {good, "-0.5", "0.1", "1000", "0",
         "Future not implemented in VORN (use negative time values)"},
        {good, "-0.1", "-0.5", "1000", "0", "Start time must not be later than end time"},
        // 250 million yearly rows would not fit in memory.
        {good, "-250", "0", "1", "0",
         "The series would be too long: 250000001 rows, at most 10000000."},
        {good, "-0.5", "0", "1000", "north", "Invalid numerical value for latitude"},
        {QString(), "-0.5", "0", "1000", "0", "La04 orbital file not found"},
        {shortFile, "-2", "0", "1000", "0", unreadable},
        {badFile, "-0.5", "0", "1000", "0", unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        TinsolationForm* w = open(c.file);
        ASSERT_NE(w, nullptr);
        w->startEdit->setText(c.start);
        w->endEdit->setText(c.end);
        w->stepEdit->setText(c.step);
        w->latEdit->setText(c.latitude);
        w->computeButton->click();
        // Comparing the full list also proves that computing stops at the first refusal without a
        // further message.
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_EQ(w->statusLabel->text(), "Done");
        EXPECT_FALSE(w->processing);
        EXPECT_TRUE(w->computeButton->isEnabled());
        // The next pass looks the window up with findChild, which could return this one if it were
        // still a child of the main form.
        delete w;
    }
}

// Step 1 is accepted over the default span: 2 000 001 yearly rows from -2000 to 0 kyr (more
// than the data grid's 2 000 000 rows; the Output table is no data grid) under the header row.
TEST_F(InsolationWindow, StepOneOverTheDefaultSpan) {
    TinsolationForm* w = open(writeFile(dir, "orbit.txt", presentDayText(2100)));
    ASSERT_NE(w, nullptr);
    w->stepEdit->setText("1");
    w->annualRadio->setChecked(true);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const TResultGrid* g = w->outputGrid;
    ASSERT_EQ(g->RowCount(), 2000002);
    EXPECT_EQ(g->Cells(0, 0), "kyr");
    EXPECT_EQ(g->Cells(0, 1), "-2000");
    // Row 1 is -2000 kyr, so row 1001 lies 1000 yearly steps, or 1 kyr, later.
    EXPECT_EQ(g->Cells(0, 1001), "-1999");
    EXPECT_EQ(g->Cells(0, 2000001), "0");
    EXPECT_EQ(g->Cells(1, 2000001), "342.048");  // S0/(4 sqrt(1 - e^2))
}

}  // namespace insolationfixture
