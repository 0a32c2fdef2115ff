// The tool bar's Edit buttons and the grid's keys, as the window system delivers a user's clicks
// and keys: through the main window's QWindow to the widget under the mouse or with the focus,
// menu short cuts first.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

class EditKeysTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        form().resize(1024, 700);
        form().show();
        form().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        grid().setFocus();
        window = form().windowHandle();
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        form().hide();
        MainFormTest::TearDown();
    }

    // A key pressed and released; the events it posts (an editor commits after its key) run.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, key, modifiers);
        QApplication::processEvents();
    }
    void type(const QString& text) {
        for (QChar c : text) QTest::keyClick(window, char(c.toLatin1()));
        QApplication::processEvents();
    }
    void clickAt(QWidget* w, QPoint pos) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, w->mapTo(&form(), pos));
        QApplication::processEvents();
    }
    void clickCell(int col, int row) {
        const QModelIndex i = grid().model()->index(grid().modelRow(row), grid().modelCol(col));
        grid().scrollTo(i);
        clickAt(grid().viewport(), grid().visualRect(i).center());
    }
    void clickButton(QToolButton* b) { clickAt(b, b->rect().center()); }
    QStringList cells(int left, int top, int right, int bottom) {
        QStringList texts;
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) texts << grid().Cells(c, r);
        return texts;
    }
    int shownWidth(int col) { return grid().columnWidth(grid().modelCol(col)); }

    QWindow* window = nullptr;
};

TEST_F(EditKeysTest, ToolBarEditButtonsWorkOnTheGridAsTheMenuItemsDo) {
    fill("\tx\ty\na\t1\t2\nb\t3\t4\n");
    const std::size_t start = form().undostatelist.size();
    select("A1:B2");
    clickButton(form().copyButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\t2\r\n3\t4");

    clickCell(7, 7);
    clickButton(form().pasteButton);
    EXPECT_EQ(cells(7, 7, 8, 8), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(form().undostatelist.size(), start + 1);

    select("A1:A2");
    clickButton(form().cutButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "1\r\n3");
    EXPECT_EQ(cells(4, 3, 5, 4), (QStringList{"", "2", "", "4"}));
    EXPECT_EQ(form().undostatelist.size(), start + 2);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(4, 3, 5, 4), (QStringList{"1", "2", "3", "4"}));

    clickButton(form().selectallButton);
    EXPECT_EQ(grid().Selection(), (TGridRect{1, 1, 29, 101}));
    EXPECT_EQ(grid().FocusedCol(), 1);
    EXPECT_EQ(grid().FocusedRow(), 1);
}

TEST_F(EditKeysTest, ReturnOrEnterCommitsTheTypedValueAndMovesDown) {
    clickCell(4, 3);
    type("12");
    press(Qt::Key_Return);
    type("7");
    QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::processEvents();
    type("3.5");
    press(Qt::Key_Return);
    EXPECT_EQ(cells(4, 3, 4, 6), (QStringList{"12", "7", "3.5", ""}));
    EXPECT_EQ(grid().FocusedCol(), 4);
    EXPECT_EQ(grid().FocusedRow(), 6);
    EXPECT_EQ(grid().Selection(), (TGridRect{4, 6, 4, 6}));
    // One undo record per value, as for any finished edit.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(4, 3, 4, 5), (QStringList{"12", "7", ""}));

    // Without an edit Return moves on too; the last row keeps the cursor.
    press(Qt::Key_Return);
    EXPECT_EQ(grid().FocusedRow(), 7);
    clickCell(4, 101);
    press(Qt::Key_Return);
    EXPECT_EQ(grid().FocusedRow(), 101);
}

TEST_F(EditKeysTest, DeleteEmptiesTheSelectionAsOneUndoStep) {
    fill("\tx\ty\tz\na\t1\t2\t3\nb\t4\t5\t6\nc\t7\t8\t9\n");
    const QStringList all = cells(3, 2, 6, 5);
    const std::size_t start = form().undostatelist.size();

    select("A1:B2");
    press(Qt::Key_Delete);
    EXPECT_EQ(cells(4, 3, 6, 5), (QStringList{"", "", "3", "", "", "6", "7", "8", "9"}));
    EXPECT_EQ(cells(3, 2, 6, 2), (QStringList{"", "x", "y", "z"}));
    EXPECT_EQ(form().undostatelist.size(), start + 1);
    EXPECT_TRUE(form().dirtyflag);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(3, 2, 6, 5), all);

    // One cell, picked with the mouse.
    clickCell(6, 4);
    press(Qt::Key_Delete);
    EXPECT_EQ(grid().Cells(6, 4), "");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(3, 2, 6, 5), all);

    // Nothing to empty: no undo step.
    const std::size_t before = form().undostatelist.size();
    clickCell(9, 9);
    press(Qt::Key_Delete);
    EXPECT_EQ(form().undostatelist.size(), before);

    // A whole column with its attributes shown: the typed name goes, the listed type stays.
    form().colAttribCheck->setChecked(true);
    select("C:C");
    press(Qt::Key_Delete);
    EXPECT_EQ(cells(6, 1, 6, 5), (QStringList{"-", "", "", "", ""}));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(3, 2, 6, 5), all);
}

TEST_F(EditKeysTest, ATypedLongColumnNameWidensItsColumnAsALoadedOneDoes) {
    const QString name = "Sepal width (cm), mean of three readings";
    fill("\t" + name + "\n");
    const int loaded = shownWidth(4);
    QFont bold = grid().font();
    bold.setBold(true);
    EXPECT_GT(loaded, QFontMetrics(bold).horizontalAdvance(name));

    form().colAttribCheck->setChecked(true);
    clickCell(5, 2);
    type(name);
    press(Qt::Key_Return);
    EXPECT_EQ(grid().Cells(5, 2), name);
    EXPECT_EQ(grid().displayText(5, 0), name);
    EXPECT_EQ(shownWidth(5), loaded);
}

// After File > New or Open the keys go to the first data cell wherever the focus was (after a
// click on a check box of the tool bar A1 showed selected but the keys went to the check box),
// and every column has its first width again (New kept a widened column wide).
TEST_F(EditKeysTest, NewAndOpenGiveTheKeysToTheFirstDataCellAndTheFirstWidths) {
    const QString file = QStringLiteral(VORN_TEST_DATA) + "/dune_management.dat";
    const auto widths = [&] {
        std::vector<int> w;
        for (int c = 4; c < grid().ColumnCount(); ++c) w.push_back(shownWidth(c));
        return w;
    };
    dialogs().answer(file);
    press(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(grid().Cells(34, 2), "Management");
    const std::vector<int> opened = widths();
    form().menuAction("File>New")->trigger();
    const std::vector<int> fresh = widths();
    ASSERT_EQ(fresh, std::vector<int>(26, grid().DefaultColumnWidth()));

    for (const QString road : {"New", "Open"}) {
        form().dirtyflag = false;
        clickAt(form().colAttribCheck, form().colAttribCheck->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), form().colAttribCheck);
        grid().horizontalHeader()->resizeSection(grid().modelCol(5), 300);
        if (road == "New") {
            form().menuAction("File>New")->trigger();
        } else {
            dialogs().answer(file);
            press(Qt::Key_O, Qt::ControlModifier);
        }
        type("7");
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), &grid()) << road.toStdString();
        EXPECT_EQ(grid().Cells(4, 3), "7") << road.toStdString();
        EXPECT_EQ(grid().Cells(4, 4), road == "New" ? "" : "3") << road.toStdString();
        EXPECT_EQ(widths(), road == "New" ? fresh : opened) << road.toStdString();
    }
    form().dirtyflag = false;
}

}  // namespace

// Right after start the keys go to the grid and the first thing typed to the first data cell
// (the focus was on a check box and the current cell the hidden (1, 1), so typing did nothing).
TEST_F(MainFormTest, TypingRightAfterStartFillsTheFirstDataCell) {
    form().resize(1024, 700);
    form().show();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QWindow* window = form().windowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &grid());
    for (const char* value : {"7", "8"}) {
        for (const char* c = value; *c; ++c) QTest::keyClick(window, *c);
        QTest::keyClick(window, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_EQ(grid().Cells(4, 3), "7");
    EXPECT_EQ(grid().Cells(4, 4), "8");
    EXPECT_EQ(grid().Cells(1, 1), "");
    form().hide();
}
