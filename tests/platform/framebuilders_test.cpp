// The frame's panel ordering, option lists built from a name table and the window's status.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/baseform.h"
#include "support/testkit.h"

namespace {

// An enumerator's value is the index of its name in shadeNames, so both must keep the same order
// and length: Medium is 1, and "Medium" stands at index 1.
enum class Shade { Light, Medium, Dark };
constexpr const char* shadeNames[3] = {"Light", "Medium", "Dark"};

// The widgets of a layout from its top, "stretch" for a spacer.
QStringList order(QBoxLayout* l) {
    QStringList names;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        // An item is a spacer, a widget or a nested layout. The last answers null to both
        // questions and so falls through to "layout". A widget without an object name would be
        // listed as an empty string.
        if (it->spacerItem())
            names << "stretch";
        else if (it->widget())
            names << it->widget()->objectName();
        else
            names << "layout";
    }
    return names;
}

QLabel* named(const char* name) {
    auto* l = new QLabel(name);
    // order() reports object names, not captions, so the label needs its name set as well as its
    // text.
    l->setObjectName(name);
    return l;
}

}  // namespace

class FrameBuildersTest : public VornTest {};

TEST_F(FrameBuildersTest, ControlsArePlacedBeforeTheClosingStretchOrAtTheEnd) {
    TbaseForm f(nullptr, "Panels");
    QVBoxLayout* side = f.sidePanel();
    TbaseForm::placeInPanel(side, named("a"));
    TbaseForm::placeInPanel(side, named("b"));
    f.addCheck(side, "c", "C");
    // A nested layout goes before the stretch just as a widget does.
    TbaseForm::placeInPanel(side, new QHBoxLayout);
    EXPECT_EQ(order(side), QStringList({"a", "b", "c", "layout", "stretch"}));

    // A panel without a stretch takes them in order at its end.
    QWidget holder;
    auto* plain = new QVBoxLayout(&holder);
    TbaseForm::placeInPanel(plain, named("x"));
    TbaseForm::placeInPanel(plain, named("y"));
    EXPECT_EQ(order(plain), QStringList({"x", "y"}));
}

TEST_F(FrameBuildersTest, GraphButtonsGoBelowThePagesOwnControls) {
    TbaseForm f(nullptr, "Graphs");
    const TbaseForm::GraphPage both =
        f.addGraphPage("Plot", "PaintBox1", "graphsetButton", "detachButton");
    f.addCheck(both.optionsLayout, "labelsCheck", "Labels");
    f.addCheck(both.optionsLayout, "flipCheck", "Flip axes");
    // Called once the page's checks are in: the buttons, there since addGraphPage, move below them
    // but stay above the stretch.
    TbaseForm::keepGraphButtonsLast(both);
    EXPECT_EQ(order(both.optionsLayout), QStringList({"labelsCheck", "flipCheck", "graphsetButton",
                                                      "detachButton", "stretch"}));

    // Graph settings alone, the Detach button left where it was.
    const TbaseForm::GraphPage one =
        f.addGraphPage("Other", "PaintBox2", "graphsetButton2", "detachButton2");
    f.addCheck(one.optionsLayout, "dotsCheck", "Dots");
    // With false only the graph settings button moves: from detachButton2 and graphsetButton2
    // ahead of dotsCheck, the first keeps its place and the second goes below the check.
    TbaseForm::keepGraphButtonsLast(one, false);
    EXPECT_EQ(order(one.optionsLayout),
              QStringList({"detachButton2", "dotsCheck", "graphsetButton2", "stretch"}));

    // A page without a Detach button.
    const TbaseForm::GraphPage none = f.addGraphPage("Third", "PaintBox3", "graphsetButton3");
    f.addCheck(none.optionsLayout, "gridCheck", "Grid");
    // The default arguments must also work on a page that was given no Detach button name.
    TbaseForm::keepGraphButtonsLast(none);
    EXPECT_EQ(order(none.optionsLayout), QStringList({"gridCheck", "graphsetButton3", "stretch"}));
}

TEST_F(FrameBuildersTest, AnOptionListIsBuiltFromItsNameTableAndReadAsItsEnum) {
    TbaseForm f(nullptr, "Lists");
    int changes = 0;
    QComboBox* c = f.addOptionList(f.sidePanel(), "shadeCombo", shadeNames, Shade::Medium,
                                   [&changes] { ++changes; });
    ASSERT_EQ(c->count(), 3);
    EXPECT_EQ(c->objectName(), "shadeCombo");
    EXPECT_EQ(c->itemText(0), "Light");
    EXPECT_EQ(c->itemText(2), "Dark");
    EXPECT_EQ(c->currentIndex(), 1);
    // The current index is read back as the enum: 1 gives Medium, and 2 gives Dark below.
    EXPECT_EQ(TbaseForm::comboValue<Shade>(c), Shade::Medium);
    EXPECT_EQ(changes, 0);  // setting the first value is not a change
    // A change made from code calls back too, once for the step from index 1 to 2.
    c->setCurrentIndex(2);
    EXPECT_EQ(TbaseForm::comboValue<Shade>(c), Shade::Dark);
    EXPECT_EQ(changes, 1);
}

TEST_F(FrameBuildersTest, TheStatusStartsEmptyAndFollowsTheWindow) {
    TbaseForm f(nullptr, "Status");
    // Before anything is computed both computed() and failed() are false, so neither can be taken
    // as the opposite of the other.
    EXPECT_EQ(f.status(), TbaseForm::Status::Nothing);
    EXPECT_FALSE(f.computed());
    EXPECT_FALSE(f.failed());
    f.setStatus(TbaseForm::Status::Computed);
    EXPECT_TRUE(f.computed());
    EXPECT_FALSE(f.failed());
    // The status holds one value at a time: Failed replaces Computed.
    f.setStatus(TbaseForm::Status::Failed);
    EXPECT_FALSE(f.computed());
    EXPECT_TRUE(f.failed());
}
