// The Edit and Transform commands through the main window's menu: what each does to the grid,
// that each change is exactly one undo step that marks the table as changed, and their error
// boxes.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <vector>

#include "analyses/transforms/expressionUnit.h"
#include "main/findreplaceUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/openform.h"
#include "support/mainkit.h"
#include "support/sweepdata.h"

namespace {

// Every cell of the grid with its size, to compare whole states.
QStringList gridState(const TGrid& g) {
    QStringList s;
    s << QString("%1x%2").arg(g.ColumnCount()).arg(g.RowCount());
    for (int r = 1; r < g.RowCount(); ++r)
        for (int c = 1; c < g.ColumnCount(); ++c) s << g.Cells(c, r);
    return s;
}

// Four columns of positive numbers.
const char* const numbers =
    "\tA\tB\tC\tD\n"
    "r1\t1\t3\t2\t8\n"
    "r2\t10\t5\t4\t1\n"
    "r3\t100\t2\t9\t5\n"
    "r4\t5\t7\t3\t6\n";

class CommandsTest : public MainFormTest {
protected:
    void trigger(const QString& path) {
        QAction* a = form().menuAction(path);
        ASSERT_NE(a, nullptr) << path.toStdString();
        ASSERT_TRUE(a->isEnabled()) << path.toStdString();
        a->trigger();
    }
    QString cell(int dataCol, int dataRow) { return grid().Cells(dataCol + 3, dataRow + 2); }
    // The data column as texts, rows 1..n.
    QStringList column(int dataCol, int n) {
        QStringList s;
        for (int r = 1; r <= n; ++r) s << cell(dataCol, r);
        return s;
    }
    // Starts counting undo states and clears the unsaved flag. The history starts again from one
    // snapshot, so that the limit of ten snapshots does not hide a new one.
    void mark() {
        form().undostatelist.clear();
        form().undopt = 0;
        form().undosave(false);
        states_ = form().undostatelist.size();
        form().dirtyflag = false;
        before_ = gridState(grid());
    }
    // Exactly one undo step since mark(), the table marked as changed, and undo and redo
    // moving between the two states.
    void expectOneUndoStep() {
        EXPECT_EQ(form().undostatelist.size(), states_ + 1);
        EXPECT_EQ(form().undopt, int(states_));
        EXPECT_TRUE(form().dirtyflag);
        const QStringList after = gridState(grid());
        EXPECT_NE(after, before_);
        form().undo();
        EXPECT_EQ(gridState(grid()), before_);
        form().redo();
        EXPECT_EQ(gridState(grid()), after);
    }
    void expectUnchanged() {
        EXPECT_EQ(form().undostatelist.size(), states_);
        EXPECT_EQ(gridState(grid()), before_);
    }

private:
    std::size_t states_ = 0;
    QStringList before_;
};

}  // namespace

TEST_F(CommandsTest, EveryCommandIsOneUndoStep) {
    struct Case {
        const char* path;
        const char* range;
        const char* answer;
    };
    const Case cases[] = {
        {"Transform>Log", "A1:D4", nullptr},
        {"Transform>Subtract mean", "A1:D4", nullptr},
        {"Transform>Remove trend", "A1:B4", nullptr},
        {"Transform>Convert to ranks", "A1:D4", nullptr},
        {"Transform>Row percentage", "A1:D4", nullptr},
        {"Transform>Landmarks>Bookstein fitting (2D)", "A1:D4", nullptr},
        {"Edit>Rearrange>Transpose", "A1:A1", nullptr},
        {"Edit>Rearrange>Sort ascending", "B1:B4", nullptr},
        {"Edit>Rearrange>Sort descending", "A1:A4", nullptr},
        {"Edit>Rearrange>Value pairs to matrix", "A1:A1", nullptr},
        {"Edit>Rearrange>Observations to contingency table", "A1:B4", nullptr},
        {"Edit>Rearrange>Grouped columns to multivar ...", "A1:A1", "2"},
        {"Edit>Rearrange>Grouped rows to multivar ...", "A1:A1", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fill(numbers);
        select(c.range);
        if (c.answer) dialogs().answer(c.answer);
        mark();
        trigger(c.path);
        EXPECT_TRUE(dialogs().errors().isEmpty());
        expectOneUndoStep();
        form().initializeGrid();
    }
}

// ---- Value transforms ---------------------------------------------------------------------

TEST_F(CommandsTest, TransformsOfValuesNearTheLargestDouble) {
    // Subtract mean: a column of 1e308 has mean 1e308; 1e308, -1e308, 1e308 has mean 1e308/3,
    // so 2e308/3 and -4e308/3 (by hand); 1.7e308, -1.7e308, -1.7e308 has mean -1.7e308/3, and
    // 1.7e308 + 1.7e308/3 is past the largest Double: refused. Row percentage: 1e308, 1e308, 1
    // is 50 %, 50 % and 100/(2e308 + 1) %.
    const QString refused =
        "A result is beyond \u00b11.7977E308 and cannot be written: the cells are left as they "
        "were";
    const struct {
        const char *path, *range;
        int firstCol, firstRow;
        std::vector<double> expected;  // along the column or the row; empty: refused
    } cases[] = {
        {"Transform>Subtract mean", "A1:A3", 1, 1, {0, 0, 0}},
        {"Transform>Subtract mean",
         "B1:B3",
         2,
         1,
         {2 * (1e308 / 3), -4 * (1e308 / 3), 2 * (1e308 / 3)}},
        {"Transform>Subtract mean", "C1:C3", 3, 1, {-1, 0, 1}},
        {"Transform>Subtract mean", "D1:D3", 4, 1, {}},
        {"Transform>Row percentage", "A1:C1", 1, 1, {50, 50, 5e-307}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.path, c.range).toStdString());
        fill(sweepdata::table("near_max_values.tsv"));
        dialogs().clear();
        select(c.range);
        mark();
        trigger(c.path);
        if (c.expected.empty()) {
            EXPECT_EQ(dialogs().errors(), QStringList{refused});
            expectUnchanged();
            continue;
        }
        EXPECT_TRUE(dialogs().errors().isEmpty());
        const bool alongRow = QString(c.path).contains("Row");
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const int col = c.firstCol + (alongRow ? int(k) : 0);
            const int row = c.firstRow + (alongRow ? 0 : int(k));
            bool ok = false;
            const double v = cell(col, row).toDouble(&ok);
            ASSERT_TRUE(ok) << cell(col, row).toStdString();
            EXPECT_NEAR(v, c.expected[k], 1e-14 * std::fabs(c.expected[k])) << k;
        }
    }
}

TEST_F(CommandsTest, GroupSizesPastTheTableAreRefused) {
    // Four data rows and four data columns: a group of more rows or columns than that would
    // make no group and only clear the table; 2147483647 would also overflow the new width.
    const struct {
        const char *path, *answer, *message;
    } cases[] = {
        {"Edit>Rearrange>Grouped rows to multivar ...", "5",
         "Rows/group must be at most the number of rows (4)"},
        {"Edit>Rearrange>Grouped rows to multivar ...", "2147483647",
         "Rows/group must be at most the number of rows (4)"},
        {"Edit>Rearrange>Grouped columns to multivar ...", "5",
         "Cols/group must be at most the number of columns (4)"},
        {"Edit>Rearrange>Grouped columns to multivar ...", "2147483647",
         "Cols/group must be at most the number of columns (4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.path, c.answer).toStdString());
        fill(numbers);
        dialogs().clear();
        select("A1:A1");
        dialogs().answer(c.answer);
        mark();
        trigger(c.path);
        EXPECT_EQ(dialogs().errors(), QStringList{c.message});
        expectUnchanged();
    }
    // As many rows per group as rows: one group.
    fill(numbers);
    dialogs().answer("4");
    trigger("Edit>Rearrange>Grouped rows to multivar ...");
    EXPECT_EQ(cell(16, 1), "6");
    EXPECT_EQ(cell(1, 2), "");
}

TEST_F(CommandsTest, LogOfANegativeValueChangesNothing) {
    fill("\tA\n1\t5\n2\t-1\n3\t7\n");
    select("A1:A3");
    mark();
    trigger("Transform>Log");
    EXPECT_EQ(dialogs().errors(), QStringList{"Can not log-transform zero or negative values"});
    expectUnchanged();
    // An empty cell stays empty; values are written with up to 15 digits.
    fill("\tA\n1\t1\n2\t\n3\t2\n");
    select("A1:A3");
    trigger("Transform>Log");
    EXPECT_EQ(column(1, 3), (QStringList{"0", "", "0.301029995663981"}));
}

TEST_F(CommandsTest, ResultsGoBackToTheColumnsTheyCameFrom) {
    fill("\tA\tB\tC\n1\t1\t7\t10\n2\t3\t8\t20\n");
    grid().setSelectionMode(TGridSelectionMode::WholeColumns);
    grid().selectColumns({4, 6});
    trigger("Transform>Subtract mean");
    EXPECT_EQ(column(1, 2), (QStringList{"-1", "1"}));
    EXPECT_EQ(column(2, 2), (QStringList{"7", "8"}));
    EXPECT_EQ(column(3, 2), (QStringList{"-5", "5"}));
}

TEST_F(CommandsTest, RemoveTrendWritesMissingWhereXIsEmpty) {
    fill("\tX\tY\n1\t1\t2\n2\t\t5\n3\t2\t4.5\n4\t4\t8\n");
    select("A1:B4");
    trigger("Transform>Remove trend");
    EXPECT_EQ(cell(2, 2), "?");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_NEAR(cell(2, 1).toDouble(), 2 - 0.25 - 55.0 / 28, 1e-14);
}

TEST_F(CommandsTest, RowPercentageIsOneUndoStep) {
    fill("\tA\tB\n1\t1\t3\n2\t0\t0\n");
    select("A1:B2");
    mark();
    trigger("Transform>Row percentage");
    EXPECT_EQ(column(1, 2), (QStringList{"25", "0"}));
    EXPECT_EQ(column(2, 2), (QStringList{"75", "0"}));
    expectOneUndoStep();
}

// ---- Rearranging --------------------------------------------------------------------------

TEST_F(CommandsTest, TransposeMakesRowsOfColumns) {
    fill("\tA\tB\nr1\t1\t2\nr2\t3\t4\nr3\t5\t6\n");
    grid().setCells(4, 1, "Group");
    form().setTypeMarker(4, "Group");
    trigger("Edit>Rearrange>Transpose");
    EXPECT_EQ(grid().RowCount(), 6);
    EXPECT_EQ(grid().ColumnCount(), 8);
    EXPECT_EQ(grid().Cells(3, 3), "A");
    EXPECT_EQ(grid().Cells(4, 2), "r1");
    EXPECT_EQ(grid().Cells(6, 4), "6");
    EXPECT_EQ(grid().Cells(3, 5), "3");
    for (int c = 4; c < 8; ++c) {
        EXPECT_EQ(grid().Cells(c, 1), "-");
        EXPECT_EQ(grid().columnMarker(c), "");
    }
    for (int r = 3; r < 6; ++r) {
        EXPECT_EQ(grid().Cells(1, r), "Black");
        EXPECT_EQ(grid().Cells(2, r), "Dot");
    }
}

TEST_F(CommandsTest, SortIsOneUndoStepThatRedoBringsBack) {
    fill("\tA\tB\nr1\t3\tx\nr2\t-1e12\ty\nr3\t\tz\nr4\t2\tw\n");
    form().colAttribCheck->setChecked(true);
    select("A1:A4");
    mark();
    trigger("Edit>Rearrange>Sort ascending");
    EXPECT_EQ(column(1, 4), (QStringList{"-1e12", "2", "3", ""}));
    EXPECT_EQ(column(2, 4), (QStringList{"y", "w", "x", "z"}));
    EXPECT_EQ(grid().Cells(3, 3), "r2");
    // The type and name rows stay on top whatever the keys.
    EXPECT_EQ(grid().Cells(4, 1), "-");
    EXPECT_EQ(grid().Cells(4, 2), "A");
    expectOneUndoStep();
    // Undoing a later edit leaves the sort in place.
    testkit::typeCell(form(), 5, 3, "edited");
    form().undo();
    EXPECT_EQ(column(2, 4), (QStringList{"y", "w", "x", "z"}));
    select("A1:A4");
    trigger("Edit>Rearrange>Sort descending");
    EXPECT_EQ(column(1, 4), (QStringList{"3", "2", "-1e12", ""}));
    EXPECT_EQ(column(2, 4), (QStringList{"x", "w", "y", "z"}));
    // A column of words is no key: the selection's own box, and nothing moves.
    mark();
    select("B1:B4");
    trigger("Edit>Rearrange>Sort descending");
    EXPECT_EQ(dialogs().errors(), QStringList{"Invalid value \"X\" in row r1 column B"});
    expectUnchanged();
}

TEST_F(CommandsTest, SortByAGroupColumnAlone) {
    fill("\tG\tA\n1\tb\t1\n2\ta\t2\n3\tc\t3\n");
    grid().setCells(4, 1, "Group");
    select("A1:A3");
    trigger("Edit>Rearrange>Sort ascending");
    EXPECT_EQ(column(1, 3), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(column(2, 3), (QStringList{"2", "1", "3"}));
}

// A table of distinct values against distinct values grows with the square of the rows: more
// cells than a table of 2000 x 2000 are refused from the counts, and the grid stays as it was.
TEST_F(CommandsTest, PairTablesBeyondTheCellLimitRefused) {
    QString tsv = "\tA\tB\n";
    for (int i = 1; i <= 2001; ++i) tsv += QString("%1\t%1\t%2\n").arg(i).arg(10000 + i);
    fill(tsv);
    select("A1:B2001");
    for (const char* path : {"Edit>Rearrange>Value pairs to matrix",
                             "Edit>Rearrange>Observations to contingency table"}) {
        SCOPED_TRACE(path);
        dialogs().clear();
        mark();
        trigger(path);
        EXPECT_EQ(dialogs().errors(),
                  QStringList{"Too many cells: 2001 rows by 2001 columns are 4004001 cells, at "
                              "most 4000000."});
        expectUnchanged();
    }
}

TEST_F(CommandsTest, ValuePairsAndContingencyTables) {
    fill("\tA\tB\n1\ta\tx\n2\tb\tx\n3\ta\ty\n");
    mark();
    trigger("Edit>Rearrange>Value pairs to matrix");
    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().ColumnCount(), 6);
    EXPECT_EQ(grid().Cells(4, 2), "a");
    EXPECT_EQ(grid().Cells(5, 2), "b");
    EXPECT_EQ(grid().Cells(3, 3), "x");
    EXPECT_EQ(grid().Cells(3, 4), "y");
    EXPECT_EQ(column(1, 2), (QStringList{"1", "1"}));
    EXPECT_EQ(column(2, 2), (QStringList{"1", "0"}));
    expectOneUndoStep();

    form().initializeGrid();
    fill("\tA\tB\tC\n1\t1\t5\t0\n2\t2\t5\t0\n3\t1\t6\t0\n");
    select("A1:C3");
    mark();
    trigger("Edit>Rearrange>Observations to contingency table");
    EXPECT_EQ(dialogs().errors(), QStringList{"Must select two columns"});
    expectUnchanged();
    select("A1:B3");
    trigger("Edit>Rearrange>Observations to contingency table");
    EXPECT_EQ(grid().Cells(3, 3), "r1");
    EXPECT_EQ(grid().Cells(3, 4), "r2");
    EXPECT_EQ(grid().Cells(4, 2), "c5");
    EXPECT_EQ(grid().Cells(5, 2), "c6");
    EXPECT_EQ(column(1, 3), (QStringList{"1", "1", ""}));
    EXPECT_EQ(column(2, 3), (QStringList{"1", "0", ""}));
    EXPECT_EQ(cell(3, 1), "");
}

TEST_F(CommandsTest, StackGroupedRowsAndGroupedColumns) {
    fill("\tsex\tL\tW\n1\tm\t1\t2\n2\tf\t3\t\n3\tm\t5\t6\n");
    grid().setCells(4, 1, "Group");
    select("A1:C3");
    trigger("Edit>Rearrange>Stack grouped rows into columns");
    EXPECT_EQ(column(1, 3), (QStringList{"1", "5", ""}));
    EXPECT_EQ(column(2, 3), (QStringList{"2", "6", ""}));
    EXPECT_EQ(column(3, 3), (QStringList{"3", "", ""}));
    EXPECT_EQ(column(4, 3), (QStringList{"?", "", ""}));
    EXPECT_EQ(grid().Cells(6, 2), "L");
    EXPECT_EQ(grid().Cells(4, 1), "-");
    form().undo();
    EXPECT_EQ(column(1, 3), (QStringList{"m", "f", "m"}));

    form().initializeGrid();
    fill("\tA\tB\tC\tD\n1\ta\tb\tc\td\n2\te\tf\tg\th\n3\ti\tj\tk\tl\n");
    dialogs().answer("x");
    mark();
    trigger("Edit>Rearrange>Grouped columns to multivar ...");
    expectUnchanged();
    dialogs().answer("2");
    trigger("Edit>Rearrange>Grouped columns to multivar ...");
    EXPECT_EQ(column(1, 3), (QStringList{"a", "c", ""}));
    EXPECT_EQ(column(6, 3), (QStringList{"j", "l", ""}));
}

// Tall tables of distinct groups or values: what the grid cannot hold is refused from the
// counts, at once and with the grid as it was; what it can hold is built in time that grows with
// the table (100001 groups of one row each took longer than the test's limit before).
TEST_F(CommandsTest, TallTablesAreRearrangedOrRefusedFromTheCounts) {
    const auto distinctRows = [](int n) {
        QString tsv = "\tG\tX\n";
        tsv.reserve(n * 24);
        for (int i = 1; i <= n; ++i) tsv += QString("%1\tg%1\t%2\n").arg(i).arg(i + 0.5);
        return tsv;
    };
    fill(distinctRows(100'001));
    grid().setCells(4, 1, "Group");
    select("A1:B100001");
    mark();
    trigger("Edit>Rearrange>Stack grouped rows into columns");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"The table would be too large: 100001 columns, at most 100000."});
    expectUnchanged();
    EXPECT_EQ(cell(1, 100'001), "g100001");

    // 200000 distinct values against 200000: the table's cells are counted before it is built.
    grid().setCells(4, 1, "-");
    for (int r = 1; r <= 100'001; ++r) grid().setCells(4, r + 2, QString::number(r));
    dialogs().clear();
    trigger("Edit>Rearrange>Observations to contingency table");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many cells: 100001 rows by 100001 columns are 10000200001 "
                          "cells, at most 4000000."});

    form().initializeGrid();
    fill(distinctRows(20'000));
    grid().setCells(4, 1, "Group");
    select("A1:B20000");
    dialogs().clear();
    trigger("Edit>Rearrange>Stack grouped rows into columns");
    EXPECT_TRUE(dialogs().messages.empty());
    // Group k's one row goes to data row 1 of data column k.
    EXPECT_EQ(cell(1, 1), "1.5");
    EXPECT_EQ(cell(20'000, 1), "20000.5");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(grid().Cells(20'003, 2), "X");
    EXPECT_GE(grid().ColumnCount(), 20'004);
}

// Transpose and the grouped-to-multivariate commands refuse a result past the grid's columns,
// with the count the result would have; Insert rows refuses to push the table past its rows.
// A table of exactly as many rows as the grid has columns transposes.
TEST_F(CommandsTest, RearrangedTablesStayWithinTheGrid) {
    QString tsv = "\tA\n";
    for (int i = 1; i <= 100'000; ++i) tsv += QString("%1\t%1\n").arg(i);
    fill(tsv);
    trigger("Edit>Rearrange>Transpose");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // At the limit the transposed table has no empty data column beyond it.
    EXPECT_EQ(grid().ColumnCount(), 100'000 + 4);
    EXPECT_EQ(cell(100'000, 1), "100000");
    EXPECT_EQ(grid().Cells(100'003, 2), "100000");
    EXPECT_EQ(grid().Cells(3, 3), "A");

    form().initializeGrid();
    fill(tsv + "100001\t100001\n");
    mark();
    dialogs().clear();
    trigger("Edit>Rearrange>Transpose");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"The table would be too large: 100001 columns, at most 100000."});
    expectUnchanged();
    dialogs().clear();
    dialogs().answer("1");
    trigger("Edit>Rearrange>Grouped rows to multivar ...");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    dialogs().clear();
    dialogs().answer("100001");
    trigger("Edit>Rearrange>Grouped rows to multivar ...");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"The table would be too large: 100001 columns, at most 100000."});
}

// ---- Find and replace -----------------------------------------------------------------------

TEST_F(CommandsTest, FindWalksTheTableAndReplaceIsOneUndoStep) {
    grid().setCells(5, 7, "x");
    grid().setCells(6, 3, "?");
    grid().setCells(6, 4, "?");
    form().undosave(false);
    trigger("Edit>Find ...");
    TFindDialog& d = findDialog(form());
    d.findEdit->setText("x");
    d.closeCheck->setChecked(false);
    d.findButton->click();
    EXPECT_EQ(grid().Selection(), (TGridRect{5, 7, 5, 7}));
    d.findButton->click();
    EXPECT_EQ(grid().Selection(), (TGridRect{5, 7, 5, 7}));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    d.findEdit->setText("nowhere");
    d.findButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Not found"});

    trigger("Edit>Replace ...");
    TReplaceDialog& r = replaceDialog(form());
    select("A1:C5");
    r.findEdit->setText("?");
    r.replaceEdit->setText("0");
    mark();
    r.replaceButton->click();
    EXPECT_EQ(grid().Cells(6, 3), "0");
    EXPECT_EQ(grid().Cells(6, 4), "0");
    expectOneUndoStep();
    dialogs().clear();
    r.findEdit->setText("");
    mark();
    r.replaceButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Not found"});
    expectUnchanged();
}

// ---- Expression evaluator -------------------------------------------------------------------

TEST_F(CommandsTest, ExpressionComputesEveryKnownCell) {
    fill("\tA\tB\n1\t1\t10\n2\t?\t20\n3\t3\t30\n");
    select("A1:B3");
    trigger("Transform>Evaluate expression");
    auto* e = openform<TexpressionForm>(&form());
    ASSERT_TRUE(e->isVisible());
    EXPECT_EQ(e->colListBox->item(0)->text(), "%A");
    e->expressionEdit->setText("x*2");
    mark();
    e->computeButton->click();
    EXPECT_EQ(column(1, 3), (QStringList{"2", "?", "6"}));
    EXPECT_EQ(column(2, 3), (QStringList{"20", "40", "60"}));
    expectOneUndoStep();
    struct Case {
        const char* expression;
        QStringList a;
    };
    const Case cases[] = {
        {"u", {"0", "?", "?"}},        {"d", {"?", "?", "0"}},
        {"integral", {"1", "?", "4"}}, {"sum + n*10 + i", {"25", "?", "27"}},
        {"r", {"0", "?", "0"}},        {"%b - r", {"10", "?", "30"}},
        {"%nowhere", {"0", "?", "0"}}, {"1,5+x", {"2.5", "?", "4.5"}},
    };
    for (const Case& c : cases) {
        fill("\tA\tB\n1\t1\t10\n2\t?\t20\n3\t3\t30\n");
        select("A1:A3");
        e->expressionEdit->setText(c.expression);
        e->computeButton->click();
        EXPECT_EQ(column(1, 3), c.a) << c.expression;
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(CommandsTest, ExpressionReadsTheRowsTheSelectionCovers) {
    // Column A from data row 2, column B from row 1: i, l, r and %name follow the grid rows.
    fill("\tA\tB\n1\t\t100\n2\t1\t200\n3\t2\t300\n");
    select("A2:B3");
    trigger("Transform>Evaluate expression");
    auto* e = openform<TexpressionForm>(&form());
    e->expressionEdit->setText("%B + i*1000");
    select("A2:A3");
    e->computeButton->click();
    EXPECT_EQ(column(1, 3), (QStringList{"", "1200", "2300"}));
    fill("\tA\tB\n1\t\t100\n2\t1\t200\n3\t2\t300\n");
    select("A1:B3");
    e->expressionEdit->setText("r");
    e->computeButton->click();
    EXPECT_EQ(column(1, 3), (QStringList{"", "200", "300"}));
}

TEST_F(CommandsTest, ExpressionErrorsAreOneUndoStepAway) {
    fill("\tA\n1\t1\n2\t0\n3\t4\n");
    select("A1:A3");
    trigger("Transform>Evaluate expression");
    auto* e = openform<TexpressionForm>(&form());
    e->expressionEdit->setText("ln(x)");
    mark();
    e->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(column(1, 3), (QStringList{"0", "Error", "4"}));
    expectOneUndoStep();
    EXPECT_TRUE(e->history.isEmpty());
    form().undo();
    e->expressionEdit->setText("sin 1");
    e->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Expected opening parenthesis - aborting"});
    EXPECT_EQ(column(1, 3), (QStringList{"Error", "0", "4"}));
    form().undo();
    EXPECT_EQ(column(1, 3), (QStringList{"1", "0", "4"}));
    // The history: computed expressions only, walked with the arrows.
    e->expressionEdit->setText("x+1");
    e->computeButton->click();
    e->expressionEdit->setText("x+2");
    e->computeButton->click();
    EXPECT_EQ(e->history, (QStringList{"x+1", "x+2"}));
    e->historyKey(Qt::Key_Up);
    EXPECT_EQ(e->expressionEdit->text(), "x+1");
    e->historyKey(Qt::Key_Down);
    EXPECT_EQ(e->expressionEdit->text(), "x+2");
    e->historyKey(Qt::Key_Down);
    EXPECT_EQ(e->expressionEdit->text(), "");
    // Closing only hides it; it keeps its history.
    e->closeButton->click();
    EXPECT_FALSE(e->isVisible());
    trigger("Transform>Evaluate expression");
    EXPECT_EQ(openform<TexpressionForm>(&form()), e);
    EXPECT_EQ(e->history.size(), 2);
}
