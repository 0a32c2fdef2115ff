// Undo and redo of cell edits and commands, with the snapshot limits.
#include <QAction>
#include <QApplication>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

using testkit::typeCell;

class UndoTest : public MainFormTest {
protected:
    QStringList warnings() const { return testkit::dialogs().texts(mtWarning); }
    const QString tooLarge =
        "Cannot undo: tables of more than 1000 rows or columns keep no undo history";
};

TEST_F(UndoTest, NothingToUndoOrRedoAfterStart) {
    form().undo();
    form().redo();
    EXPECT_EQ(warnings(), QStringList({"Cannot undo", "Cannot redo"}));
    EXPECT_FALSE(form().dirtyflag);
}

TEST_F(UndoTest, CellEditsUndoAndRedoInOrder) {
    typeCell(form(), 4, 3, "1");
    typeCell(form(), 5, 4, "2");
    form().undo();
    EXPECT_EQ(grid().Cells(5, 4), "");
    EXPECT_EQ(grid().Cells(4, 3), "1");
    form().redo();
    EXPECT_EQ(grid().Cells(5, 4), "2");
    form().undo();
    form().undo();
    EXPECT_EQ(grid().Cells(4, 3), "");
    EXPECT_EQ(grid().Cells(5, 4), "");
    form().undo();
    EXPECT_EQ(warnings(), QStringList({"Cannot undo"}));
    // A new state after undos drops the redo states.
    typeCell(form(), 6, 5, "3");
    form().redo();
    EXPECT_EQ(warnings(), QStringList({"Cannot undo", "Cannot redo"}));
}

TEST_F(UndoTest, AtMostTenSnapshotsAreKept) {
    for (int i = 1; i <= 11; ++i) {
        grid().setCells(4, 3, QString::number(i));
        form().undosave(false);
    }
    // States: snapshots of values 2..11 (the start snapshot and "1" went).
    int undos = 0;
    while (form().undopt > 0) {
        form().undo();
        ++undos;
    }
    EXPECT_EQ(undos, 9);
    EXPECT_EQ(grid().Cells(4, 3), "2");
    form().undo();
    EXPECT_EQ(warnings(), QStringList({"Cannot undo"}));
}

TEST_F(UndoTest, UndoOfRemovedColumnsBringsBackTypesNamesAndMarkers) {
    typeCell(form(), 5, 1, "Group");
    typeCell(form(), 5, 2, "Site");
    typeCell(form(), 5, 3, "a");
    form().MainGridFixedCellClick(5, 0);
    form().MenuItemRemoveClick();
    EXPECT_EQ(grid().ColumnCount(), 29);
    EXPECT_NE(grid().Cells(5, 2), "Site");
    form().undo();
    EXPECT_EQ(grid().ColumnCount(), 30);
    EXPECT_EQ(grid().Cells(5, 1), "Group");
    EXPECT_EQ(grid().Cells(5, 2), "Site");
    EXPECT_EQ(grid().Cells(5, 3), "a");
    EXPECT_EQ(grid().columnMarker(5), "g_blue");
}

// A restore that adds columns beyond the current size gives them defaults.
TEST_F(UndoTest, ColumnsAddedByARestoreGetDefaults) {
    grid().setColumnCount(32);
    form().undosave(false);  // snapshot with 32 columns
    grid().setColumnCount(30);
    typeCell(form(), 4, 3, "x");  // single-cell record on the small grid
    form().undo();                // back to the 32-column snapshot
    EXPECT_EQ(grid().ColumnCount(), 32);
    EXPECT_EQ(grid().Cells(31, 1), "");  // the snapshot stored the empty type cell
    EXPECT_EQ(grid().Cells(4, 3), "");
}

// Undoing must bring back every cell a command changed, also outside the rectangle of a
// bounded snapshot (the filled area at the time of a value transform).
TEST_F(UndoTest, UndoAfterABoundedSnapshotRemovesCellsPastedOutsideIt) {
    grid().setCells(4, 3, "1");
    grid().setCells(4, 4, "2");
    form().undosave(true);  // as a value transform records it: rows 1..4, columns 1..4
    grid().pasteText("9\t9\r\n9\t9", 6, 8);  // paste records a whole snapshot
    typeCell(form(), 7, 20, "edit");
    form().undo();  // the cell edit
    EXPECT_EQ(grid().Cells(7, 20), "");
    EXPECT_EQ(grid().Cells(6, 8), "9");
    form().undo();  // the paste
    EXPECT_EQ(grid().Cells(6, 8), "");
    EXPECT_EQ(grid().Cells(7, 9), "");
    EXPECT_EQ(grid().Cells(4, 4), "2");
    // Row attributes outside the rectangle are kept.
    EXPECT_EQ(grid().Cells(2, 8), "Dot");
    EXPECT_EQ(grid().Cells(3, 50), "48");
}

TEST_F(UndoTest, HugePasteIsOneUndoAwayFromTheGridBefore) {
    typeCell(form(), 4, 3, "keep");
    form().undosave(false);
    QString text;
    for (int i = 0; i < 1500; ++i) text += QString::number(i) + "\t" + char('a' + i % 26) + "\r\n";
    grid().pasteText(text, 4, 5);
    EXPECT_GT(grid().RowCount(), 1000);
    typeCell(form(), 5, 6, "more");
    form().undo();  // the edit cannot be undone on a grid too large to store
    EXPECT_EQ(warnings(), QStringList({tooLarge}));
    EXPECT_EQ(grid().Cells(5, 6), "more");
    // But the command that made the grid large can: remove the edit's record first.
    form().undostatelist.pop_back();
    form().undopt = int(form().undostatelist.size()) - 1;
    form().undo();
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_EQ(grid().Cells(4, 3), "keep");
    EXPECT_EQ(grid().Cells(4, 5), "");
    form().redo();
    EXPECT_EQ(warnings(), QStringList({tooLarge, "Cannot redo"}));
}

// A command on a table beyond the snapshot limit, in rows or in columns, cannot be undone, and
// the warning says why. The limit counts data rows and columns: the grid has 3 more rows and 4
// more columns (and its last row and column are filled, else they would not count).
TEST_F(UndoTest, CannotUndoOnALargeTableSaysWhy) {
    struct Case {
        const char* command;
        int rows, columns;
    } cases[] = {{"Edit>Insert more rows ...", 1004, 30},
                 {"Edit>Insert more columns ...", 102, 1005}};
    for (const Case& c : cases) {
        dialogs().clear();
        grid().setRowCount(c.rows);
        grid().setColumnCount(c.columns);
        grid().setCells(c.columns - 1, c.rows - 1, "x");
        form().undosave(false);
        dialogs().answer("1");
        form().menuAction(c.command)->trigger();
        form().undo();
        EXPECT_EQ(warnings(), QStringList({tooLarge})) << c.command;
    }
}

TEST_F(UndoTest, UndoRestoresTheCaptionAndColourBackgrounds) {
    grid().setCells(1, 5, "Red");
    grid().setColors(1, 5, 0xFFFF0000);
    form().undosave(false);
    form().setCaption("data.dat");
    typeCell(form(), 1, 5, "Blue");
    EXPECT_EQ(grid().Colors(1, 5), 0xFF0000FFu);
    form().undo();
    EXPECT_EQ(grid().Cells(1, 5), "Red");
    EXPECT_EQ(grid().Colors(1, 5), 0xFFFF0000u);
    EXPECT_EQ(form().caption(), "Untitled");
}

// A transform on a table of 1000 data rows or 1000 data columns is undone; one more row or
// column and it keeps no history (before, tables of 998 rows or 997 columns kept none).
TEST_F(UndoTest, TablesOfAThousandDataRowsOrColumnsKeepTheirHistory) {
    struct Case {
        int rows, columns;
        bool kept;
    } cases[] = {{1000, 2, true}, {1001, 2, false}, {2, 1000, true}, {2, 1001, false}};
    for (const Case& c : cases) {
        form().initializeGrid();
        // Cell (j, i) holds i + j, so that no two cells of a column are alike.
        QString tsv;
        for (int j = 1; j <= c.columns; ++j) tsv += QString("\tc%1").arg(j);
        for (int i = 1; i <= c.rows; ++i) {
            tsv += QString("\nr%1").arg(i);
            for (int j = 1; j <= c.columns; ++j) tsv += QString("\t%1").arg(i + j);
        }
        fill(tsv + "\n");
        ASSERT_EQ(grid().RowCount(), std::max(102, c.rows + 3));
        ASSERT_EQ(grid().ColumnCount(), std::max(30, c.columns + 4));
        dialogs().clear();
        form().undostatelist.clear();
        form().undopt = 0;
        form().undosave(false);
        select("all");
        form().menuAction("Transform>Subtract mean")->trigger();
        ASSERT_NE(grid().Cells(4, 3), "2") << c.rows << " x " << c.columns;
        form().undo();
        const QString at = QString("%1 x %2").arg(c.rows).arg(c.columns);
        if (c.kept) {
            EXPECT_TRUE(warnings().isEmpty()) << at.toStdString();
            EXPECT_EQ(grid().Cells(4, 3), "2") << at.toStdString();
            EXPECT_EQ(grid().Cells(c.columns + 3, c.rows + 2), QString::number(c.rows + c.columns))
                << at.toStdString();
        } else {
            EXPECT_EQ(warnings(), QStringList({tooLarge})) << at.toStdString();
        }
    }
}

// Transpose leaves one empty data row and column beyond the table it writes: no part of the
// table, they do not count against the limit. A table of 1000 rows transposed twice goes back
// through both.
TEST_F(UndoTest, UndoAfterTwoTransposesOfAThousandRows) {
    QString tsv;
    for (int j = 1; j <= 7; ++j) tsv += QString("\tc%1").arg(j);
    for (int i = 1; i <= 1000; ++i) {
        tsv += QString("\nr%1").arg(i);
        for (int j = 1; j <= 7; ++j) tsv += QString("\t%1").arg(i * 10 + j);
    }
    fill(tsv + "\n");
    ASSERT_EQ(grid().RowCount(), 1003);
    QAction* transpose = form().menuAction("Edit>Rearrange>Transpose");
    transpose->trigger();
    ASSERT_EQ(grid().ColumnCount(), 1005);
    ASSERT_EQ(grid().Cells(1003, 9), "10007");
    transpose->trigger();
    ASSERT_EQ(grid().RowCount(), 1004);
    ASSERT_EQ(grid().Cells(10, 1002), "10007");
    grid().setCells(10, 1002, "changed");  // so that the undo has something to bring back
    form().undo();
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(grid().RowCount(), 11);
    EXPECT_EQ(grid().ColumnCount(), 1005);
    EXPECT_EQ(grid().Cells(4, 2), "r1");
    EXPECT_EQ(grid().Cells(1003, 9), "10007");
    form().undo();
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(grid().RowCount(), 1003);
    EXPECT_EQ(grid().Cells(3, 1002), "r1000");
    EXPECT_EQ(grid().Cells(10, 1002), "10007");
    // One filled row more and the limit holds.
    grid().setRowCount(1004);
    grid().setCells(4, 1003, "x");
    form().undosave(false);
    transpose->trigger();
    form().undo();
    EXPECT_EQ(warnings(), QStringList({tooLarge}));
}

// An undo shows the view of the snapshot it restores: the cell records replayed after it leave
// the view alone. A redo shows the view of the state it brings back.
TEST_F(UndoTest, UndoShowsTheSnapshotsViewAndRedoTheStatesView) {
    form().resize(800, 600);
    form().show();
    QApplication::processEvents();
    grid().setTopRow(10);
    grid().setLeftCol(5);
    QApplication::processEvents();
    ASSERT_EQ(grid().TopRow(), 10);
    ASSERT_EQ(grid().LeftCol(), 5);
    grid().setCells(4, 3, "1");
    form().undosave(false);
    grid().setTopRow(40);
    grid().setLeftCol(9);
    QApplication::processEvents();
    ASSERT_EQ(grid().TopRow(), 40);
    ASSERT_EQ(grid().LeftCol(), 9);
    typeCell(form(), 10, 42, "2");
    typeCell(form(), 11, 43, "3");
    // Back to the first cell edit: the snapshot restored, one cell record replayed.
    form().undo();
    QApplication::processEvents();
    EXPECT_EQ(grid().Cells(10, 42), "2");
    EXPECT_EQ(grid().Cells(11, 43), "");
    EXPECT_EQ(grid().TopRow(), 10);
    EXPECT_EQ(grid().LeftCol(), 5);
    form().redo();
    QApplication::processEvents();
    EXPECT_EQ(grid().Cells(11, 43), "3");
    EXPECT_EQ(grid().TopRow(), 40);
    EXPECT_EQ(grid().LeftCol(), 9);
    form().hide();
}
