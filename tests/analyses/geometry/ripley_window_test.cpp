// The Ripley's K window through its menu command: the table of the Japanese pines (K from
// ripley_reference.R), the typed area, the plot options and the refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/geometry/ripleyUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "pointpatterndata.h"
#include "support/mainkit.h"

namespace {

class RipleyWindow : public MainFormTest {
protected:
    // Loads the text into the main grid, selects the range and triggers the menu command, as a
    // user would. The result is null if no Ripley form exists under the main form afterwards, so
    // callers must check it before use.
    TripleyForm* run(const QString& text, const QString& range) {
        fill(text);
        select(range);
        form().menuAction("Geometry>Point pattern analysis (2D)>Ripley's K")->trigger();
        return form().findChild<TripleyForm*>();
    }
};

}  // namespace

TEST_F(RipleyWindow, PinesTableAreaAndPlot) {
    TripleyForm* w = run(pointpatterndata::pinesText(), "A1:B65");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->areaEdit->text(), "0.913825");
    // Row 0 is the header and row l holds distance class l, so row 50 shows d = 0.2377375 rounded
    // to 0.23774.
    ASSERT_EQ(w->numbersGrid->RowCount(), 101);
    EXPECT_EQ(w->numbersGrid->Cells(1, 0), "K(d)");
    EXPECT_EQ(w->numbersGrid->Cells(0, 50), "0.23774");
    EXPECT_EQ(w->numbersGrid->Cells(1, 50), "0.17361");
    // Black curve and two red envelope curves.
    EXPECT_EQ(w->plot.grc->grobjects.size(), 3u);
    w->confCheck->setChecked(false);
    EXPECT_EQ(w->plot.grc->grobjects.size(), 1u);
    // The envelope is still switched off here, so the count below is for the pines' own curve
    // alone.
    w->plotCombo->setCurrentIndex(1);
    EXPECT_EQ(w->plot.grc->grobjects.size(), 100u);

    // K is proportional to the area: twice 0.913825 is 1.82765, which turns 0.17361 into 0.34722.
    w->areaEdit->setText("1.82765");
    w->computeButton->click();
    EXPECT_EQ(w->numbersGrid->Cells(1, 50), "0.34722");
    // Not a number, or not positive: the area stays.
    for (const char* text : {"abc", "0", "-1"}) {
        w->areaEdit->setText(text);
        w->computeButton->click();
        EXPECT_EQ(w->numbersGrid->Cells(1, 50), "0.34722") << text;
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(RipleyWindow, Refusals) {
    // Y has a gap in row 2 while Short ends after row 2. Only the short column counts as unequal;
    // A1:B4 gets past that check and fails because its complete points all have y = 0.
    const char* text = "\tX\tY\tShort\n1\t0\t0\t1\n2\t1\t\t2\n3\t2\t0\t\n4\t3\t0\t\n";
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A4", "Two columns must be selected"},
        {"A1:C4", "Two columns must be selected"},
        {"B1:C4", "Equal number of values in the two columns required"},
        {"A1:B1", "More than one value pair must be given"},
        {"A1:B4", "Zero area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        TripleyForm* w = run(text, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        // A refusal may leave no form at all or a hidden one; both pass.
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
