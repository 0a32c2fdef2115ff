// Handing the selection to analyses: getarray, getcolumns, getgroups_ascolumns, changecommas.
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
    grid().setCells(4, 7, "1.5.2");
    select("A1:A5");
    TmyarrayP a;
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"1.5.2\" in row 5 column A"}));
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
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"x3\" in row 3 column B"}));
    grid().setCells(5, 5, "?");
    grid().setCells(5, 6, "");
    dialogs().clear();
    EXPECT_FALSE(form().getarray(a));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value \"x1\" in row 1 column C"}));
    grid().setCells(6, 3, "1e5");
    ASSERT_TRUE(form().getarray(a));
    EXPECT_EQ(a->arr[1][3], 1e5);
    EXPECT_EQ(a->arr[3][2], missing);
    EXPECT_EQ(a->arr[4][2], missing);
    EXPECT_EQ(a->arr[4][3], 66.0);
}

// The invalid-value box quotes the cell as it was typed (not as normalised for reading), at
// most 100 characters with an ellipsis, characters that do not print escaped; getarray and
// getcolumns alike.
TEST_F(SelectionTest, InvalidValueQuotesTheCellAsTyped) {
    const QString hundred = QString(100, 'x');
    const QChar ellipsis(0x2026);
    struct Case {
        const char* locale;
        QString cell;
        QString quoted;
    } cases[] = {
        {"en_US", "abc", "abc"},
        {"de_DE", "1.000,5", "1.000,5"},
        {"en_US", " 1,000.5 x", " 1,000.5 x"},
        {"en_US", QString("a\tb\r\n") + QChar(1) + QChar(0x7F) + QChar(0xA0) + "c",
         "a\\x09b\\x0D\\x0A\\x01\\x7F\\xA0c"},
        {"en_US", QString("x") + QChar(0x200B) + QChar(0xD800) + "y",
         "x\\u200B\\uD800y"},  // zero-width space, a lone surrogate
        {"en_US", QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"),
         QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80")},
        {"en_US", hundred, hundred},
        {"en_US", hundred + "y", hundred + ellipsis},
        {"en_US", QString(99, 'x') + "\t", QString(99, 'x') + ellipsis},  // no half escape
        {"en_US", QString(5000, 'z'), QString(100, 'z') + ellipsis},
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
