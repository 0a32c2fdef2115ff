// The lazily formatted results table: size, texts through the model and the header, the
// clipboard text, and a table of ten million cells that formats only the cells asked for.
#include <gtest/gtest.h>

#include <QHeaderView>

#include "platform/matrixgrid.h"

TEST(MatrixGrid, CellsHeaderAndText) {
    TMatrixGrid g;
    int calls = 0;
    g.setTable(3, 4, [&calls](int col, int row) {
        ++calls;
        return row == 0 ? QString("h%1").arg(col) : QString("%1:%2").arg(col).arg(row);
    });
    EXPECT_EQ(g.ColumnCount(), 3);
    EXPECT_EQ(g.RowCount(), 4);
    // The view shows rows 1.. under the header row 0.
    EXPECT_EQ(g.model()->rowCount(), 3);
    EXPECT_EQ(g.model()->columnCount(), 3);
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "h1");
    EXPECT_EQ(g.model()->data(g.model()->index(0, 2), Qt::DisplayRole).toString(), "2:1");
    EXPECT_EQ(g.Cells(2, 3), "2:3");
    EXPECT_EQ(g.Cells(3, 0), "");  // outside
    EXPECT_EQ(g.Cells(0, 4), "");
    EXPECT_EQ(g.text(), "h0\th1\th2\r\n0:1\t1:1\t2:1\r\n0:2\t1:2\t2:2\r\n0:3\t1:3\t2:3\r\n");
    g.clear();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.text(), "");
    EXPECT_EQ(g.model()->rowCount(), 0);
}

TEST(MatrixGrid, LargeTableFormatsOnlyWhatIsAsked) {
    TMatrixGrid g;
    long long calls = 0;
    g.setTable(2049, 5001, [&calls](int col, int row) {
        ++calls;
        return QString::number(qint64(col) * row);
    });
    EXPECT_EQ(g.model()->rowCount(), 5000);
    EXPECT_EQ(g.model()->columnCount(), 2049);
    EXPECT_EQ(g.Cells(2048, 5000), "10240000");
    EXPECT_LT(calls, 1000);
}
