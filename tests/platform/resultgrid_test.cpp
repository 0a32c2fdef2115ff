#include "platform/resultgrid.h"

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
