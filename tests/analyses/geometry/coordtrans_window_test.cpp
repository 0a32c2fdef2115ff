// The map coordinate conversion window through its menu command: the selection checks, the
// format lists, Convert and its error boxes, the result grid and its Copy.
// Grid positions are PROJ's (tests/analyses/geometry/coordtrans_reference.sh).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>

#include "analyses/geometry/coordtransCalc.h"
#include "analyses/geometry/coordtransUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Feeds typed cells through the conversion window and reads back what its grid shows. A test fills
// the sheet and selects a range, run() opens the window from the menu, choose() sets the two
// formats, and a click on the button converts. The order matters: the selection is read when the
// window opens, while its column count is matched against the source format only on the click.
// gridRow() returns a result row as text, so row names and number formats are checked along with
// the positions.
const char* const menuPath = "Geometry>Map coordinate transformation";

// Three places in decimal degrees: central Sweden, Stockholm, and one south of RT90's window.
const char* const placesTsv =
    "\tLat\tLon\n"
    "Centre\t60\t18\n"
    "Stockholm\t59.3293\t18.0686\n"
    "Berlin\t52.52\t13.405\n";

class CoordtransWindow : public MainFormTest {
protected:
    TcoordtransForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TcoordtransForm*>();
    }
    // Uses the enum value as the list row, so both lists must keep the order of
    // coordtrans::Format.
    void choose(TcoordtransForm* w, coordtrans::Format from, coordtrans::Format to) {
        w->fromListBox->setCurrentRow(int(from));
        w->toListBox->setCurrentRow(int(to));
    }
    // Column 0 is the row name and row 0 the header, so data row r of the selection is grid row r.
    // Reading up to ColumnCount() makes a leftover column from an earlier conversion show up as an
    // extra cell.
    QStringList gridRow(TcoordtransForm* w, int r) {
        QStringList cells;
        for (int c = 0; c < w->outGrid->ColumnCount(); ++c) cells << w->outGrid->Cells(c, r);
        return cells;
    }
};

}  // namespace

TEST_F(CoordtransWindow, OpensWithoutConvertingAndConvertsOnTheButton) {
    fill(placesTsv);
    select("A1:B3");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Map coordinate transformation");
    EXPECT_EQ(w->M, 3);
    EXPECT_EQ(w->numcols, 2);
    EXPECT_EQ(w->fromListBox->count(), 8);
    EXPECT_EQ(w->fromListBox->currentRow(), 0);
    EXPECT_EQ(w->toListBox->currentRow(), 0);
    // Cells takes column, then row: this is the first result cell, still empty because opening
    // only reads the selection.
    EXPECT_TRUE(w->outGrid->Cells(1, 1).isEmpty());

    choose(w, coordtrans::Format::Degrees, coordtrans::Format::UtmWgs84);
    w->goButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // Three places plus the header row; three UTM columns plus the row names.
    ASSERT_EQ(w->outGrid->RowCount(), 4);
    ASSERT_EQ(w->outGrid->ColumnCount(), 4);
    EXPECT_EQ(gridRow(w, 0), QStringList({"", "Easting (m)", "Northing (m)", "Zone"}));
    // cs2cs: 332705.1789 6655205.4836 (zone 34) and 333230.0612 6580391.3234 (zone 34).
    EXPECT_EQ(gridRow(w, 1), QStringList({"Centre", "332705.18", "6655205.48", "34N"}));
    EXPECT_EQ(gridRow(w, 2), QStringList({"Stockholm", "333230.06", "6580391.32", "34N"}));
    // Zones are 6 degrees wide from 180 W: (13.405 + 180) / 6 = 32.2, so Berlin is in zone 33,
    // while 18 E lies exactly on a boundary and belongs to the zone east of it, 34.
    EXPECT_EQ(w->outGrid->Cells(3, 3), "33N");

    // RT90 has no position for Berlin.
    choose(w, coordtrans::Format::Degrees, coordtrans::Format::Rt90);
    w->goButton->click();
    // RT90 has no zone column, so the grid must shrink from four columns to three between the two
    // conversions.
    EXPECT_EQ(gridRow(w, 1), QStringList({"Centre", "1622268.09", "6655401.73"}));
    EXPECT_EQ(gridRow(w, 3), QStringList({"Berlin", "?", "?"}));

    // Copy gives the grid as text.
    w->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text().split("\r\n").value(1),
              "Centre\t1622268.09\t6655401.73");
}

TEST_F(CoordtransWindow, ConvertsBackFromWhatItWrote) {
    // RT90 of 60 N 18 E, as the window writes it, back to decimal degrees.
    fill("\tY\tX\nCentre\t1622268.09\t6655401.73\n");
    select("A1:B1");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    choose(w, coordtrans::Format::Rt90, coordtrans::Format::Degrees);
    w->goButton->click();
    // The input was rounded to centimetres, a shift of a few millimetres; that disappears at the
    // seven decimals written for degrees, so the result is exactly 60 and 18.
    EXPECT_EQ(gridRow(w, 1), QStringList({"Centre", "60", "18"}));
}

TEST_F(CoordtransWindow, MinutesWithinADegreeOfZeroKeepTheirSign) {
    // Half a degree south, typed as -0 degrees 30 minutes, and written back the same way.
    fill("\tLat d\tLat m\tLon d\tLon m\na\t-0\t30\t10\t15\n");
    select("A1:D1");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    choose(w, coordtrans::Format::DegMin, coordtrans::Format::Degrees);
    w->goButton->click();
    // The minus sign sits on a zero, so it must survive the reading of the cell: -(0 + 30/60) =
    // -0.5, and 10 + 15/60 = 10.25. Read as a plain 0, the place would move to the northern
    // hemisphere.
    EXPECT_EQ(gridRow(w, 1), QStringList({"a", "-0.5", "10.25"}));
    choose(w, coordtrans::Format::DegMin, coordtrans::Format::DegMinSec);
    w->goButton->click();
    EXPECT_EQ(gridRow(w, 1), QStringList({"a", "-0", "30", "0", "10", "15", "0"}));
}

TEST_F(CoordtransWindow, RoundedMinutesAndSecondsCarry) {
    // 10.99999999 degrees: 59.9999994 minutes round to 60 at six digits, 59.99996 seconds to 60
    // at four; both carry, so the position reads 11 degrees, not "10 60" or "10 59 60".
    fill("\tLat\tLon\na\t10.99999999\t-20.99999999\n");
    select("A1:B1");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    choose(w, coordtrans::Format::Degrees, coordtrans::Format::DegMin);
    w->goButton->click();
    // The carry goes away from zero for negative positions too: -20.99999999 becomes -21, not -20.
    EXPECT_EQ(gridRow(w, 1), QStringList({"a", "11", "0", "-21", "0"}));
    choose(w, coordtrans::Format::Degrees, coordtrans::Format::DegMinSec);
    w->goButton->click();
    EXPECT_EQ(gridRow(w, 1), QStringList({"a", "11", "0", "0", "-21", "0", "0"}));
}

TEST_F(CoordtransWindow, MissingCellsGiveQuestionMarks) {
    fill("\tLat\tLon\na\t60\t18\nb\t?\t18\nc\t61\t\n");
    select("A1:B3");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    choose(w, coordtrans::Format::Degrees, coordtrans::Format::DegMin);
    w->goButton->click();
    EXPECT_EQ(gridRow(w, 1), QStringList({"a", "60", "0", "18", "0"}));
    // A typed "?" and an empty cell both count as missing. One missing coordinate marks the whole
    // row, including the longitude of b, which was given; the row name stays.
    EXPECT_EQ(gridRow(w, 2), QStringList({"b", "?", "?", "?", "?"}));
    EXPECT_EQ(gridRow(w, 3), QStringList({"c", "?", "?", "?", "?"}));
}

TEST_F(CoordtransWindow, SelectionAndFormatErrors) {
    fill(placesTsv);
    // One column: refused, the window stays hidden.
    select("A1:A3");
    TcoordtransForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"At least 2 columns required"}));
    EXPECT_FALSE(w->isVisible());
    w->close();
    // Any deletion posted by close() waits for an event loop, which the test does not run.
    // Delivering it here keeps the next findChild from returning the refused window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    struct Case {
        coordtrans::Format from;
        bool clearFrom;
        QString error;
    };
    const Case cases[] = {
        {coordtrans::Format::DegMinSec, false, "Incorrect number of input columns; expected 6"},
        {coordtrans::Format::DegMin, false, "Incorrect number of input columns; expected 4"},
        {coordtrans::Format::UtmNad27, false, "Incorrect number of input columns; expected 3"},
        {coordtrans::Format::Degrees, true, "Please select source and target formats"},
    };
    select("A1:B3");
    w = run();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        dialogs().clear();
        choose(w, c.from, coordtrans::Format::Degrees);
        // clearSelection() leaves the current row as it is, so the window has to look at the
        // selection itself. Degrees fits the two selected columns, which leaves the missing choice
        // as the only cause of the error.
        if (c.clearFrom) w->fromListBox->clearSelection();
        w->goButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_TRUE(w->outGrid->Cells(1, 1).isEmpty());  // nothing converted
    }
}
