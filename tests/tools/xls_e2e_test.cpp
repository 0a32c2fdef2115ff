// An Excel workbook written by the program's workbook writer, opened through File > Open by the
// test driver (the import-settings window answered as it stands: row names and column names)
// and analysed: Ezekiel's stopping distances of cars (R's datasets::cars, 50 rows of speed in
// mph and distance in feet), tests/data/cars.tsv.
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "main/formats/xlswriter.h"
#include "support/testkit.h"

class XlsE2e : public VornTest {};

TEST_F(XlsE2e, WorkbookOpensIntoTheGridAsItsSourceTable) {
    QFile source(VORN_TEST_DATA "/cars.tsv");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<QStringList> table;
    for (const QString& line : QString::fromUtf8(source.readAll()).split('\n', Qt::SkipEmptyParts))
        table << line.split('\t');
    ASSERT_EQ(table.size(), 51);

    formats::XlsSheet sheet;
    int cols = 0;
    for (const QStringList& row : table) {
        std::vector<formats::XlsCell> cells;
        for (const QString& text : row) cells.push_back(formats::xlsCellOfText(text));
        cols = std::max(cols, int(cells.size()));
        sheet.push_back(std::move(cells));
    }
    const formats::XlsWriteResult book =
        formats::writeXlsWorkbook(sheet, int(sheet.size()), cols, "Sheet1");
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath("cars.xls");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(book.bytes);
    }

    QString text;
    QTextStream out(&text);
    const int code = runDriver({"--open", path, "--select", "A1:B50", "--command",
                                "Univariate>Summary statistics", "--dump-grid"},
                               out);
    out.flush();
    ASSERT_EQ(code, 0);
    EXPECT_FALSE(text.contains("ERROR")) << text.toStdString();
    // R: mean(cars$speed) = 15.4, mean(cars$dist) = 42.98.
    EXPECT_TRUE(text.contains("\nMean\t15.4\t42.98\n")) << text.toStdString();

    // The grid dump ends the output: grid rows 1 .. 52, columns 1 .. 5. The workbook's first
    // cell is the row-name column's name cell (grid column 3, row 2).
    QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 52);
    lines = lines.mid(lines.size() - 52);
    for (int r = 0; r < table.size(); ++r) {
        const QStringList cells = lines[r + 1].split('\t');
        ASSERT_EQ(cells.size(), 5) << lines[r + 1].toStdString();
        EXPECT_EQ(cells.mid(2), table[r]) << "row " << r;
    }
}
