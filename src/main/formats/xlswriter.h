// Excel workbooks (.xls) as the program writes them: one worksheet in the binary format of
// Excel 97-2003 (BIFF8) inside a compound-file container. Numbers are written as numbers and
// every other text as a string, so that a workbook read back gives the same texts.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace formats {

constexpr int maxXlsRows = 65536;
constexpr int maxXlsColumns = 256;
// A cell text longer than this would be spread over three records of the string table, which
// FreeXL can't read back (Excel's own limit is 32767).
constexpr int maxXlsTextLength = 8221;

struct XlsCell {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    double number = 0;
    QString text;
};
// [row][column] from 0; rows may be shorter than the sheet is wide.
using XlsSheet = std::vector<std::vector<XlsCell>>;

// The cell a grid text becomes: a number when the text is exactly how the program writes that
// number (general format, 15 significant digits, the locale's decimal separator), so that it
// reads back as the same text; else a string; an empty text is no cell.
XlsCell xlsCellOfText(const QString& text);
// The text a number read from a workbook becomes.
QString textOfXlsNumber(double value);

struct XlsWriteResult {
    QString error;  // empty when the workbook was made
    QByteArray bytes;
};

// A workbook with one worksheet named sheetName holding the cells; its used range is rows
// 0..rows-1 and columns 0..cols-1. Fails for more than 65536 rows or 256 columns, which a
// workbook of this kind cannot hold, and for a text longer than maxXlsTextLength.
XlsWriteResult writeXlsWorkbook(const XlsSheet& sheet, int rows, int cols,
                                const QString& sheetName);

// A compound file (version 3, 512-byte sectors) holding one stream named "Workbook".
QByteArray compoundFile(QByteArray workbook);

}  // namespace formats
