// Cut, copy, paste, select all, insert and remove on the real clipboard, each one undo step.
#include <QApplication>
#include <QClipboard>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

using testkit::typeCell;

using EditCommandsTest = MainFormTest;

TEST_F(EditCommandsTest, CopyAndPasteThroughTheClipboard) {
    grid().setCells(4, 3, "1");
    grid().setCells(5, 3, "two words");
    grid().setCells(4, 4, "line\nbreak");
    grid().setCells(5, 4, "");
    form().undosave(false);
    select("A1:B2");
    form().MenuItemCopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\ttwo words\r\n\"line\nbreak\"\t");
    grid().setFocusedCell(7, 10);
    form().MenuItemPasteClick();
    EXPECT_EQ(grid().Cells(7, 10), "1");
    EXPECT_EQ(grid().Cells(8, 10), "two words");
    EXPECT_EQ(grid().Cells(7, 11), "line\nbreak");
    form().undo();
    EXPECT_EQ(grid().Cells(7, 10), "");
    EXPECT_EQ(grid().Cells(7, 11), "");
    EXPECT_EQ(grid().Cells(4, 3), "1");
}

TEST_F(EditCommandsTest, CutEmptiesTheCellsInOneUndoStep) {
    grid().setCells(4, 3, "5");
    grid().setCells(4, 4, "6");
    form().undosave(false);
    select("A1:A2");
    form().MenuItemCutClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "5\r\n6");
    EXPECT_EQ(grid().Cells(4, 3), "");
    EXPECT_TRUE(form().dirtyflag);
    form().undo();
    EXPECT_EQ(grid().Cells(4, 4), "6");
}

// Clipboard texts split into cells the way copy writes them, and junk never breaks the grid.
TEST(ClipboardText, SplitsRowsCellsAndQuotes) {
    struct Case {
        QString text;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\n", {{"a", "b"}}},
        {"a\rb", {{"a"}, {"b"}}},
        {"\"x\ny\"\tz", {{"x\ny", "z"}}},
        {"\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"\"unclosed\tb", {{"\"unclosed", "b"}}},
        {"a\t\tc\t", {{"a", "", "c", ""}}},
        {"ragged\r\n1\t2\t3\r\n\r\nx", {{"ragged"}, {"1", "2", "3"}, {""}, {"x"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGrid::splitClipboardText(c.text), c.rows) << c.text.toStdString();
}

TEST_F(EditCommandsTest, PasteOfJunkIsOneUndoStepAway) {
    grid().setCells(4, 3, "keep");
    form().undosave(false);
    QString junk;
    for (int i = 0; i < 30000; ++i) {
        junk += QChar(ushort((i * 7919) % 65000 + 1));
        if (i % 97 == 0) junk += (i % 2) ? "\r\n" : "\t\"";
    }
    junk += QChar(0);
    grid().setFocusedCell(5, 5);
    QApplication::clipboard()->setText(junk);
    form().MenuItemPasteClick();
    EXPECT_GT(grid().RowCount(), 102);
    form().undo();
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_EQ(grid().ColumnCount(), 30);
    EXPECT_EQ(grid().Cells(4, 3), "keep");
    EXPECT_EQ(grid().Cells(5, 5), "");
}

// A paste beyond a limit of the table is refused with a message naming the limit hit; the
// table is left as it was.
TEST_F(EditCommandsTest, PasteLimitMessagesNameTheLimit) {
    struct Case {
        QString text;
        int col;
        QString message;
    } cases[] = {
        // 99 991 cells wide and 501 rows: 50 095 491 cells.
        {QString(99990, '\t') + QString(501, '\n'), 4,
         "The table would be too large: 501 rows by 99991 columns are 50095491 cells, at most "
         "20000000."},
        // 99 998 cells wide from data column 4 (grid column 7): beyond 100 000 columns.
        {QString(99997, '\t'), 7, "The table would be too large: 100001 columns, at most 100000."},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        grid().setFocusedCell(c.col, 3);
        QApplication::clipboard()->setText(c.text);
        form().MenuItemPasteClick();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message});
        EXPECT_EQ(grid().ColumnCount(), 30);
        EXPECT_EQ(grid().RowCount(), 102);
    }
}

TEST_F(EditCommandsTest, SelectAllTakesEveryCellButTheHeaders) {
    form().MenuItemSelallClick();
    EXPECT_EQ(grid().FocusedCol(), 1);
    EXPECT_EQ(grid().FocusedRow(), 1);
    EXPECT_EQ(grid().Selection(), (TGridRect{1, 1, 29, 101}));
    form().MenuItemCopyClick();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("\t\t\t-\t-")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("\r\nBlack\tDot\t1\t")) << text.left(200).toStdString();
}

TEST_F(EditCommandsTest, InsertRowsAtTheTopOrBelowARow) {
    select("A1:A1");
    grid().setSelection(TGridRect{4, 1, 4, 1});  // cursor in the attribute rows
    dialogs().answer("2");
    form().MenuItemInsertrowsClick();
    EXPECT_EQ(grid().RowCount(), 104);
    EXPECT_EQ(grid().Cells(1, 3), "Black");
    EXPECT_EQ(grid().Cells(2, 4), "Dot");
    EXPECT_EQ(grid().Cells(3, 3), "r1");
    EXPECT_EQ(grid().Cells(3, 5), "1");  // the old first row moved down
    EXPECT_EQ(dialogs().inputPrompts, QStringList({"Insert more rows", "Number of rows:"}));

    grid().setCells(1, 9, "Red");
    grid().setCells(2, 9, "Star");
    select("A8:A8");  // grid row 10
    dialogs().answer("3");
    form().MenuItemInsertrowsClick();
    for (int r = 10; r <= 12; ++r) {
        EXPECT_EQ(grid().Cells(1, r), "Red");
        EXPECT_EQ(grid().Cells(2, r), "Star");
        EXPECT_EQ(grid().Cells(3, r), "r" + QString::number(r - 2));
    }
    form().undo();
    EXPECT_EQ(grid().RowCount(), 104);
}

TEST_F(EditCommandsTest, InsertColumnsNamesThemByPosition) {
    grid().setCells(5, 2, "B");
    select("B1:B1");
    dialogs().answer("3");
    form().MenuItemInsertcolsClick();
    EXPECT_EQ(grid().Cells(5, 2), "c2");
    EXPECT_EQ(grid().Cells(6, 2), "c3");
    EXPECT_EQ(grid().Cells(7, 2), "c4");
    EXPECT_EQ(grid().Cells(7, 1), "-");
    EXPECT_EQ(grid().Cells(8, 2), "B");
    EXPECT_EQ(grid().ColumnCount(), 33);
}

TEST_F(EditCommandsTest, InsertAnswers) {
    // Zero inserts nothing but records a state; a non-number changes nothing.
    dialogs().answer("0");
    form().MenuItemInsertrowsClick();
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_EQ(form().undostatelist.size(), 2u);
    dialogs().answer("abc");
    form().MenuItemInsertcolsClick();
    EXPECT_EQ(dialogs().errors(), QStringList({"'abc' is not a valid integer value"}));
    EXPECT_EQ(grid().ColumnCount(), 30);
    dialogs().answerCancel();
    form().MenuItemInsertrowsClick();
    dialogs().answer("");
    form().MenuItemInsertrowsClick();
    EXPECT_EQ(form().undostatelist.size(), 2u);
}

TEST_F(EditCommandsTest, InsertRefusesCountsBeyondItsLimit) {
    // A count the grid cannot hold is refused with the limit, and the table is not touched.
    const struct {
        const char* answer;
        bool rows;
        const char* error;
    } cases[] = {
        {"2147483647", true, "At most 1000000 rows can be inserted at once"},
        {"1000001", true, "At most 1000000 rows can be inserted at once"},
        {"2147483647", false, "At most 1000000 columns can be inserted at once"},
    };
    for (const auto& c : cases) {
        dialogs().clear();
        dialogs().answer(c.answer);
        if (c.rows)
            form().MenuItemInsertrowsClick();
        else
            form().MenuItemInsertcolsClick();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.answer;
        EXPECT_EQ(grid().RowCount(), 102);
        EXPECT_EQ(grid().ColumnCount(), 30);
        EXPECT_FALSE(form().dirtyflag);
    }
}

TEST_F(EditCommandsTest, RemoveTakesOnlyMarkedRowsOrColumns) {
    for (int r = 3; r <= 8; ++r) grid().setCells(4, r, QString::number(r));
    // Cell-range mode: nothing goes, but a state is recorded and the table is changed.
    select("A1:A2");
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_EQ(form().undostatelist.size(), 2u);
    // Whole rows 4 and 6 (not 5).
    form().MainGridFixedCellClick(0, 4);
    grid().selectRows({4, 6});
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().RowCount(), 100);
    EXPECT_EQ(grid().Cells(4, 4), "5");
    EXPECT_EQ(grid().Cells(4, 5), "7");
    // Rows starting in the attribute area are not removed.
    grid().selectRows({2, 3});
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().RowCount(), 100);
}

// Blocks of whole columns or rows go in one command, the unmarked ones between them stay, and
// Undo brings the table back as it was. A selection that takes in the name row or the row-name
// column removes nothing.
TEST_F(EditCommandsTest, RemoveBlocksOfColumnsOrRowsAndUndo) {
    // Columns c1..c8, rows r1..r6; cell (cj, ri) holds "ij".
    QString tsv;
    for (int j = 1; j <= 8; ++j) tsv += QString("\tc%1").arg(j);
    for (int i = 1; i <= 6; ++i) {
        tsv += QString("\nr%1").arg(i);
        for (int j = 1; j <= 8; ++j) tsv += QString("\t%1%2").arg(i).arg(j);
    }
    fill(tsv + "\n");
    const auto table = [this] {
        QStringList cells{QString::number(grid().RowCount()),
                          QString::number(grid().ColumnCount())};
        for (int r = 1; r <= 10; ++r)
            for (int c = 1; c <= 14; ++c) cells << grid().Cells(c, r);
        return cells;
    };
    const QStringList before = table();

    form().MainGridFixedCellClick(4, 0);
    grid().selectColumns({4, 5, 7, 9, 10, 11});  // c1-c2, c4, c6-c8
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().ColumnCount(), 24);
    EXPECT_EQ(QStringList({grid().Cells(4, 2), grid().Cells(5, 2), grid().Cells(6, 2)}),
              QStringList({"c3", "c5", "I"}));
    EXPECT_EQ(grid().Cells(4, 3), "13");
    EXPECT_EQ(grid().Cells(5, 8), "65");
    EXPECT_EQ(grid().Cells(6, 8), "");
    EXPECT_EQ(grid().Cells(3, 8), "r6");
    form().undo();
    EXPECT_EQ(table(), before);

    form().MainGridFixedCellClick(0, 3);
    grid().selectRows({3, 5, 6, 8});  // r1, r3-r4, r6
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().RowCount(), 98);
    EXPECT_EQ(QStringList({grid().Cells(3, 3), grid().Cells(3, 4)}), QStringList({"r2", "r5"}));
    EXPECT_EQ(grid().Cells(11, 3), "28");
    EXPECT_EQ(grid().Cells(4, 4), "51");
    EXPECT_EQ(grid().Cells(4, 5), "");
    EXPECT_EQ(grid().Cells(11, 2), "c8");
    form().undo();
    EXPECT_EQ(table(), before);

    // The row-name column with data columns; the name row with data rows.
    dialogs().clear();
    form().MainGridFixedCellClick(4, 0);
    grid().selectColumns({3, 4, 5});
    form().MenuItemRemoveClick();
    form().MainGridFixedCellClick(0, 3);
    grid().selectRows({2, 3, 4});
    form().MenuItemRemoveClick();
    EXPECT_EQ(table(), before);
    // Nothing is deleted, silently.
    EXPECT_TRUE(dialogs().messages.empty());
}
