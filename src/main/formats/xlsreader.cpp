#include "main/formats/xlsreader.h"

#include <freexl.h>

#include <QFile>

#include "main/formats/gridcontent.h"
#include "main/formats/xlsguard.h"
#include "main/formats/xlswriter.h"

namespace formats {

namespace {

QString freexlMessage(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return couldNotOpenMessage;
        case FREEXL_INSUFFICIENT_MEMORY:
            return "Not enough memory to read the Excel workbook";
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        case FREEXL_INVALID_CFBF_HEADER:
        case FREEXL_CFBF_INVALID_SIGNATURE:
            return "The file is not an Excel workbook";
        default:
            return QString("The Excel workbook is damaged or of an unknown kind (error %1)")
                .arg(code);
    }
}

// Closes the workbook on every exit.
class Workbook {
public:
    ~Workbook() {
        if (handle_) freexl_close(handle_);
    }
    const void* handle_ = nullptr;
};

}  // namespace

XlsTable readXlsFile(const QString& path) {
    XlsTable t;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            t.error = couldNotOpenMessage;
            return t;
        }
        const QByteArray bytes = file.readAll();
        if (!isCompoundFile(bytes)) {
            t.error = "The file is not an Excel workbook";
            return t;
        }
        const QString damage = xlsStructureError(bytes);
        if (!damage.isEmpty()) {
            t.error = "The Excel workbook is damaged: " + damage;
            return t;
        }
    }
    Workbook book;
    int rc = freexl_open(QFile::encodeName(path).constData(), &book.handle_);
    if (rc != FREEXL_OK) {
        t.error = freexlMessage(rc);
        return t;
    }
    unsigned info = 0;
    if (freexl_get_info(book.handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        t.error = "The Excel workbook is protected by a password";
        return t;
    }
    unsigned sheets = 0;
    rc = freexl_get_info(book.handle_, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK || sheets == 0) {
        t.error = rc != FREEXL_OK ? freexlMessage(rc) : QString("The Excel workbook has no sheet");
        return t;
    }
    rc = freexl_select_active_worksheet(book.handle_, 0);
    unsigned rows = 0;
    unsigned short cols = 0;
    if (rc == FREEXL_OK) rc = freexl_worksheet_dimensions(book.handle_, &rows, &cols);
    if (rc != FREEXL_OK) {
        t.error = freexlMessage(rc);
        return t;
    }
    // A sheet of the old format holds at most 65536 rows and 256 columns: more is no sheet of it.
    if (rows > unsigned(maxXlsRows)) {
        t.error = tooLargeFor(maxXlsRows, "rows");
        return t;
    }
    if (cols > maxXlsColumns) {
        t.error = tooLargeFor(maxXlsColumns, "columns");
        return t;
    }
    if ((long long)rows * cols > maxGridCells) {
        t.error = tooLargeFor(SizeLimit::Cells);
        return t;
    }
    for (unsigned r = 0; r < rows; ++r) {
        std::vector<QString> line;
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            rc = freexl_get_cell_value(book.handle_, r, c, &v);
            if (rc != FREEXL_OK) {
                t.error = freexlMessage(rc);
                return t;
            }
            QString text;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = textOfXlsNumber(v.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (v.value.text_value) text = QString::fromUtf8(v.value.text_value);
                    break;
                default:
                    break;
            }
            if (!text.isEmpty()) {
                line.resize(std::size_t(c) + 1);
                line[c] = text;
                t.rows = int(r) + 1;
                t.cols = std::max(t.cols, int(c) + 1);
            }
        }
        t.cells.push_back(std::move(line));
    }
    t.cells.resize(std::size_t(t.rows));
    return t;
}

}  // namespace formats
