// The grid's removal of runs of rows and columns in one pass.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include "platform/grid.h"

// Runs given in any order, overlapping, touching or past the grid: each position goes once, and
// texts, colours, widths and markers move with their columns and rows.
TEST(GridRuns, RemovesRowAndColumnRunsInAnyOrder) {
    TGrid g;
    g.setRowCount(6);
    g.setColumnCount(10);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 10; ++c) g.setCells(c, r, QString("%1,%2").arg(c).arg(r));
    g.setColors(7, 2, 0xFF112233);
    g.setColumnMarker(7, "g_blue");
    g.setColumnWidths(7, 33);
    g.removeColumnRuns({{8, 9}, {1, 2}, {2, 3}, {5, 5}, {12, 20}, {4, 3}});
    ASSERT_EQ(g.ColumnCount(), 4);  // 0, 4, 6 and 7 stay
    EXPECT_EQ(QStringList({g.Cells(0, 1), g.Cells(1, 1), g.Cells(2, 1), g.Cells(3, 1)}),
              QStringList({"0,1", "4,1", "6,1", "7,1"}));
    EXPECT_EQ(g.Colors(3, 2), 0xFF112233u);
    EXPECT_EQ(g.columnMarker(3), "g_blue");
    EXPECT_EQ(g.ColumnWidths(3), 33);
    EXPECT_EQ(g.Cells(4, 1), "");

    g.removeRowRuns({{4, 9}, {1, 1}});
    ASSERT_EQ(g.RowCount(), 3);  // 0, 2 and 3 stay
    EXPECT_EQ(QStringList({g.Cells(1, 0), g.Cells(1, 1), g.Cells(1, 2)}),
              QStringList({"4,0", "4,2", "4,3"}));
    EXPECT_EQ(g.Colors(3, 1), 0xFF112233u);
    g.removeRowRuns({});
    EXPECT_EQ(g.RowCount(), 3);
}

// Where the header row meets the header column, cell (0, 0) shows as a header text ("Axis" over
// a summary's axis numbers); an empty corner stays blank, and a changed text repaints it.
TEST(GridCorner, ShowsTheTextOfCellZeroZero) {
    TGrid g;
    g.setRowCount(3);
    g.setColumnCount(3);
    g.resize(300, 120);
    g.show();
    auto* corner = g.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    ASSERT_GT(corner->width(), 20);
    const QImage blank = corner->grab().toImage();
    g.setCells(0, 0, "Axis");
    QCoreApplication::processEvents();
    const QImage withText = corner->grab().toImage();
    EXPECT_NE(withText, blank);
    g.setCells(0, 0, "");
    QCoreApplication::processEvents();
    EXPECT_EQ(corner->grab().toImage(), blank);
}
