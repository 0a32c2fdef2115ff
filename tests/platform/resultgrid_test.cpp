#include "platform/resultgrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>

#include "support/testkit.h"

TEST(Gridtotext, EveryCellWithHeadersTabsAndLineEnds) {
    TResultGrid g;
    g.resetGrid(3, 2);
    const char* cells[2][3] = {{"", "a b", "c"}, {"row", "1\t2", "x\ny"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) g.setCells(c, r, cells[r][c]);
    EXPECT_EQ(gridtotext(g), "\ta b\tc\r\nrow\t1\t2\tx\ny\r\n");
    TResultGrid empty;
    EXPECT_EQ(gridtotext(empty), "");
    empty.resetGrid(3, 0);
    EXPECT_EQ(gridtotext(empty), "");
}

TEST(ResultGrid, ReadOnlyWithBoldHeadersAndColours) {
    TResultGrid g;
    g.resetGrid(3, 3);
    g.setCells(1, 1, "0.01");
    g.setColors(1, 1, 0xFFFAEBD7);
    EXPECT_EQ(g.DefaultRowHeight(), 20);
    const QModelIndex i = g.model()->index(0, 0);  // cell (1, 1)
    EXPECT_FALSE(g.model()->flags(i) & Qt::ItemIsEditable);
    EXPECT_EQ(g.model()->data(i, Qt::BackgroundRole).value<QColor>().rgba(), 0xFFFAEBD7u);
    EXPECT_TRUE(g.model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // Resetting empties cells and colours.
    g.resetGrid(2, 2);
    EXPECT_EQ(g.Cells(1, 1), "");
    EXPECT_EQ(g.Colors(1, 1), 0u);
}

// Every text of a results table fits its column, the bold header row and column included,
// whether the cells were set in one update or one by one; hidden columns stay hidden and a
// column set wider keeps its width.
TEST(ResultGrid, ColumnsFitTheirTexts) {
    for (bool inOneUpdate : {true, false}) {
        TResultGrid g;
        g.resize(900, 300);
        if (inOneUpdate) g.BeginUpdate();
        g.resetGrid(5, 4);
        const QString cells[4][5] = {
            {"", "Mann-Whitney U", "Kolmogorov-Smirnov D", "x", "wide"},
            {"Geom. mean", "0.000012345678", "1", "", ""},
            {"N", "-1.2345678901234E-300", "2", "", ""},
            {"Coeff. of variation", "3", "(176.01 180.48)", "", ""},
        };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) g.setCells(c, r, cells[r][c]);
        g.setColumnWidths(3, 0);
        g.setColumnWidths(4, 300);
        if (inOneUpdate) g.EndUpdate();
        g.show();
        QApplication::processEvents();
        QFont bold = g.font();
        bold.setBold(true);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                const QFontMetrics fm(g.isFixedCell(c, r) ? bold : g.font());
                const int shown =
                    c == 0 ? g.verticalHeader()->width() : g.columnWidth(g.modelCol(c));
                EXPECT_GE(shown, fm.horizontalAdvance(cells[r][c]) + 6)
                    << cells[r][c].toStdString() << (inOneUpdate ? " one update" : " one by one");
            }
        EXPECT_TRUE(g.isColumnHidden(g.modelCol(3)));
        EXPECT_EQ(g.columnWidth(g.modelCol(4)), 300);
        g.setColumnWidths(2, 20);  // a set width below the texts' still shows them whole
        EXPECT_GE(g.columnWidth(g.modelCol(2)),
                  g.fontMetrics().horizontalAdvance("(176.01 180.48)") + 6);
    }
}

// A cell of a million characters (a data file may hold one) shows its first thousand and an
// ellipsis: the style lays out and elides the whole shown text at every paint. The cell keeps
// its whole text for editing, copying and saving.
TEST(ResultGrid, AVeryLongCellShowsItsBeginning) {
    TResultGrid g;
    g.resetGrid(3, 3);
    const QString huge = QString("0123456789").repeated(100000);
    g.setCells(1, 1, huge);
    g.setCells(1, 0, huge);
    g.setCells(2, 2, "short");
    const QString shown = g.model()->data(g.model()->index(0, 0), Qt::DisplayRole).toString();
    EXPECT_EQ(shown, huge.left(1000) + QChar(0x2026));
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), shown);
    EXPECT_EQ(g.model()->data(g.model()->index(1, 1), Qt::DisplayRole).toString(), "short");
    EXPECT_EQ(g.model()->data(g.model()->index(0, 0), Qt::EditRole).toString(), huge);
    EXPECT_EQ(g.Cells(1, 1), huge);
    EXPECT_EQ(gridtotext(g).size(), 2 * huge.size() + 5 + 6 + 6);
}

namespace {

// The room a grid shows for cell (col, row): the header column's width or the column's.
int shownWidth(const TResultGrid& g, int col) {
    return col < g.headerCols() ? g.verticalHeader()->width() : g.columnWidth(g.modelCol(col));
}

}  // namespace

// Whatever the window does after filling the table (headers switched off, a new default
// width), every number and heading stays whole: the columns are fitted again.
TEST(ResultGrid, ColumnsStayFittedAfterHeadersOrDefaultWidthChange) {
    enum class Change { HeadersOffAfter, HeadersOffBefore, DefaultWidthAfter };
    for (Change change :
         {Change::HeadersOffAfter, Change::HeadersOffBefore, Change::DefaultWidthAfter}) {
        TResultGrid g;
        g.resize(900, 300);
        if (change == Change::HeadersOffBefore) {
            g.setFixedRows(0);
            g.setFixedColumns(0);
        }
        g.fillRows({{"Tests on independent variables", "Wilks lambda", "p"},
                    {"A", "0.00018043", "1.0387E-5"}});
        if (change == Change::HeadersOffAfter) {
            g.setFixedRows(0);
            g.setFixedColumns(0);
        }
        if (change == Change::DefaultWidthAfter) g.setDefaultColumnWidth(74);
        g.show();
        QApplication::processEvents();
        QFont bold = g.font();
        bold.setBold(true);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const QFontMetrics fm(g.isFixedCell(c, r) ? bold : g.font());
                EXPECT_GE(shownWidth(g, c), fm.horizontalAdvance(g.Cells(c, r)) + 6)
                    << g.Cells(c, r).toStdString() << " change " << int(change);
            }
    }
}

// A merged title shows its text centred and bold over the columns it spans and does not widen
// its first column; filling the grid anew ends the merge.
TEST(ResultGrid, MergedTitleSpansItsColumns) {
    TResultGrid g;
    g.resize(900, 300);
    g.setFixedRows(0);
    g.setFixedColumns(0);
    g.BeginUpdate();
    g.fillRows(
        {{"Regression coefficients and statistics", "", "", ""}, {"A", "Constant", "1.5", "0.25"}});
    g.MergeCells(0, 0, 4, 1);
    g.EndUpdate();
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.columnSpan(0, 0), 4);
    const QModelIndex title = g.model()->index(0, 0);
    EXPECT_TRUE(g.model()->data(title, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(g.model()->data(title, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_FALSE(g.model()->data(g.model()->index(1, 0), Qt::FontRole).value<QFont>().bold());
    EXPECT_LT(g.columnWidth(0), g.fontMetrics().horizontalAdvance("Regression coefficients"));
    int spanned = 0;
    for (int c = 0; c < 4; ++c) spanned += g.columnWidth(c);
    QFont bold = g.font();
    bold.setBold(true);
    EXPECT_GE(spanned, QFontMetrics(bold).horizontalAdvance(g.Cells(0, 0)));
    g.fillRows({{"Regression coefficients and statistics", "x"}});
    EXPECT_EQ(g.columnSpan(0, 0), 1);
    EXPECT_GE(g.columnWidth(0), g.fontMetrics().horizontalAdvance(g.Cells(0, 0)));
}
