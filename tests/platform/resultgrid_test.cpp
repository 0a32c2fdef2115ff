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
