// The kit's option controls: radio groups and "caption + value" rows.
#include "kit/controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "support/testkit.h"

// Builds radio groups and value rows into the layouts of a plain parent widget, then reads the
// result back through Qt's own layout, button and label queries. Each test makes its own parent,
// so no state passes from one to the next. A layout set on a widget hands the widgets added to it
// to that widget, so the parent deletes them and the tests free nothing. The returned group and
// label pointers are therefore good only as long as that parent lives.
class KitControlsTest : public VornTest {};

TEST_F(KitControlsTest, ARadioGroupHoldsItsButtonsInOrderWithOneChecked) {
    QWidget panel;
    auto* v = new QVBoxLayout(&panel);
    auto* first = new QLabel("first");
    v->addWidget(first);
    v->addStretch(1);
    const kit::RadioGroup g = kit::addRadioGroup(
        v, "Method", {{"olsRadio", "Ordinary LS"}, {"rmaRadio", "RMA"}, {"maRadio", "MA"}}, 1,
        "methodBox");
    // Stops the test here on a wrong count, since the lines below index the buttons.
    ASSERT_EQ(g.buttons.size(), 3u);
    EXPECT_EQ(g.box->title(), "Method");
    EXPECT_EQ(g.box->objectName(), "methodBox");
    EXPECT_EQ(g.buttons[0]->objectName(), "olsRadio");
    EXPECT_EQ(g.buttons[2]->text(), "MA");
    EXPECT_EQ(g.checked(), 1);
    EXPECT_NE(qobject_cast<QVBoxLayout*>(g.box->layout()), nullptr);
    // Before the panel's stretch, after what was there.
    EXPECT_EQ(v->indexOf(g.box), 1);
    // The stretch was item 1 before the call; the box took that place and pushed it to 2.
    EXPECT_TRUE(v->itemAt(2)->spacerItem());
    // The buttons exclude each other.
    g.buttons[2]->setChecked(true);
    EXPECT_EQ(g.checked(), 2);
    EXPECT_FALSE(g.buttons[1]->isChecked());
}

TEST_F(KitControlsTest, ARadioGroupTellsEachNewChoiceOnce) {
    QWidget panel;
    auto* v = new QVBoxLayout(&panel);
    std::vector<int> seen;
    kit::RadioGroup g;
    // The group is declared before it is assigned because the callback captures it by reference
    // and asks it for the checked index at the time of the call.
    g = kit::addRadioGroup(v, "Plot", {{"aRadio", "A"}, {"bRadio", "B"}, {"cRadio", "C"}}, 0,
                           QString(), [&] { seen.push_back(g.checked()); });
    EXPECT_TRUE(seen.empty());  // the initial choice is not a change
    g.buttons[2]->setChecked(true);
    g.buttons[2]->setChecked(true);  // already checked: no change
    g.buttons[1]->click();
    // Each change toggles two buttons, one off and one on, yet adds one entry, and the index read
    // is already the new one: 2, then 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST_F(KitControlsTest, ARadioGroupCanLieInARowStartUncheckedOrGoToAnIndex) {
    QWidget panel;
    auto* v = new QVBoxLayout(&panel);
    v->addWidget(new QLabel("a"));
    v->addWidget(new QLabel("b"));
    const kit::RadioGroup row = kit::addRadioGroup(
        v, "Axes", {{"ax12Radio", "1+2"}, {"ax23Radio", "2+3"}}, 0, QString(), {}, Qt::Horizontal);
    EXPECT_NE(qobject_cast<QHBoxLayout*>(row.box->layout()), nullptr);
    EXPECT_TRUE(row.box->objectName().isEmpty());
    EXPECT_EQ(v->indexOf(row.box), 2);  // no stretch: at the end
    // Here -1 leaves each button unchecked, and the last argument, 0, puts the box ahead of both
    // labels and the first group.
    const kit::RadioGroup none = kit::addRadioGroup(v, "Plot", {{"aRadio", "A"}, {"bRadio", "B"}},
                                                    -1, QString(), {}, Qt::Vertical, 0);
    EXPECT_EQ(none.checked(), -1);
    EXPECT_EQ(v->indexOf(none.box), 0);
}

TEST_F(KitControlsTest, ValueRowsFillAGridFromItsFirstRow) {
    QWidget holder;
    auto* grid = new QGridLayout(&holder);
    // Appending at rowCount() would therefore leave row 0 empty and put the first caption in row
    // 1.
    ASSERT_EQ(grid->rowCount(), 1);  // Qt counts a row in an empty grid
    QLabel* chi2 = kit::addValueRow(grid, "chi^2:", "chi2Label");
    QLabel* p = kit::addValueRow(grid, "p:", "pLabel", "-");
    EXPECT_EQ(grid->rowCount(), 2);
    auto text = [grid](int r, int c) {
        QLayoutItem* item = grid->itemAtPosition(r, c);
        return item ? qobject_cast<QLabel*>(item->widget())->text() : QString("(none)");
    };
    EXPECT_EQ(text(0, 0), "chi^2:");
    ASSERT_NE(grid->itemAtPosition(0, 1), nullptr);
    EXPECT_EQ(grid->itemAtPosition(0, 1)->widget(), chi2);
    EXPECT_EQ(text(1, 0), "p:");
    ASSERT_NE(grid->itemAtPosition(1, 1), nullptr);
    EXPECT_EQ(grid->itemAtPosition(1, 1)->widget(), p);
    EXPECT_EQ(chi2->objectName(), "chi2Label");
    EXPECT_TRUE(chi2->text().isEmpty());
    EXPECT_EQ(p->text(), "-");
}
