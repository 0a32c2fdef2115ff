// The lazily formatted results table: size, texts through the model and the header, the
// clipboard text, a table of ten million cells that formats only the cells asked for, and the
// look and interface of the other results tables.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include <cmath>

#include "core/reportkit.h"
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

// The look of a results table: row names in a bold header column, and each column as wide as
// its longest text (the one long text somewhere in a thousand rows widens its column) although
// only that text is measured. Through the results-grid interface the cells read the same.
TEST(MatrixGrid, ResultTableLookAndResultGridInterface) {
    TMatrixGrid g;
    g.setResultTableLook(40);
    const QString longText = "-1.2345678901234567E-300";
    g.setTable(3, 1001, [&longText](int col, int row) -> QString {
        if (row == 0) return col == 0 ? QString() : "c" + QString::number(col);
        if (col == 0) return "row " + QString::number(row);
        return col == 2 && row == 500 ? longText : QStringLiteral("1");
    });
    EXPECT_EQ(g.FixedColumns(), 1);
    EXPECT_EQ(g.model()->columnCount(), 2);  // the header column is not a model column
    EXPECT_EQ(g.model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "row 1");
    const QFontMetrics metrics(g.font());
    EXPECT_GE(g.columnWidth(1), metrics.horizontalAdvance(longText));
    EXPECT_EQ(g.columnWidth(0), 40);  // column 1: "c1" and "1" fit the set width

    const TResultGrid* asResult = &g;
    EXPECT_EQ(asResult->Cells(2, 500), longText);
    EXPECT_EQ(asResult->Cells(0, 1000), "row 1000");
    EXPECT_EQ(asResult->Cells(3, 1), "");
    // Writing a cell does not reach a table that is not stored; emptying ends the table.
    g.setCells(1, 1, "x");
    EXPECT_EQ(g.Cells(1, 1), "1");
    g.resetGrid(2, 2);
    g.setCells(1, 1, "x");
    EXPECT_EQ(g.Cells(1, 1), "x");
    EXPECT_EQ(g.Cells(0, 1), "");
}

// A table of numbers kept as numbers: its texts (names, numbers with five digits, "?" for a
// value that has none, nothing where a row holds no value), the lengths and appended texts the
// grid fits and copies by (the same texts), the copy row by row, and a column as wide as its
// longest number.
TEST(MatrixGrid, NumberTableTextsLengthsAndCopy) {
    report::NumberTable t;
    t.columns = 3;
    t.rows = 4;
    t.corner = "Row";
    t.columnNames = {"PC 1", "PC 2"};
    t.rowNames = {"a", "b", "c"};
    t.values = {{}, {0, 1.5, -2.25e-7}, {0, std::nan(""), missing}, {0, 12345.678}};
    t.decimalPoint = '.';
    TMatrixGrid g;
    g.setResultTableLook(10);
    g.setTableOf(t);
    const QString text = "Row\tPC 1\tPC 2\r\na\t1.5\t-2.25E-7\r\nb\t?\t?\r\nc\t12346\t\r\n";
    EXPECT_EQ(g.text(), text);
    QString rows;
    int count = 0;
    gridTextRows(g, [&](const QString& row) {
        rows += row;
        ++count;
    });
    EXPECT_EQ(rows, text);
    EXPECT_EQ(count, 4);
    for (int r = -1; r <= 4; ++r)
        for (int c = -1; c <= 3; ++c) {
            QString appended = "x";
            t.appendText(c, r, appended);
            EXPECT_EQ(appended, "x" + t(c, r)) << c << " " << r;
            EXPECT_EQ(t.textLength(c, r), t(c, r).size()) << c << " " << r;
        }
    const QFontMetrics metrics(g.font());
    EXPECT_GE(g.columnWidth(1), metrics.horizontalAdvance("-2.25E-7"));
    EXPECT_GE(g.columnWidth(0), metrics.horizontalAdvance("12346"));
}
