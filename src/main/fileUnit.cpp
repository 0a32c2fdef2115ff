// The File commands of the main window: New, Open, Save, Save as and a file dropped on the
// grid; the reader dispatch and the writers of the own format, text, Excel and rich text.
#include "main/fileUnit.h"

#include <QBuffer>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

#include "core/colors.h"
#include "core/numtext.h"
#include "main/formats/arlequinfile.h"
#include "main/formats/exports.h"
#include "main/formats/gridcontent.h"
#include "main/formats/morphometricfiles.h"
#include "main/formats/sequencefiles.h"
#include "main/formats/stratigraphyfiles.h"
#include "main/formats/vornformat.h"
#include "main/formats/xlsreader.h"
#include "main/formats/xlswriter.h"
#include "main/importfileUnit.h"
#include "main/importsettingsUnit.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/openform.h"

namespace {

constexpr qint64 maxPictureBytes = 8 * 1024 * 1024;
constexpr int maxPictureSide = 4096;

const char* const unsavedQuestion = "There are unsaved changes. Do you really want to delete all?";

// True only when something stands before the extension: "book.xls" passes for ".xls", a file
// called just ".xls" does not. The folder part is cut off first, so a dot in a folder name plays
// no part.
bool extensionIs(const QString& fname, const QString& ext, Qt::CaseSensitivity cs) {
    return QFileInfo(fname).fileName().endsWith(ext, cs) &&
           QFileInfo(fname).fileName().size() > ext.size();
}

// Undo recording is off while a file is read, and on again on every way out.
class UndoRecordingOff {
public:
    // The destructor sets the flag to true, not to its former value, so nesting two of these would
    // turn recording on when the inner one ends. Copying is deleted for the same reason: a copy
    // that went out of scope would end the pause early.
    explicit UndoRecordingOff(TmainForm& form) : form_(form) { form_.doundo = false; }
    ~UndoRecordingOff() { form_.doundo = true; }
    UndoRecordingOff(const UndoRecordingOff&) = delete;
    UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
    TmainForm& form_;
};

// True means the caller may replace the table. A table without unsaved changes is given up without
// a question; otherwise only OK counts, and closing or cancelling the box keeps the table.
bool askDeleteChanges(const TmainForm& form) {
    return !form.dirtyflag || MessageDlg(unsavedQuestion, mtWarning, mbOK | mbCancel) == mrOk;
}

// Picture symbols named by a data file: each readable one replaces its symbol; a bad one is
// skipped (the symbol stays as it was) and named in one warning.
void loadPictureSymbols(TmainForm& form, const formats::GridContent& content,
                        const QString& dataFile) {
    QStringList bad;
    // Symbols are numbered from 1, so slot 0 of the arrays is never touched here. A symbol the
    // file doesn't set, or sets with an empty name, keeps its picture and raises no warning.
    for (int k = 1; k <= 8; ++k) {
        const auto i = std::size_t(k);
        if (!content.imageSet[i]) continue;
        const QString& name = content.imageNames[i];
        if (name.isEmpty()) continue;
        // A relative name is taken from the data file's folder, never from the working folder.
        const QString path = QFileInfo(dataFile).dir().absoluteFilePath(name);
        QImage image;
        if (!loadPictureFile(path, image)) {
            bad << name;
            continue;
        }
        // The picture and its name change together, and only after the load succeeded. The name is
        // kept as an absolute path, so a later writeVorn to another folder still hands on a path
        // that points to the same picture.
        form.symbitmaps[i] = image;
        form.symbitmapnames[i] = QFileInfo(path).absoluteFilePath();
    }
    if (!bad.isEmpty())
        MessageDlg("Could not load the picture symbol file " + bad.join(", "), mtWarning, mbOK);
}

int readVornRow(TmainForm& f, const QString& n, const QByteArray& b) {
    return f.readvornfile(n, b);
}
int readOldVornRow(TmainForm& f, const QString& n, const QByteArray& b) {
    return f.readoldvornfile(n, b);
}
int readExcelRow(TmainForm& f, const QString& n, const QByteArray& b) {
    return f.readexcel(n, b);
}

// Returns the nonzero result by which MenuSaveAsClick knows that nothing was saved; it then keeps
// the old document name and the unsaved-changes flag.
int writeFailed(const QString& message) {
    ShowMessage(message);
    return 1;
}

// Puts what a reader of an exchange format made of the file into the grid and shows its
// messages; or shows its error box and leaves the grid as it was; or hands the file to the
// text import.
int takeReadResult(TmainForm& form, formats::ReadResult result) {
    // The order matters: notTaken is tested before the error, so a file that goes on to the text
    // import never shows an error box here. The grid is filled before the notices, so the user
    // sees the table behind the message boxes.
    if (result.notTaken) return readNotTaken;
    if (!result.ok()) {
        refuse(result.error);
        return readRefused;
    }
    form.loadGridContent(std::move(result.content));
    for (const formats::ReadNotice& notice : result.notices) {
        const TMsgDlgType type = notice.kind == formats::ReadNotice::Warning       ? mtWarning
                                 : notice.kind == formats::ReadNotice::Information ? mtInformation
                                                                                   : mtError;
        MessageDlg(notice.text, type, mbOK);
    }
    return readFilled;
}

// A file beside fname with another extension (tried in lower, then in upper case).
QString besideFile(const QString& fname, const QString& extension) {
    // completeBaseName cuts only the last extension: for "well.a.dat" and ".dic" the result is
    // "well.a.dic". If neither spelling exists, the lower-case path is returned all the same, and
    // the caller finds out when it fails to open it.
    const QFileInfo info(fname);
    const QString base = info.dir().filePath(info.completeBaseName());
    if (QFileInfo(base + extension).isFile()) return base + extension;
    if (QFileInfo(base + extension.toUpper()).isFile()) return base + extension.toUpper();
    return base + extension;
}

// Reads a file of a RASC set: readFilled with its bytes (none for an empty file), readNotTaken
// when it can't be opened, readRefused after an error box.
int readSetFile(const QString& path, QByteArray& bytes) {
    QString error;
    // readDataFile reports an empty file as a failure, but an empty member of a set is valid here,
    // so that one message is turned back into success with bytes left empty. The messages are
    // compared by text, so they must stay distinct.
    if (readDataFile(path, bytes, error) || error == formats::emptyFileMessage) return readFilled;
    if (error == formats::couldNotOpenMessage) return readNotTaken;
    refuse(error);
    return readRefused;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

const std::vector<DataReader>& dataReaders() {
    // Row order is part of the logic. The three tests by extension come first and win over the
    // content tests; among those, the older own format is tested before the current one. A new row
    // must stand ahead of any row whose test would also accept its files. The vector is built at
    // the first call and lives until the program ends, so the returned reference stays valid.
    static const std::vector<DataReader> readers = {
        {"Excel",
         [](const QString& f, const QByteArray&) {
             // Case matters here, unlike in the two rows below: "book.xls" goes to the Excel
             // reader, while "book.XLS" fails this test and moves on to the next rows.
             return extensionIs(f, ".xls", Qt::CaseSensitive);
         },
         readExcelRow, false},
        {"NTSYS",
         [](const QString& f, const QByteArray&) {
             return extensionIs(f, ".nts", Qt::CaseInsensitive);
         },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.readntsysfile(n, b); },
         false},
        {"Phylip",
         [](const QString& f, const QByteArray&) {
             return extensionIs(f, ".phy", Qt::CaseInsensitive);
         },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.readphylipfile(n, b); },
         false},
        {"Nexus", [](const QString&, const QByteArray& b) { return formats::isnexusFile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.ReadNexusFile(n, b); },
         false},
        {"TPS", [](const QString&, const QByteArray& b) { return formats::isTpsFile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.ReadTpsFile(n, b); },
         false},
        {"DATUM", [](const QString&, const QByteArray& b) { return formats::isbgdatumFile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) {
             return f.ReadBgDatumFile(n, b);
         },
         false},
        {"RASC", [](const QString&, const QByteArray& b) { return formats::israscFile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.readrascfile(n, b); },
         false},
        {"FASTA", [](const QString&, const QByteArray& b) { return formats::isfastafile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) { return f.readfastafile(n, b); },
         false},
        {"Arlequin", [](const QString&, const QByteArray& b) { return formats::isarlequinFile(b); },
         [](TmainForm& f, const QString& n, const QByteArray& b) {
             return f.readarlequinFile(n, b);
         },
         false},
        {"older VORN",
         [](const QString&, const QByteArray& b) { return formats::isoldvornfile(b); },
         readOldVornRow, false},
        {"VORN", [](const QString&, const QByteArray& b) { return formats::isvornfile(b); },
         readVornRow, true},
    };
    return readers;
}

const std::vector<DataWriter>& dataWriters() {
    // The Save as dialog gets its filters in this order and answers with an index, which
    // MenuSaveAsClick uses directly as the row number. The description and the writer of a filter
    // must therefore stay in one row.
    static const std::vector<DataWriter> writers = {
        {"VORN (*.dat)", ".dat", &TmainForm::writeVorn, {}, false},
        {"Text (*.txt)", ".txt", &TmainForm::writeText, {}, false},
        {"Excel (*.xls)", ".xls", &TmainForm::writeExcel, {}, false},
        {"Nexus (*.nex)", ".nex", &TmainForm::writeNexus, {}, false},
        {"TPS (*.tps)", ".tps", &TmainForm::writeTPS, {}, true},
        {"NTSYS (*.nts)", ".nts", &TmainForm::writeNTSYS, {}, true},
        {"FASTA (*.fas)", ".fas", &TmainForm::writeFASTA, {}, false},
        {"Rich text (*.rtf)", ".rtf", &TmainForm::writeRTF, {}, false},
        {"RASC (*.dic)", "", &TmainForm::writeRASC, {".dic", ".dat", ".dep"}, false},
    };
    return writers;
}

// ---------------------------------------------------------------------------------------------
// Files

bool readDataFile(const QString& fname, QByteArray& bytes, QString& error) {
    const QFileInfo info(fname);
    QFile file(fname);
    // Only a regular file: a device or a pipe could block or never end.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        error = formats::couldNotOpenMessage;
        return false;
    }
    // Checked before reading, so an oversized file costs no memory.
    if (file.size() > formats::maxDataFileBytes) {
        error = formats::tooLargeFor(formats::SizeLimit::Bytes);
        return false;
    }
    // As much as the file holds (reading up to the limit would first allocate the limit).
    bytes = file.read(file.size() + 1);
    // The read asks for one byte more than the size just reported, so a file exactly at the limit
    // that has grown since the first check comes out one byte too long and is refused.
    if (bytes.size() > formats::maxDataFileBytes) {
        error = formats::tooLargeFor(formats::SizeLimit::Bytes);
        return false;
    }
    // No bytes can mean an empty file or a failed read. The device's error state tells them apart,
    // and readSetFile relies on the difference: it accepts the first and not the second.
    if (bytes.isEmpty()) {
        error = file.error() == QFileDevice::NoError ? QString(formats::emptyFileMessage)
                                                     : QString(formats::couldNotOpenMessage);
        return false;
    }
    return true;
}

bool loadPictureFile(const QString& path, QImage& image) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxPictureBytes) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.read(maxPictureBytes + 1);
    // The size was checked before opening, but the file may have grown since. Asking for one byte
    // above the limit shows this without reading the rest.
    if (bytes.isEmpty() || bytes.size() > maxPictureBytes) return false;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is taken from the bytes, not from the file name, so a vector drawing renamed to
    // ".png" is still recognised for what it is and fails the list below.
    reader.setDecideFormatFromContent(true);
    // At four bytes a pixel the largest permitted picture, 4096 by 4096, takes 4096 * 4096 * 4 =
    // 67108864 bytes, which is exactly 64 megabytes. Raising maxPictureSide alone would therefore
    // make larger pictures fail in read. In Qt this limit is a static setting, so it holds for
    // other image readers in the program too.
    reader.setAllocationLimit(64);  // megabytes
    // Pictures only: no vector drawing, which could name further files.
    static const QList<QByteArray> raster = {"png", "jpeg", "jpg", "bmp", "gif", "tiff",
                                             "tif", "webp", "ico", "pbm", "pgm", "ppm"};
    if (!raster.contains(reader.format().toLower())) return false;
    // The size comes from the picture's header, before any pixel is decoded. A picture whose
    // format can't tell its size in advance gives an invalid size and is refused.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxPictureSide || size.height() > maxPictureSide)
        return false;
    // Decoded into a local image first, so the caller's image is unchanged on every failure.
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) return false;
    image = decoded;
    return true;
}

bool writeDataFile(const QString& filename, const QByteArray& bytes, QString& error) {
    QSaveFile file(filename);
    // QSaveFile writes to a temporary file and puts it in place of the target only in commit. The
    // tests run left to right, so a failed open or a short write never reaches commit, and the
    // temporary file is dropped when the object goes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "Cannot create file \"" + QDir::toNativeSeparators(filename) + "\". " +
                file.errorString();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Grid

formats::GridContent TmainForm::gridContent() const {
    // Copies the grid for the writers. Trailing empty cells of a row are left out: in a grid of 5
    // columns, a row "a", "", "b", "", "" is stored as three cells, and an empty row as none,
    // because last ends at -1. Code that uses the result must not expect each row to have cols
    // entries.
    formats::GridContent g;
    g.rows = MainGrid->RowCount();
    g.cols = MainGrid->ColumnCount();
    g.cells.resize(std::size_t(g.rows));
    for (int r = 0; r < g.rows; ++r) {
        int last = g.cols - 1;
        while (last >= 0 && MainGrid->Cells(last, r).isEmpty()) --last;
        auto& line = g.cells[std::size_t(r)];
        line.reserve(std::size_t(last + 1));
        for (int c = 0; c <= last; ++c) line.push_back(MainGrid->Cells(c, r));
    }
    return g;
}

// Replaces the whole table. Although it takes an rvalue reference, it moves out only the cells;
// the other fields of content stay usable, and readvornfile counts on that for its picture names.
void TmainForm::loadGridContent(formats::GridContent&& content) {
    MainGrid->endEditing();
    initializeGrid();
    TGrid* g = MainGrid;
    // At least 4 rows and 5 columns, so that the first data row (3) and the first data column (4)
    // exist even for an empty file: content of 2 rows by 3 columns still gives a grid of 4 by 5.
    const int rows = std::max(content.rows, 4), cols = std::max(content.cols, 5);
    g->BeginUpdate();
    g->setRowCount(rows);
    g->setColumnCount(cols);
    g->clearCells();
    // The content may hold fewer lines than its row count; the remaining rows stay empty from
    // clearCells. Rows beyond the grid can't occur, as r is bounded by both.
    for (int r = 0; r < rows && r < int(content.cells.size()); ++r)
        g->setRowCells(r, std::move(content.cells[std::size_t(r)]));
    content.cells.clear();
    // Data starts in row 3, so column 0 shows r - 2: row 3 is numbered 1. This overwrites whatever
    // the file had in column 0 of these rows.
    for (int r = 3; r < rows; ++r) {
        g->setCells(0, r, QString::number(r - 2));
        g->setColors(2, r, claAntiqueWhite);
        g->setColors(3, r, claAntiqueWhite);
    }
    for (int c = 4; c < cols; ++c) {
        g->setColors(c, 1, claAntiqueWhite);
        g->setColors(c, 2, claAntiqueWhite);
    }
    g->EndUpdate();
    fixgrid();
    // Must follow fixgrid, which replaces unknown column types by "-"; the markers are set from
    // the corrected text.
    for (int c = 4; c < cols; ++c) setTypeMarker(c, g->Cells(c, 1));
}

// Brings the heading cells to values the rest of the program knows. For each data row, column 1
// must be a colour name, column 2 a symbol name, and column 3 must not be empty; for each data
// column, row 1 must be a column type. Valid entries are left alone, so calling it again changes
// nothing more.
void TmainForm::fixgrid() {
    TGrid* g = MainGrid;
    const QStringList& symbols = symbolNames();
    const QStringList& types = columnTypeNames();
    g->BeginUpdate();
    for (int r = 3; r < g->RowCount(); ++r) {
        TAlphaColor color = claBlack;
        if (!stringToAlphaColor(g->Cells(1, r), color)) {
            g->setCells(1, r, "Black");
            // Set again because the failed conversion may have written to color.
            color = claBlack;
        }
        g->setColors(1, r, color);
        if (!symbols.contains(g->Cells(2, r))) g->setCells(2, r, "Dot");
        // A missing row label gets the row's number: row 5 becomes "3", the same number
        // loadGridContent puts in column 0.
        if (g->Cells(3, r).isEmpty()) g->setCells(3, r, QString::number(r - 2));
    }
    for (int c = 4; c < g->ColumnCount(); ++c)
        if (!types.contains(g->Cells(c, 1))) g->setCells(c, 1, "-");
    g->EndUpdate();
}

// Makes the table now in the grid the current document, so call it only after the grid is filled.
// The path "Untitled" is a marker for a table without a file: it is shown as it stands and leaves
// opendir unchanged.
void TmainForm::startDocument(const QString& path, bool ownFormat) {
    // openfile still holds recording off at this point, so it is switched on here, ahead of the
    // undosave below that stores the starting state.
    doundo = true;
    PathName = path;
    setCaption(path == "Untitled" ? path : QFileInfo(path).fileName());
    saveWritesOwnFormat = ownFormat;
    if (path != "Untitled") opendir = QFileInfo(path).absolutePath();
    // A new document starts its own undo history: an undo never brings back another file's
    // table under this file's name.
    undostatelist.clear();
    undopt = 0;
    undosave(false);
    // Cleared last, so nothing done while setting up the document leaves it marked as changed.
    dirtyflag = false;
}

// ---------------------------------------------------------------------------------------------
// Open

void TmainForm::openfile(const QString& fname) {
    QByteArray bytes;
    QString error;
    // Reading comes before the question about unsaved changes, so nobody is asked to give up a
    // table for a file that can't be opened. It also means the readers' tests never see an empty
    // file.
    if (!readDataFile(fname, bytes, error)) {
        refuse(error);
        return;
    }
    if (!askDeleteChanges(*this)) return;
    UndoRecordingOff undoOff(*this);
    MainGrid->endEditing();
    for (const DataReader& reader : dataReaders()) {
        if (!reader.applies(fname, bytes)) continue;
        const int result = reader.read(*this, fname, bytes);
        if (result == readFilled) {
            startDocument(fname, reader.ownFormat);
            return;
        }
        if (result == readRefused) return;
        // The row took the file by its test but its reader gave it back, for example after Cancel
        // in the Excel settings. Later rows are not tried; the file goes straight to the text
        // import.
        break;
    }
    readtextfile(fname);
}

int TmainForm::readtextfile(const QString& fname) {
    TimportfileForm* w = openform<TimportfileForm>(this);
    // If the import window does not accept the file, the grid and the current document are left
    // untouched.
    if (!w->execute(fname)) return 1;
    // The grid waits empty for the import; until then it is an untitled table, so that Save
    // never writes it over the previous file.
    initializeGrid();
    startDocument("Untitled", false);
    return 0;
}

int TmainForm::readvornfile(const QString& fname, const QByteArray& bytes) {
    formats::ReadResult result = formats::readVorn(bytes);
    if (!result.ok()) {
        refuse(result.error);
        return readRefused;
    }
    loadGridContent(std::move(result.content));
    // The cells have been moved away by now, but imageSet and imageNames are still in
    // result.content. Pictures are loaded only after the table was accepted, so a refused file
    // changes no symbol.
    loadPictureSymbols(*this, result.content, fname);
    MainGrid->viewport()->update();
    return readFilled;
}

int TmainForm::readoldvornfile(const QString&, const QByteArray& bytes) {
    formats::ReadResult result = formats::readOldVorn(bytes);
    if (!result.ok()) {
        refuse(result.error);
        return readRefused;
    }
    loadGridContent(std::move(result.content));
    return readFilled;
}

int TmainForm::readexcel(const QString& fname, const QByteArray&) {
    TimportsettingsForm* settings = createImportsettingsForm(this);
    // Cancel hands the file to the text import, whatever it holds.
    if (!ExecDialog(*settings)) return readNotTaken;
    // Kept in members because writeExcel starts at the same cell: a sheet read into a given corner
    // of the grid is written from that corner again.
    excelStartCol = settings->radios.firstColumn();
    excelStartRow = settings->radios.firstRow();
    // Reads the file again by its name; the bytes openfile has already read are not used here.
    const formats::XlsTable table = formats::readXlsFile(fname);
    if (!table.error.isEmpty()) {
        refuse(table.error);
        return readRefused;
    }
    formats::GridContent content = formats::resetContent();
    // Note the argument order: growTo takes rows first, set takes the column first. With start
    // column 4 and start row 3, a sheet of 10 rows by 4 columns needs 13 rows and 8 columns, and
    // its first cell lands in column 4, row 3.
    content.growTo(excelStartRow + table.rows, excelStartCol + table.cols);
    for (int r = 0; r < table.rows; ++r) {
        const auto& line = table.cells[std::size_t(r)];
        for (int c = 0; c < table.cols; ++c)
            content.set(excelStartCol + c, excelStartRow + r,
                        c < int(line.size()) ? line[std::size_t(c)] : QString());
    }
    loadGridContent(std::move(content));
    return readFilled;
}

// ---------------------------------------------------------------------------------------------
// Write

int TmainForm::writeVorn(const QString& filename) {
    QString error;
    if (!writeDataFile(filename, formats::writeVornBytes(gridContent(), symbitmapnames), error))
        return writeFailed(error);
    dirtyflag = false;
    return 0;
}

// Leaves the unsaved-changes flag alone; MenuSaveAsClick clears it after success, because this
// writer's row is not marked selectionOnly.
int TmainForm::writeText(const QString& filename) {
    QString error;
    if (!writeDataFile(filename, formats::writeFixedWidthText(gridContent()), error))
        return writeFailed(error);
    return 0;
}

int TmainForm::writeExcel(const QString& filename) {
    int maxrow = 0, maxcol = 0;
    boundgrid(maxrow, maxcol);
    // The last used row and column, but never before the starting cell, so the sheet has at least
    // one cell. With a start row of 3 and a last used row of 10 it gets 10 - 3 + 1 = 8 rows; with
    // a last used row of 1 it gets one.
    const int lastRow = std::max(maxrow, excelStartRow), lastCol = std::max(maxcol, excelStartCol);
    formats::XlsSheet sheet(std::size_t(lastRow - excelStartRow + 1));
    for (int r = excelStartRow; r <= lastRow; ++r) {
        auto& line = sheet[std::size_t(r - excelStartRow)];
        line.resize(std::size_t(lastCol - excelStartCol + 1));
        for (int c = excelStartCol; c <= lastCol; ++c)
            line[std::size_t(c - excelStartCol)] = formats::xlsCellOfText(MainGrid->Cells(c, r));
    }
    const formats::XlsWriteResult book = formats::writeXlsWorkbook(
        sheet, lastRow - excelStartRow + 1, lastCol - excelStartCol + 1, "Sheet1");
    if (!book.error.isEmpty()) return writeFailed(book.error);
    QString error;
    if (!writeDataFile(filename, book.bytes, error)) return writeFailed(error);
    return 0;
}

int TmainForm::writeRTF(const QString& filename) {
    int maxrow = 0, maxcol = 0;
    boundgrid(maxrow, maxcol);
    QString error;
    const QByteArray rtf =
        formats::writeRtfTable(gridContent(), 3, 2, std::max(maxcol, 3), std::max(maxrow, 2));
    if (!writeDataFile(filename, rtf, error)) return writeFailed(error);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Exchange formats

int TmainForm::ReadNexusFile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readNexus(bytes));
}

int TmainForm::readphylipfile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readPhylip(bytes));
}

int TmainForm::readfastafile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readFasta(bytes));
}

int TmainForm::ReadTpsFile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readTps(bytes, localeDecimalPoint()));
}

int TmainForm::readntsysfile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readNtsys(bytes));
}

int TmainForm::readrascfile(const QString& fname, const QByteArray& bytes) {
    // The dictionary and the depth file end with LAST too; only the data file opens the set.
    const QString suffix = QFileInfo(fname).suffix().toLower();
    if (suffix == "dic" || suffix == "dep") return readNotTaken;
    QByteArray dic, dep;
    // The first of the two files that fails decides the result: a missing one sends the data file
    // to the text import, one that is too large has already shown its error box. Either way the
    // grid has not been touched.
    int r = readSetFile(besideFile(fname, ".dic"), dic);
    if (r == readFilled) r = readSetFile(besideFile(fname, ".dep"), dep);
    if (r != readFilled) return r;
    return takeReadResult(*this, formats::readRasc(bytes, dic, dep, localeDecimalPoint()));
}

int TmainForm::ReadBgDatumFile(const QString& fname, const QByteArray& bytes) {
    const int r = takeReadResult(*this, formats::readBgDatum(bytes));
    // The dictionary is looked for only once the data are in the grid, so a refused file leaves
    // the previous dictionary in place.
    if (r == readFilled) readbgdictionary(fname);
    return r;
}

void TmainForm::readbgdictionary(const QString& fname) {
    // Reset before the file is looked for: without a readable ".dct" file the method returns
    // silently, and names from an earlier data set must not be applied to this one.
    dictionarynum = 0;
    QByteArray bytes;
    QString error;
    if (!readDataFile(besideFile(fname, ".dct"), bytes, error)) return;
    const formats::DatumDictionary d = formats::readBgDictionary(bytes);
    for (int k = 1; k <= d.codes.size(); ++k) {
        // The program's arrays count from 1 and the lists from 0, hence k and k - 1. dictionarynum
        // is set after the loop, and dictionaryName searches from 1 up to it.
        dictionarycode[std::size_t(k)] = d.codes[k - 1];
        dictionaryname[std::size_t(k)] = d.names[k - 1];
    }
    dictionarynum = int(d.codes.size());
    MessageDlg("Dictionary file found and included", mtInformation, mbOK);
}

// Returns an empty string for a code that is not listed. If a code occurs twice, the first entry
// wins.
QString TmainForm::dictionaryName(const QString& code) const {
    for (int k = 1; k <= dictionarynum; ++k)
        if (dictionarycode[std::size_t(k)] == code) return dictionaryname[std::size_t(k)];
    return QString();
}

int TmainForm::readarlequinFile(const QString&, const QByteArray& bytes) {
    return takeReadResult(*this, formats::readArlequin(bytes));
}

int TmainForm::writeNexus(const QString& filename) {
    QString error;
    if (!writeDataFile(filename, formats::writeNexusBytes(gridContent()), error))
        return writeFailed(error);
    dirtyflag = false;
    return 0;
}

int TmainForm::writeFASTA(const QString& filename) {
    QString error;
    if (!writeDataFile(filename, formats::writeFastaBytes(gridContent()), error))
        return writeFailed(error);
    dirtyflag = false;
    return 0;
}

// The TPS and NTSYS writers write the selection only, so the table keeps its unsaved changes.
int TmainForm::writeTPS(const QString& filename) {
    TmyarrayP data;
    if (!getarray(data)) return 1;
    const formats::WriteResult w = formats::writeTpsBytes(*data, localeDecimalPoint());
    // Freed as soon as the bytes are made and before the error tests, so each way out below has
    // already given the array back.
    freearray(data);
    QString error;
    if (!w.error.isEmpty()) return writeFailed(w.error);
    if (!writeDataFile(filename, w.bytes, error)) return writeFailed(error);
    return 0;
}

int TmainForm::writeNTSYS(const QString& filename) {
    TmyarrayP data;
    if (!getarray(data)) return 1;
    const formats::WriteResult w = formats::writeNtsysBytes(*data, localeDecimalPoint());
    freearray(data);
    QString error;
    if (!w.error.isEmpty()) return writeFailed(w.error);
    if (!writeDataFile(filename, w.bytes, error)) return writeFailed(error);
    return 0;
}

int TmainForm::writeRASC(const QString& filename) {
    // All three contents are made before anything is written, so a table that can't be expressed
    // in this format leaves no files behind.
    const formats::RascFiles files = formats::writeRascFiles(gridContent());
    if (!files.error.isEmpty()) return writeFailed(files.error);
    QString error;
    // The dictionary first; a failure leaves the later files unwritten.
    if (!writeDataFile(filename + ".dic", files.dic, error) ||
        !writeDataFile(filename + ".dat", files.dat, error) ||
        !writeDataFile(filename + ".dep", files.dep, error))
        return writeFailed(error);
    dirtyflag = false;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Commands

namespace {

// Open reads an own-format file of this name back as the own format: no reader ahead of the
// own one takes the name by its extension (an own-format "book.xls" would go to the Excel
// import and never open again).
bool opensAsOwnFormat(const QString& fname) {
    // Stands in for the content of an own-format file, so the content tests answer as they would
    // for a real one. Only the name differs between calls: "table.dat" gets past the extension
    // rows, while "table.nts" is caught by one and gives false.
    const QByteArray own(":\t");
    for (const DataReader& reader : dataReaders())
        if (reader.applies(fname, own)) return reader.ownFormat;
    return false;
}

}  // namespace

void TmainForm::MenuNewClick() {
    if (!askDeleteChanges(*this)) return;
    initializeGrid();
    PathName = "Untitled";
    setCaption(PathName);
    saveWritesOwnFormat = false;
    dirtyflag = true;
    undosave(false);
}

void TmainForm::MenuOpenClick() {
    FileDialogRequest request;
    request.title = "Open";
    request.filters = QStringList{"All files (*.*)", "VORN files (*.dat)", "Text files (*.txt)",
                                  "Excel files (*.xls)"};
    const FileDialogAnswer answer = openFileDialog(request);
    if (answer.accepted()) openfile(answer.path);
}

void TmainForm::MenuSaveClick() {
    if (!saveWritesOwnFormat) {
        // A document that was not opened from, or saved under, a name that reads back as the own
        // format needs a name and a format first.
        MenuSaveAsClick();
        return;
    }
    if (writeVorn(PathName) == 0) dirtyflag = false;
}

void TmainForm::MenuSaveAsClick() {
    const std::vector<DataWriter>& writers = dataWriters();
    FileDialogRequest request;
    request.title = "Save as";
    request.directory = savedir;
    request.fileName = PathName;
    for (const DataWriter& w : writers) request.filters << w.description;
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return;
    // The index is checked because it is used directly to pick a row of the table.
    if (answer.filterIndex < 0 || answer.filterIndex >= int(writers.size())) {
        refuse("Unknown file type");
        return;
    }
    const DataWriter& writer = writers[std::size_t(answer.filterIndex)];
    const QFileInfo chosen(answer.path);
    // Only the last extension is replaced: "pots.v2.txt" saved as VORN becomes "pots.v2.dat". With
    // the RASC filter the extension is empty, so target is the bare "pots.v2" and the writer adds
    // its own three.
    const QString target = chosen.dir().filePath(chosen.completeBaseName() + writer.extension);
    // The dialog asked about the name as typed; a name the extension changed is asked about
    // here.
    QStringList written{target};
    if (!writer.writtenExtensions.isEmpty()) {
        written.clear();
        for (const QString& ext : writer.writtenExtensions) written << target + ext;
    }
    // Each file is asked about before the first is written, so answering no to one of three leaves
    // all of them as they were.
    for (const QString& file : written)
        if (!confirmReplace(answer.path, file)) return;
    // From here on the save has succeeded; the name, caption, flags and folder change only now, so
    // after a failure the document keeps its old identity.
    if ((this->*writer.write)(target) != 0) return;
    PathName = target;
    setCaption(QFileInfo(target).fileName());
    if (!writer.selectionOnly) dirtyflag = false;
    saveWritesOwnFormat = opensAsOwnFormat(target);
    savedir = QFileInfo(target).absolutePath();
}

// ---------------------------------------------------------------------------------------------
// Dropping a file on the grid

namespace {

// Only the first entry counts. When several files are dropped the others are ignored, and if the
// first is not a local file the result is empty even if a later one is.
QString firstLocalFile(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) return QString();
    return urls.first().toLocalFile();
}

class FileDropFilter : public QObject {
public:
    // The form is the filter's parent, so Qt deletes the filter with the form and form_ never
    // outlives it.
    explicit FileDropFilter(TmainForm* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Valid for both cases, as QDragEnterEvent derives from QDragMoveEvent.
                auto* d = static_cast<QDragMoveEvent*>(e);
                if (form_->MainGridDragOver(d->mimeData())) {
                    d->setDropAction(Qt::MoveAction);
                    d->accept();
                } else {
                    d->ignore();
                }
                // True stops the event here, so the grid's own drag handling never sees it,
                // whether the file was accepted or not.
                return true;
            }
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(e);
                if (!form_->MainGridDragOver(d->mimeData())) return true;
                d->setDropAction(Qt::MoveAction);
                d->accept();
                // Opened once the drop is over: the file may ask questions.
                const QList<QUrl> urls = d->mimeData()->urls();
                QMetaObject::invokeMethod(
                    form_, [form = form_, urls] { form->MainGridDragDrop(urls); },
                    Qt::QueuedConnection);
                return true;
            }
            default:
                return false;
        }
    }

private:
    TmainForm* form_;
};

}  // namespace

// Serves both as the test while dragging and as the last check on the drop, so the cursor never
// promises a drop that is then turned down for its content type.
bool TmainForm::MainGridDragOver(const QMimeData* data) const {
    return data && data->hasUrls() && !firstLocalFile(data->urls()).isEmpty();
}

void TmainForm::MainGridDragDrop(const QList<QUrl>& urls) {
    // Goes through openfile, so a dropped file gets the same checks, unsaved-changes question and
    // reader dispatch as one chosen in the Open dialog.
    const QString fname = firstLocalFile(urls);
    if (!fname.isEmpty()) openfile(fname);
}

void TmainForm::installFileDrop() {
    MainGrid->setAcceptDrops(true);
    MainGrid->viewport()->setAcceptDrops(true);
    // The filter sits on the viewport because, in a Qt scroll area, that is the widget that
    // receives the mouse and drag events over the cells.
    MainGrid->viewport()->installEventFilter(new FileDropFilter(this));
}
