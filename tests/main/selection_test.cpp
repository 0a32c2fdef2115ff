// Handing the selection to analyses: getarray, getcolumns, getgroups_ascolumns, changecommas.
#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>
#include <QWindow>
#include <random>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

using testkit::typeCell;

class SelectionTest : public MainFormTest {
protected:
    void setType(const QString& letter, const QString& type) {
        grid().setCells(testkit::gridColumn(letter), 1, type);
    }
};

TEST_F(SelectionTest, GetarrayReadsValuesMissingCellsAndAttributes) {
    fill(
        "\tX\tY\n"
        "r1\t1.5\t?\n"
        "r2\t\t4\n"
        "r3\t-2E3\t5\n");
    grid().setCells(1, 4, "Red");
    grid().setCells(2, 4, "Star");
    grid().setCells(2, 5, "nonsense");
    select("A1:B3");
    TmyarrayP a;
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->numrows, 3);
    EXPECT_EQ(a->numcolumns, 2);
    EXPECT_EQ(a->firstrow, 3);
    EXPECT_EQ(a->firstcol, 4);
    EXPECT_EQ(a->arr[1][1], 1.5);
    EXPECT_EQ(a->arr[1][2], missing);
    EXPECT_EQ(a->arr[2][1], missing);
    EXPECT_EQ(a->arr[3][1], -2000.0);
    EXPECT_EQ(a->rownames, QStringList({"r1", "r2", "r3"}));
    EXPECT_EQ(a->colnames, QStringList({"X", "Y"}));
    EXPECT_EQ(a->datatypes, QStringList({"-", "-"}));
    EXPECT_EQ(a->rowsymbols, QStringList({"Dot", "Star", "Dot"}));
    EXPECT_EQ(a->rowcolors[2], 0xFFFF0000u);
    EXPECT_EQ(a->rowcolors[1], 0xFF000000u);
    EXPECT_EQ(a->datacolnums, TarrayI({0, 4, 5}));
    // No group column: one group "All" in groups 1 and 2, groups 3..6 empty.
    EXPECT_EQ(a->numgroups, 0);
    EXPECT_EQ(a->group1names, QStringList({"All"}));
    EXPECT_EQ(a->group2names, QStringList({"All"}));
    EXPECT_EQ(a->group1nums, TarrayI({0, 1, 1, 1}));
    EXPECT_EQ(a->numgroups3, 0);
    EXPECT_EQ(a->group6nums, TarrayI({0, 0, 0, 0}));
    form().freearray(a);
    EXPECT_EQ(a, nullptr);
}

TEST_F(SelectionTest, GroupColumnsNumberLabelsIgnoringCase) {
    fill(
        "\tSite\tV\tZone\n"
        "a\tNorth\t1\tx\n"
        "b\tsouth\t2\t\n"
        "c\tnorth\t3\t?\n"
        "d\t?\t4\tX\n"
        "e\tSOUTH\t5\t\n");
    setType("A", "Group");
    setType("C", "Group");
    select("A1:C5");
    TmyarrayP a;
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->numcolumns, 1);
    EXPECT_EQ(a->datacolnums[1], 5);
    EXPECT_EQ(a->numgroups, 2);
    EXPECT_EQ(a->group1name, "Site");
    EXPECT_EQ(a->group1names, QStringList({"North", "south"}));
    EXPECT_EQ(a->group1nums, TarrayI({0, 1, 2, 1, missinggroup, 2}));
    EXPECT_EQ(a->numgroups1, 2);
    // The empty label is a group of its own; "?" is missing and adds no label.
    EXPECT_EQ(a->group2names, QStringList({"x", ""}));
    EXPECT_EQ(a->group2nums, TarrayI({0, 1, 2, missinggroup, 1, 2}));
}

TEST_F(SelectionTest, ErrorBoxesOfGetarray) {
    // Only empty cells.
    select("D5:E8");
    TmyarrayP a;
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(a, nullptr);
    // A group column alone has no valid data.
    fill("\tG\nr\tx\n");
    setType("A", "Group");
    select("A1:A1");
    EXPECT_FALSE(form().getarray(a));
    // A text that is no number.
    fill("\tG\tLen\nr1\tx\t1.5.2\n");
    setType("A", "Group");
    select("A1:B1");
    EXPECT_FALSE(form().getarray(a));
    // Seven group columns.
    QString wide = "";
    for (int i = 0; i < 8; ++i) wide += "\tg";
    wide += "\nr";
    for (int i = 0; i < 8; ++i) wide += "\tx";
    fill(wide + "\n");
    for (int c = 4; c < 12; ++c) grid().setCells(c, 1, "Group");
    grid().setCells(12, 3, "1");
    select("A1:I1");
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"No data selected", "No valid data in array",
                                               "Invalid value \"1.5.2\" in row r1 column Len",
                                               "Maximum six group columns allowed"}));
}

TEST_F(SelectionTest, GetcolumnsKeepsEachColumnsOwnLength) {
    // D holds rows 3..10 (data rows 1..8), E rows 5..10.
    for (int r = 3; r <= 10; ++r) grid().setCells(7, r, QString::number(r));
    for (int r = 5; r <= 10; ++r) grid().setCells(8, r, QString::number(10 * r));
    select("D1:E8");
    TcolumnsP cs;
    ASSERT_TRUE(form().getcolumns(cs));
    ASSERT_EQ(cs->numcolumns, 2);
    EXPECT_EQ(cs->firstrow, 3);
    EXPECT_EQ(cs->numrows, 8);
    const Tcolumn& d = *cs->columnlist[0];
    const Tcolumn& e = *cs->columnlist[1];
    EXPECT_EQ(d.nall, 8);
    EXPECT_EQ(d.n, 8);
    EXPECT_EQ(e.nall, 6);
    EXPECT_EQ(e.firstrow, 5);
    EXPECT_EQ(e.vec[1], 50.0);
    EXPECT_EQ(e.colnum, 8);
    TmyarrayP a;
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->numrows, 8);
    EXPECT_EQ(a->arr[1][2], missing);
    EXPECT_EQ(a->arr[2][2], missing);
    EXPECT_EQ(a->arr[3][2], 50.0);
}

TEST_F(SelectionTest, GetcolumnsErrorsAndGroupOnly) {
    fill("\tA\tB\tG\n1\t?\t1\tx\n2\t\t2\ty\n");
    TcolumnsP cs;
    select("A1:B2");
    EXPECT_FALSE(form().getcolumns(cs));
    EXPECT_EQ(dialogs().errors(), QStringList({"No valid data in column A"}));
    // getarray keeps the column of missing values.
    TmyarrayP a;
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->arr[1][1], missing);
    // A group column alone: true, no data columns, firstcol is the group column.
    setType("C", "Group");
    select("C1:C2");
    ASSERT_TRUE(form().getcolumns(cs));
    EXPECT_EQ(cs->numcolumns, 0);
    EXPECT_EQ(cs->firstcol, 6);
    EXPECT_EQ(cs->group1names, QStringList({"x", "y"}));
    select("D3:E4");
    EXPECT_FALSE(form().getcolumns(cs));
    EXPECT_EQ(dialogs().errors().last(), "No data columns selected");
}

TEST_F(SelectionTest, WholeColumnSelectionsTakeMarkedColumnsOnly) {
    fill("\tA\tB\tC\n1\t1\t2\t3\n2\t4\t5\t6\n");
    form().MainGridFixedCellClick(4, 0);
    grid().selectColumns({4, 6});
    TcolumnsP cs;
    ASSERT_TRUE(form().getcolumns(cs));
    ASSERT_EQ(cs->numcolumns, 2);
    EXPECT_EQ(cs->columnlist[1]->name, "C");
    TmyarrayP a;
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->colnames, QStringList({"A", "C"}));
    EXPECT_EQ(a->arr[2][2], 6.0);
    // Whole rows: every column of the rows.
    form().MainGridFixedCellClick(0, 4);
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->numrows, 1);
    EXPECT_EQ(a->numcolumns, 3);
    EXPECT_EQ(a->arr[1][3], 6.0);
}

// Whole columns and rows are kept as one block per run of neighbours, and the marks read from
// the blocks are what the selection model itself says of each column and row, whatever blocks,
// partial ones and deselected holes included, the selection is made of.
TEST_F(SelectionTest, WholeColumnAndRowMarksAreReadFromBlocks) {
    grid().setSelectionMode(TGridSelectionMode::WholeColumns);
    grid().selectColumns({12, 4, 5, 6, 9, 11, 5, 400});
    EXPECT_EQ(grid().selectionModel()->selection().size(), 3);
    EXPECT_EQ(grid().markedColumns(), (std::vector<int>{4, 5, 6, 9, 11, 12}));
    grid().setSelectionMode(TGridSelectionMode::WholeRows);
    grid().selectRows({3, 4, 90, 5, 7});
    EXPECT_EQ(grid().selectionModel()->selection().size(), 3);
    EXPECT_EQ(grid().markedRows(), (std::vector<int>{3, 4, 5, 7, 90}));

    QItemSelectionModel& model = *grid().selectionModel();
    const int rows = grid().model()->rowCount(), cols = grid().model()->columnCount();
    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int trial = 0; trial < 60; ++trial) {
        const bool byColumns = trial % 2 == 0;
        grid().setSelectionMode(byColumns ? TGridSelectionMode::WholeColumns
                                          : TGridSelectionMode::WholeRows);
        model.clearSelection();
        for (int k = 0; k < 6; ++k) {
            int r0 = pick(rows), r1 = pick(rows), c0 = pick(cols), c1 = pick(cols);
            if (r0 > r1) std::swap(r0, r1);
            if (c0 > c1) std::swap(c0, c1);
            // Whole lines added or toggled, or a partial block (half a column, say).
            const int kind = pick(4);
            QItemSelectionModel::SelectionFlags how = QItemSelectionModel::Select;
            if (kind == 1) how = QItemSelectionModel::Toggle;
            if (kind == 2) how = QItemSelectionModel::Deselect;
            if (kind < 3)
                how |= byColumns ? QItemSelectionModel::Columns : QItemSelectionModel::Rows;
            model.select(
                QItemSelection(grid().model()->index(r0, c0), grid().model()->index(r1, c1)), how);
        }
        std::vector<int> expected;
        const int n = byColumns ? cols : rows;
        for (int m = 0; m < n; ++m) {
            const bool selected = byColumns ? model.isColumnSelected(m, QModelIndex())
                                            : model.isRowSelected(m, QModelIndex());
            if (selected) expected.push_back(byColumns ? grid().gridCol(m) : grid().gridRow(m));
            if (byColumns) {
                ASSERT_EQ(grid().isColumnMarked(grid().gridCol(m)), selected) << trial;
            }
        }
        ASSERT_EQ(byColumns ? grid().markedColumns() : grid().markedRows(), expected) << trial;
    }
}

// 40 000 whole columns, selected by text, by a header click and a shift-click and by Select all,
// are one block each time, and a command reads them in one pass (before, one block per column
// and a walk over every block for each column: minutes).
TEST_F(SelectionTest, FortyThousandWholeColumnsAreOneBlockAndReadInOnePass) {
    constexpr int n = 40'000;
    QString tsv;
    for (int j = 1; j <= n; ++j) tsv += QString("\tc%1").arg(j);
    for (int i = 0; i < 3; ++i) {
        tsv += QString("\nr%1").arg(i + 1);
        // Column j holds j, j + 1 and j + 5: mean j + 2.
        for (int j = 1; j <= n; ++j) tsv += QString("\t%1").arg(j + (i == 2 ? 5 : i));
    }
    fill(tsv + "\n");
    const int last = n + 3;
    const auto blocks = [&] { return grid().selectionModel()->selection().size(); };

    select("A:BGDL");  // the 40 000th column
    ASSERT_EQ(blocks(), 1);
    EXPECT_TRUE(grid().isColumnMarked(last));
    EXPECT_FALSE(grid().isColumnMarked(3));
    TcolumnsP cs;
    ASSERT_TRUE(form().getcolumns(cs));
    ASSERT_EQ(cs->numcolumns, n);
    EXPECT_EQ(cs->columnlist.back()->name, "c40000");
    EXPECT_EQ(cs->columnlist.back()->vec[3], 40'005.0);

    form().menuAction("Transform>Subtract mean")->trigger();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(grid().Cells(4, 3), "-2");
    EXPECT_EQ(grid().Cells(last, 4), "-1");
    EXPECT_EQ(grid().Cells(last, 5), "3");
    // The command leaves the columns selected as they were.
    EXPECT_EQ(blocks(), 1);
    EXPECT_EQ(grid().markedColumns().size(), std::size_t(n));

    // By the mouse: a click on the first column's header and a shift-click on the last one's.
    form().resize(1024, 700);
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    QHeaderView* header = grid().horizontalHeader();
    const auto clickHeader = [&](int col, Qt::KeyboardModifiers modifiers) {
        const int m = grid().modelCol(col);
        grid().scrollTo(grid().model()->index(grid().modelRow(3), m));
        const QPoint at(header->sectionViewportPosition(m) + header->sectionSize(m) / 2,
                        header->height() / 2);
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, modifiers,
                          header->viewport()->mapTo(&form(), at));
        QApplication::processEvents();
    };
    select("A1:A1");
    clickHeader(4, Qt::NoModifier);
    clickHeader(last, Qt::ShiftModifier);
    EXPECT_EQ(grid().selectionMode(), TGridSelectionMode::WholeColumns);
    EXPECT_EQ(blocks(), 1);
    ASSERT_TRUE(form().getcolumns(cs));
    EXPECT_EQ(cs->numcolumns, n);

    form().menuAction("Edit>Select all")->trigger();
    EXPECT_EQ(blocks(), 1);
    form().hide();
}

TEST_F(SelectionTest, DecimalCommaAndNucleotides) {
    for (const char* locale : {"en_US", "de_DE"}) {
        testkit::setLocale(locale);
        grid().setCells(4, 3, "1,5");
        grid().setCells(4, 4, "1.5");
        grid().setCells(4, 5, "a");
        grid().setCells(4, 6, " u ");
        select("A1:A4");
        TmyarrayP a;
        ASSERT_TRUE(form().getarray(a)) << locale;
        EXPECT_EQ(a->arr[1][1], 1.5) << locale;
        EXPECT_EQ(a->arr[2][1], 1.5) << locale;
        EXPECT_EQ(a->arr[3][1], 1.0) << locale;
        EXPECT_EQ(a->arr[4][1], 2.0) << locale;
    }
    // The box quotes the text as read: with the decimal comma of the locale.
    grid().setCells(4, 7, "1.5.2");
    select("A1:A5");
    TmyarrayP a;
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"1,5,2\" in row 5 column A"}));
    testkit::setLocale("en_US");
}

// Of several cells that are no number, the one reported is the first column's first: the
// values are read row by row, the message is the same as a read column by column gives.
TEST_F(SelectionTest, FirstInvalidValueByColumns) {
    for (int r = 3; r <= 6; ++r)
        for (int c = 4; c <= 6; ++c) grid().setCells(c, r, QString::number(r * 10 + c));
    grid().setCells(6, 3, "x1");  // C1
    grid().setCells(5, 6, "x2");  // B4
    grid().setCells(5, 5, "x3");  // B3
    select("A1:C4");
    TmyarrayP a;
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"X3\" in row 3 column B"}));
    grid().setCells(5, 5, "?");
    grid().setCells(5, 6, "");
    dialogs().clear();
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"X1\" in row 1 column C"}));
    grid().setCells(6, 3, "1e5");
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->arr[1][3], 1e5);
    EXPECT_EQ(a->arr[3][2], missing);
    EXPECT_EQ(a->arr[4][2], missing);
    EXPECT_EQ(a->arr[4][3], 66.0);
}

// The invalid-value box quotes the cell as it was read (trimmed, upper-cased, with the locale's
// decimal mark), at most 100 characters with an ellipsis, characters that do not print escaped;
// getarray and getcolumns alike.
TEST_F(SelectionTest, InvalidValueQuotesTheCellAsRead) {
    const QString hundred = QString(100, 'X');
    const QChar ellipsis(0x2026);
    struct Case {
        const char* locale;
        QString cell;
        QString quoted;
    } cases[] = {
        {"en_US", "abc", "ABC"},
        {"de_DE", "1.5.2", "1,5,2"},
        {"de_DE", "1.000,5", "1,000,5"},
        {"en_US", " 1,000.5 x", "1.000.5 X"},
        {"en_US", QString("a\tb\r\n") + QChar(1) + QChar(0x7F) + QChar(0xA0) + "c",
         "A\\x09B\\x0D\\x0A\\x01\\x7F\\xA0C"},
        {"en_US", QString("x") + QChar(0x200B) + QChar(0xD800) + "y",
         "X\\u200B\\uD800Y"},  // zero-width space, a lone surrogate
        {"en_US", QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"),
         QString::fromUtf8("\xC3\xA9T\xC3\xA9 \xF0\x9F\x98\x80")},
        {"en_US", hundred, hundred},
        {"en_US", hundred + "Y", hundred + ellipsis},
        {"en_US", QString(99, 'X') + "\tY", QString(99, 'X') + ellipsis},  // no half escape
        {"en_US", QString(5000, 'Z'), QString(100, 'Z') + ellipsis},
    };
    for (const Case& c : cases) {
        testkit::setLocale(c.locale);
        grid().setCells(4, 2, "A");
        grid().setCells(3, 3, "r1");
        grid().setCells(4, 3, c.cell);
        select("A1:A1");
        const QString expected = "Invalid value \"" + c.quoted + "\" in row r1 column A";
        dialogs().clear();
        TmyarrayP a;
        EXPECT_FALSE(form().getarray(a));
        TcolumnsP cs;
        EXPECT_FALSE(form().getcolumns(cs));
        EXPECT_EQ(dialogs().errors(), QStringList({expected, expected})) << c.quoted.toStdString();
    }
}

TEST(Changecommas, NormalisesCellTexts) {
    testkit::setLocale("en_US");
    const std::pair<QString, QString> cases[] = {
        {" 1,5\t", "1.5"}, {"abc", "ABC"}, {"a", "1"}, {"T", "2"},       {"c", "3"}, {"g", "4"},
        {"U", "2"},        {"?", "?"},     {"", ""},   {"1e-3", "1E-3"}, {"ä", "ä"}, {"AA", "AA"}};
    for (auto [in, out] : cases) {
        QString s = in;
        TmainForm::changecommas(s);
        EXPECT_EQ(s, out) << in.toStdString();
    }
    testkit::setLocale("de_DE");
    QString s = "2.25";
    TmainForm::changecommas(s);
    EXPECT_EQ(s, "2,25");
    testkit::setLocale("en_US");
}

TEST_F(SelectionTest, GroupsAsColumnsFollowEachValuesOwnRow) {
    // The data column starts two rows below the group column.
    fill("\tG\tV\n1\ta\t\n2\tb\t\n3\ta\t10\n4\tb\t20\n5\t?\t30\n6\tA\t40\n");
    setType("A", "Group");
    select("A1:B6");
    TcolumnsP src, dest;
    ASSERT_TRUE(form().getcolumns(src));
    form().getgroups_ascolumns(src, dest);
    ASSERT_EQ(dest->numcolumns, 2);
    EXPECT_EQ(dest->columnlist[0]->name, "a");
    EXPECT_EQ(dest->columnlist[0]->vec, TarrayD({0, 10, 40}));
    EXPECT_EQ(dest->columnlist[1]->name, "b");
    EXPECT_EQ(dest->columnlist[1]->vec, TarrayD({0, 20}));
    EXPECT_EQ(dest->columnlist[1]->n, 1);
    EXPECT_EQ(dest->columnlist[0]->datatype, "-");
    EXPECT_TRUE(dest->rownames.isEmpty());
    EXPECT_EQ(src->numcolumns, 1);  // the source is left as it was
}

TEST(ValidSymbol, OnlyTheTwentyFourNames) {
    EXPECT_EQ(TmainForm::validsymbol("Fill inv. tri"), "Fill inv. tri");
    EXPECT_EQ(TmainForm::validsymbol("Image 8"), "Image 8");
    EXPECT_EQ(TmainForm::validsymbol("fill square"), "Dot");
    EXPECT_EQ(TmainForm::validsymbol("Image 9"), "Dot");
}
