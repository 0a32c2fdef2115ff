// The File commands through the menu, as a user runs them: New, Open, Save, Save as and a file
// dropped on the grid, with the own format, its older form, text import, Excel workbooks and
// rich text; the unsaved-changes questions; bad files; picture symbols.
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "main/fileUnit.h"
#include "main/formats/vornformat.h"
#include "main/importfileUnit.h"
#include "main/importsettingsUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

// Answers the save dialog with a path and a filter chosen by its position, whatever the
// path's extension says (the recording handler picks the filter by the extension).
class FilterAnswer : public RecordingDialogHandler {
public:
    FileDialogAnswer saveFile(const FileDialogRequest& request) override {
        lastRequest = request;
        FileDialogAnswer a = RecordingDialogHandler::saveFile(request);
        if (filter >= -1000) a.filterIndex = filter;
        return a;
    }
    int filter = -10000;
    FileDialogRequest lastRequest;
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the next modal import-settings window, which the dialog layer hands to the recorder:
// chooses the radio buttons named and clicks OK, or Cancel when ok is false.
void answerImportSettings(bool ok, const char* rowRadio = nullptr,
                          const char* columnRadio = nullptr) {
    testkit::dialogs().nextDialog = [=](QDialog& dialog) {
        auto* form = qobject_cast<TimportsettingsForm*>(&dialog);
        if (!form) {
            ADD_FAILURE() << "no import settings window";
            return false;
        }
        if (rowRadio) form->findChild<QRadioButton*>(rowRadio)->setChecked(true);
        if (columnRadio) form->findChild<QRadioButton*>(columnRadio)->setChecked(true);
        (ok ? form->okButton : form->cancelButton)->click();
        return form->result() == QDialog::Accepted;
    };
}

}  // namespace

class FilesTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    void command(const QString& menuPath) { form().menuAction(menuPath)->trigger(); }
    void open(const QString& file) {
        dialogs().answer(file);
        command("File>Open ...");
    }
    void saveAs(const QString& file) {
        dialogs().answer(file);
        command("File>Save as ...");
    }
    // The grid's attribute and data texts, rows 1.. and columns 1.. (column 0 and the header
    // row hold numbers and letters only).
    QStringList gridTexts() {
        QStringList rows;
        for (int r = 1; r < grid().RowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < grid().ColumnCount(); ++c) cells << grid().Cells(c, r);
            rows << cells.join('|');
        }
        return rows;
    }
    // The import window that is open (a closed one is on its way out).
    TimportfileForm* importWindow() {
        for (TimportfileForm* w : form().findChildren<TimportfileForm*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    // A small table with every kind of attribute: types, names, colours, symbols.
    void fillSample() {
        fill("\tSite\tDepth\tNote\nr1\tA\t1.5\tx\nr2\tB\t2\ty\nr3\tA\t\tz\n");
        grid().setCells(6, 3, ".5");
        grid().setCells(6, 4, "tab\there");
        grid().setCells(6, 5, "\"q\"");
        grid().setCells(4, 1, "Group");
        form().setTypeMarker(4, "Group");
        grid().setCells(5, 1, "Ordinal");
        form().setTypeMarker(5, "Ordinal");
        grid().setCells(1, 3, "Red");
        grid().setCells(2, 3, "Fill triang");
        grid().setCells(1, 5, "SkyBlue");
        grid().setCells(2, 5, "Image 2");
    }
    QTemporaryDir dir_;
};

// ---- Own format ----

TEST_F(FilesTest, OwnFormatRoundTripThroughSaveAsAndOpen) {
    fillSample();
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path("fish.png")));
    form().symbitmapnames[2] = path("fish.png");
    form().symbitmaps[2] = picture;
    const QStringList before = gridTexts();

    saveAs(path("table.dat"));
    EXPECT_EQ(form().caption(), "table.dat");
    EXPECT_FALSE(form().dirtyflag);
    EXPECT_TRUE(QFile::exists(path("table.dat")));

    command("File>New");
    form().symbitmapnames[2].clear();
    form().symbitmaps[2] = QImage();
    EXPECT_EQ(grid().Cells(4, 3), "");
    form().dirtyflag = false;

    open(path("table.dat"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(form().caption(), "table.dat");
    EXPECT_EQ(form().PathName, path("table.dat"));
    EXPECT_FALSE(form().dirtyflag);
    EXPECT_TRUE(form().doundo);
    // The file's five grid lines make a grid of 40 rows; the own format marks cell (1, 1).
    QStringList after = gridTexts();
    ASSERT_EQ(after.size(), 39);
    EXPECT_TRUE(after[0].startsWith(":|"));
    after[0].remove(0, 1);
    EXPECT_EQ(after, before.mid(0, 39));
    EXPECT_EQ(grid().Cells(6, 3), ".5");
    EXPECT_EQ(grid().Cells(6, 4), "tab\there");
    EXPECT_EQ(grid().Cells(6, 5), "\"q\"");
    EXPECT_EQ(grid().Colors(1, 3), 0xFFFF0000u);
    EXPECT_EQ(grid().columnMarker(4), "g_blue");
    EXPECT_EQ(grid().columnMarker(5), "o_blue");
    EXPECT_EQ(form().symbitmapnames[2], path("fish.png"));
    EXPECT_EQ(form().symbitmaps[2].size(), QSize(6, 4));
    // Saving again writes the same file.
    const QByteArray first = readAll(path("table.dat"));
    command("File>Save");
    EXPECT_EQ(readAll(path("table.dat")), first);
}

TEST_F(FilesTest, OwnFormatKeepsTabsAndLineBreaksInCells) {
    fill("\tA\nr1\tx\n");
    testkit::typeCell(form(), 4, 3, "two\r\nlines\tand a tab");
    testkit::typeCell(form(), 3, 3, "\"quoted name\"");
    saveAs(path("t.dat"));
    command("File>New");
    form().dirtyflag = false;
    open(path("t.dat"));
    EXPECT_EQ(grid().Cells(4, 3), "two\r\nlines\tand a tab");
    EXPECT_EQ(grid().Cells(3, 3), "\"quoted name\"");
}

TEST_F(FilesTest, OlderFormatAndFixgrid) {
    const QString file = write("old.dat",
                               ".\t_2_Habitat\tMass\r\n"
                               "_4_a\tsea\t3.5\r\n"
                               "b\tlake\t.\r\n");
    open(file);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(grid().RowCount(), 5);
    EXPECT_EQ(grid().Cells(4, 1), "Nominal");
    EXPECT_EQ(grid().columnMarker(4), "n_blue");
    EXPECT_EQ(grid().Cells(5, 1), "-");
    EXPECT_EQ(grid().Cells(3, 3), "a");
    EXPECT_EQ(grid().Cells(2, 3), "Triangle");
    EXPECT_EQ(grid().Cells(1, 3), "Aqua");
    EXPECT_EQ(grid().Colors(1, 3), 0xFF00FFFFu);
    // fixgrid gives a row without a prefix colour "Black" and symbol "Dot".
    EXPECT_EQ(grid().Cells(1, 4), "Black");
    EXPECT_EQ(grid().Cells(2, 4), "Dot");
    EXPECT_EQ(grid().Cells(5, 4), "");
    EXPECT_EQ(form().caption(), "old.dat");
    // Not the current own format: Save asks for a name instead of overwriting it.
    command("File>Save");
    EXPECT_EQ(readAll(file).left(1), ".");
}

TEST_F(FilesTest, FixgridMendsAttributes) {
    const QString file = write("f.dat",
                               ":\t\t\tNominal\tnominal\tbogus\t\r\n"
                               "\t\t\ta\tb\tc\t\r\n"
                               "Lime\tStar\tr1\t1\t2\t3\t\r\n"
                               "NoColour\tstar\t\t4\t5\t6\t\r\n"
                               "#FF102030\t\tr3\t7\t8\t9\t\r\n");
    open(file);
    EXPECT_EQ(grid().Cells(4, 1), "Nominal");
    EXPECT_EQ(grid().Cells(5, 1), "-");
    EXPECT_EQ(grid().Cells(6, 1), "-");
    EXPECT_EQ(grid().Cells(1, 3), "Lime");
    EXPECT_EQ(grid().Cells(2, 3), "Star");
    EXPECT_EQ(grid().Cells(1, 4), "Black");
    EXPECT_EQ(grid().Colors(1, 4), 0xFF000000u);
    EXPECT_EQ(grid().Cells(2, 4), "Dot");
    EXPECT_EQ(grid().Cells(3, 4), "2");
    EXPECT_EQ(grid().Colors(1, 5), 0xFF102030u);
    EXPECT_EQ(grid().RowCount(), 40);
    EXPECT_EQ(grid().Cells(3, 39), "37");
}

// ---- The unsaved-changes question ----

TEST_F(FilesTest, NewOpenAndDropAskBeforeReplacingAChangedTable) {
    const QString other = write("other.dat", ":\t\t\t-\t\r\n\t\t\tX\t\r\n\t\tr\t42\t\r\n");
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"New", [this] { command("File>New"); }},
        {"Open",
         [this, &other] {
             dialogs().answers.push_front({other, false});  // the file dialog's answer
             command("File>Open ...");
         }},
        {"drop", [this, &other] { form().MainGridDragDrop({QUrl::fromLocalFile(other)}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        command("File>New");
        form().dirtyflag = false;
        testkit::typeCell(form(), 4, 3, "7");
        ASSERT_TRUE(form().dirtyflag);
        dialogs().clear();
        dialogs().answerCancel();
        c.run();
        EXPECT_EQ(dialogs().texts(mtWarning),
                  QStringList({"There are unsaved changes. Do you really want to delete all?"}));
        EXPECT_EQ(grid().Cells(4, 3), "7");
        EXPECT_TRUE(form().dirtyflag);
        // OK replaces the table.
        dialogs().clear();
        dialogs().answer("OK");
        c.run();
        EXPECT_EQ(grid().Cells(4, 3), QString(c.what) == "New" ? "" : "42");
    }
}

TEST_F(FilesTest, DroppingFilesOpensTheFirst) {
    const QString a = write("a.dat", ":\t\t\t-\t\r\n\t\t\tX\t\r\n\t\tr\t1\t\r\n");
    const QString b = write("b.dat", ":\t\t\t-\t\r\n\t\t\tX\t\r\n\t\tr\t2\t\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(b)});
    QWidget* viewport = grid().viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();
    EXPECT_EQ(grid().Cells(4, 3), "1");
    EXPECT_EQ(form().caption(), "a.dat");
    // Dragged data without files is refused; a web address is no file.
    QMimeData text;
    text.setText("1\t2");
    QDragEnterEvent noFiles(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &noFiles);
    EXPECT_FALSE(noFiles.isAccepted());
    QMimeData web;
    web.setUrls({QUrl("https://example.org/data.dat")});
    EXPECT_FALSE(form().MainGridDragOver(&web));
}

// ---- Save and Save as ----

TEST_F(FilesTest, SaveAsReplacesTheExtensionAndAsksAboutAnotherExistingFile) {
    auto owned = std::make_unique<FilterAnswer>();
    FilterAnswer* handler = owned.get();
    struct Restore {
        std::unique_ptr<DialogHandler> previous;
        ~Restore() { setDialogHandler(std::move(previous)); }
    } restore{setDialogHandler(std::move(owned))};
    fill("\tA\nr1\t5\n");
    // The Text filter on a name typed with ".dat": the file is "x.txt".
    handler->filter = 1;
    handler->answer(path("x.dat"));
    command("File>Save as ...");
    EXPECT_TRUE(QFile::exists(path("x.txt")));
    EXPECT_FALSE(QFile::exists(path("x.dat")));
    EXPECT_EQ(form().caption(), "x.txt");
    EXPECT_EQ(form().PathName, path("x.txt"));
    EXPECT_FALSE(form().dirtyflag);
    EXPECT_EQ(handler->lastRequest.filters,
              QStringList({"VORN (*.dat)", "Text (*.txt)", "Excel (*.xls)", "Nexus (*.nex)",
                           "TPS (*.tps)", "NTSYS (*.nts)", "FASTA (*.fas)", "Rich text (*.rtf)",
                           "RASC (*.dic)"}));

    // Save after Save as Text writes the own format into the text file, without a dialog, and
    // Open reads it back by its content.
    testkit::typeCell(form(), 4, 3, "6");
    handler->lastRequest = FileDialogRequest();
    command("File>Save");
    EXPECT_TRUE(handler->lastRequest.title.isEmpty());
    EXPECT_TRUE(readAll(path("x.txt")).startsWith(":\t"));
    EXPECT_EQ(form().caption(), "x.txt");
    EXPECT_FALSE(form().dirtyflag);
    testkit::typeCell(form(), 4, 3, "9");
    form().dirtyflag = false;
    handler->answer(path("x.txt"));
    command("File>Open ...");
    EXPECT_EQ(grid().Cells(4, 3), "6");
    EXPECT_EQ(form().caption(), "x.txt");
    testkit::typeCell(form(), 4, 3, "8");

    // The own format on "x.txt" would become "x.dat": an existing x.dat is asked about.
    write("x.dat", "precious");
    handler->filter = 0;
    handler->answer(path("x.txt"));
    handler->answer("Cancel");
    command("File>Save as ...");
    EXPECT_EQ(handler->texts(mtWarning),
              QStringList({"The file x.dat already exists. Do you want to replace it?"}));
    EXPECT_EQ(readAll(path("x.dat")), "precious");
    EXPECT_EQ(form().caption(), "x.txt");
    EXPECT_TRUE(form().dirtyflag);
    handler->answer(path("x.txt"));
    handler->answer("OK");
    command("File>Save as ...");
    EXPECT_TRUE(readAll(path("x.dat")).startsWith(":"));
    EXPECT_EQ(form().caption(), "x.dat");
    EXPECT_TRUE(form().saveWritesOwnFormat);

    // A filter outside the list is a failure: nothing written, the flag kept.
    testkit::typeCell(form(), 4, 3, "7");
    handler->clear();
    handler->filter = 9;
    handler->answer(path("y.dat"));
    command("File>Save as ...");
    EXPECT_EQ(handler->errors(), QStringList({"Unknown file type"}));
    EXPECT_FALSE(QFile::exists(path("y.dat")));
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_EQ(form().caption(), "x.dat");
}

// After Save as, Save writes the own format into the file saved, whatever its extension,
// where Open reads that file back by its content; an Excel name would send the own format to
// the Excel import on Open, so there Save asks for a name again.
TEST_F(FilesTest, SaveAfterSaveAsWritesTheOwnFormatWhereOpenReadsItBack) {
    const struct {
        const char* name;
        bool inPlace;
    } cases[] = {{"t.txt", true}, {"t.rtf", true}, {"t.nex", true}, {"t.xls", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill("\tA\nr1\t5\n");
        saveAs(path(c.name));
        ASSERT_EQ(form().caption(), c.name);
        testkit::typeCell(form(), 4, 3, "6");
        const QByteArray before = readAll(path(c.name));
        command("File>Save");
        EXPECT_EQ(form().caption(), c.name);
        EXPECT_EQ(form().saveWritesOwnFormat, c.inPlace);
        if (!c.inPlace) {
            // The Save as dialog was cancelled: nothing written.
            EXPECT_EQ(readAll(path(c.name)), before);
            EXPECT_TRUE(form().dirtyflag);
            continue;
        }
        EXPECT_TRUE(readAll(path(c.name)).startsWith(":\t"));
        EXPECT_FALSE(form().dirtyflag);
        command("File>New");
        form().dirtyflag = false;
        open(path(c.name));
        EXPECT_TRUE(dialogs().errors().isEmpty());
        EXPECT_EQ(grid().Cells(4, 3), "6");
        EXPECT_EQ(grid().Cells(3, 3), "r1");
    }
}

TEST_F(FilesTest, WriteFailureKeepsTheDocument) {
    fill("\tA\nr1\t5\n");
    saveAs(path("no/such/folder/t.dat"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].type, mtCustom);
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("Cannot create file"));
    EXPECT_EQ(form().caption(), "Untitled");
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_FALSE(form().saveWritesOwnFormat);
}

TEST_F(FilesTest, NewMarksTheTableChangedAndUntitled) {
    fill("\tA\nr1\t5\n");
    saveAs(path("n.dat"));
    command("File>New");
    EXPECT_EQ(form().caption(), "Untitled");
    EXPECT_EQ(form().PathName, "Untitled");
    EXPECT_TRUE(form().dirtyflag);
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_EQ(grid().Cells(4, 3), "");
}

// A table replaced by New or by an opened file shows its first cells, however far the grid was
// scrolled: a narrow table opened while scrolled right would otherwise look empty.
TEST_F(FilesTest, NewAndOpenShowTheTopLeftCells) {
    const QString narrow = write("narrow.dat", ":\t\t\t-\t\r\n\t\t\tX\t\r\n\t\tr\t42\t\r\n");
    form().resize(800, 600);
    form().show();
    const struct {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"New", [this] { command("File>New"); }},
        {"Open", [this, &narrow] { open(narrow); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        command("File>New");
        form().dirtyflag = false;
        grid().setTopRow(60);
        grid().setLeftCol(25);
        QApplication::processEvents();
        ASSERT_GT(grid().horizontalScrollBar()->value(), 0);
        ASSERT_GT(grid().verticalScrollBar()->value(), 0);
        c.run();
        QApplication::processEvents();
        EXPECT_EQ(grid().horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid().verticalScrollBar()->value(), 0);
    }
    EXPECT_EQ(grid().Cells(4, 3), "42");
}

// ---- Text import ----

TEST_F(FilesTest, TextImportWithEachSeparator) {
    struct Case {
        const char* radio;
        const char* text;
    };
    const Case cases[] = {
        {"tabRadio", "\tx\ty\r\nr1\t1\t2\r\nr2\t3\t4\r\n"},
        {"commaRadio", ",x,y\nr1,1,2\nr2,3,4,\n"},
        {"whitespaceRadio", "  x   y\nr1 1\t 2\n  r2  3 4  \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        form().dirtyflag = false;
        const QString file = write(QString(c.radio) + ".csv", c.text);
        open(file);
        TimportfileForm* w = importWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Import text file");
        // The grid waits empty and untitled.
        EXPECT_EQ(form().caption(), "Untitled");
        EXPECT_EQ(grid().Cells(4, 3), "");
        w->findChild<QRadioButton*>(c.radio)->setChecked(true);
        if (QString(c.radio) == "whitespaceRadio")
            w->findChild<QRadioButton*>("norowRadio")->setChecked(true);
        w->okButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(importWindow(), nullptr);
        const int c0 = QString(c.radio) == "whitespaceRadio" ? 4 : 3;
        if (c0 == 3) {
            EXPECT_EQ(grid().Cells(3, 3), "r1");
            EXPECT_EQ(grid().Cells(4, 2), "x");
            EXPECT_EQ(grid().Cells(5, 4), "4");
            EXPECT_EQ(grid().RowCount(), 5);
        } else {
            EXPECT_EQ(grid().Cells(4, 2), "x");
            EXPECT_EQ(grid().Cells(4, 3), "r1");
            EXPECT_EQ(grid().Cells(6, 3), "2");
            EXPECT_EQ(grid().Cells(5, 4), "3");
        }
        EXPECT_EQ(form().caption(), QString(c.radio) + ".csv");
        EXPECT_EQ(form().PathName, file);
        EXPECT_FALSE(form().dirtyflag);
        EXPECT_FALSE(form().saveWritesOwnFormat);
        EXPECT_TRUE(form().doundo);
    }
}

TEST_F(FilesTest, TextImportCancelLeavesAnEmptyUntitledTable) {
    fill("\tA\nr1\t5\n");
    saveAs(path("kept.dat"));
    const QByteArray saved = readAll(path("kept.dat"));
    open(write("t.txt", "1 2 3\n"));
    ASSERT_NE(importWindow(), nullptr);
    importWindow()->cancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(importWindow(), nullptr);
    EXPECT_EQ(grid().Cells(4, 3), "");
    EXPECT_EQ(grid().RowCount(), 102);
    EXPECT_EQ(form().caption(), "Untitled");
    EXPECT_EQ(form().PathName, "Untitled");
    // Save now asks for a name: the earlier file is not overwritten with the empty table.
    command("File>Save");
    EXPECT_EQ(readAll(path("kept.dat")), saved);
    // Undo does not bring the earlier file's table back under this name.
    form().undo();
    EXPECT_EQ(grid().Cells(4, 3), "");
    EXPECT_EQ(dialogs().texts(mtWarning), QStringList({"Cannot undo"}));
}

// The import window and the import settings open at their designed client sizes, and every
// radio button and button there shows its whole text.
TEST_F(FilesTest, ImportWindowsOpenAtTheirSizesWithTheirTextsWhole) {
    open(write("size.txt", "1 2\n"));
    TimportsettingsForm* settings = createImportsettingsForm(&form());
    settings->show();
    const std::pair<QWidget*, QSize> windows[] = {{importWindow(), QSize(449, 295)},
                                                  {settings, QSize(449, 190)}};
    for (const auto& [w, size] : windows) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->windowTitle().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(w->size(), size);
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        }
    }
    settings->hide();
}

// Return presses Import (the default button) and Escape Cancel, as the window system delivers
// the keys: to the window, which hands them to the control with the focus.
TEST_F(FilesTest, TextImportWindowAnswersReturnAndEscape) {
    const QString file = write("keys.txt", "\tx\ty\nr1\t1\t2\n");
    struct Case {
        const char* focus;  // the control with the focus
        Qt::Key key;
        bool imported;
    };
    const Case cases[] = {
        {"commaRadio", Qt::Key_Escape, false},   {"tabRadio", Qt::Key_Return, true},
        {"okButton", Qt::Key_Escape, false},     {"norowRadio", Qt::Key_Enter, true},
        {"cancelButton", Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.key));
        fill("\tA\nkept\t5\n");
        form().dirtyflag = false;
        open(file);
        TimportfileForm* w = importWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->findChild<QWidget*>(c.focus)->setFocus();
        QTest::keyClick(w->windowHandle(), c.key,
                        c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(importWindow(), nullptr);
        if (c.imported) {
            EXPECT_EQ(grid().Cells(3, 3), "r1");
            EXPECT_EQ(form().caption(), "keys.txt");
        } else {
            EXPECT_EQ(grid().Cells(4, 3), "");
            EXPECT_EQ(form().caption(), "Untitled");
        }
    }
}

// ---- Excel ----

TEST_F(FilesTest, ExcelBothWays) {
    fillSample();
    const QStringList before = gridTexts();
    // The export starts at cell (1, 1) until an import sets its start: attributes included.
    saveAs(path("book.xls"));
    EXPECT_EQ(form().caption(), "book.xls");
    EXPECT_FALSE(form().saveWritesOwnFormat);
    command("File>New");
    form().dirtyflag = false;
    answerImportSettings(true, "rowcolorRadio", "columntypeRadio");
    open(path("book.xls"));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(form().caption(), "book.xls");
    EXPECT_FALSE(form().dirtyflag);
    EXPECT_EQ(gridTexts(), before);
    EXPECT_EQ(grid().columnMarker(4), "g_blue");
    EXPECT_EQ(form().excelStartCol, 1);
    EXPECT_EQ(form().excelStartRow, 1);

    // Names and data only: the workbook's first cell goes to the row-name column's name cell.
    fill("\tA\tB\nr1\t1\t2\n");
    form().excelStartCol = 3;
    form().excelStartRow = 2;
    saveAs(path("names.xls"));
    command("File>New");
    form().dirtyflag = false;
    answerImportSettings(true, "rownameRadio", "columnnameRadio");
    open(path("names.xls"));
    EXPECT_EQ(grid().Cells(4, 2), "A");
    EXPECT_EQ(grid().Cells(3, 3), "r1");
    EXPECT_EQ(grid().Cells(5, 3), "2");
    EXPECT_EQ(grid().Cells(1, 3), "Black");
}

TEST_F(FilesTest, ExcelSettingsCancelAndBadWorkbooks) {
    fill("\tA\nr1\t5\n");
    saveAs(path("good.xls"));
    testkit::typeCell(form(), 4, 3, "6");
    form().dirtyflag = false;
    // Cancel of the settings hands the file to the text import, which says that a workbook is
    // no text and leaves the grid as it was.
    answerImportSettings(false);
    open(path("good.xls"));
    EXPECT_EQ(dialogs().errors(), QStringList({"The file is not a text file"}));
    EXPECT_EQ(importWindow(), nullptr);
    EXPECT_EQ(grid().Cells(4, 3), "6");
    EXPECT_EQ(form().caption(), "good.xls");
    dialogs().messages.clear();
    // A damaged workbook: an error box, the grid as it was, undo recording on.
    write("bad.xls", readAll(path("good.xls")).left(1000));
    answerImportSettings(true);
    open(path("bad.xls"));
    EXPECT_EQ(dialogs().errors().size(), 1);
    EXPECT_EQ(grid().Cells(4, 3), "6");
    EXPECT_EQ(form().caption(), "good.xls");
    EXPECT_TRUE(form().doundo);
    // "XLS" in capitals is no Excel file to the dispatch: its text goes to the import window.
    open(write("upper.XLS", "1,2\n"));
    EXPECT_NE(importWindow(), nullptr);
    importWindow()->cancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A text file named .xls: Cancel of the settings opens the import window on its lines.
    dialogs().messages.clear();
    answerImportSettings(false);
    open(write("text.xls", "3,4\n"));
    ASSERT_NE(importWindow(), nullptr);
    EXPECT_EQ(importWindow()->slist, QStringList({"3,4"}));
    EXPECT_TRUE(dialogs().messages.empty());
}

// ---- Rich text ----

TEST_F(FilesTest, RtfExportHoldsNamesAndData) {
    fill("\tHeight\tMass\nAlpha\t1.5\t3\nBeta\t2\t\n");
    saveAs(path("t.rtf"));
    const QString rtf = QString::fromLatin1(readAll(path("t.rtf")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(rtf.count("\\row"), 3);
    for (const char* text : {"Height", "Mass", "Alpha", "1.5", "Beta"})
        EXPECT_TRUE(rtf.contains(QString("\\intbl ") + text + "\\cell")) << text;
    EXPECT_EQ(form().caption(), "t.rtf");
}

// ---- Bad files ----

TEST_F(FilesTest, BadFilesGiveAnErrorBoxAndLeaveTheGrid) {
    fill("\tA\nr1\t5\n");
    saveAs(path("keep.dat"));
    QFile::link(path("keep.dat"), path("link.dat"));
    struct Case {
        const char* what;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"missing", path("missing.dat"), "Could not open file"},
        {"folder", dir_.path(), "Could not open file"},
        {"device", "/dev/zero", "Could not open file"},
        {"empty", write("empty.dat", ""), "The file is empty"},
        {"blank", write("blank.txt", " \r\n\r\n"), "The file is empty"},
        {"binary", write("bin.txt", QByteArray("GIF89a\0\0\1\0", 10)),
         "The file is not a text file"},
        {"binary own", write("bin.dat", QByteArray(":\t\0\1", 4)), "The file is not a text file"},
        {"bad picture line", write("pic.dat", ":\t\r\n<image x>a.png\r\n"),
         "Invalid picture symbol line: \"<image x>a.png\""},
        {"bad prefix", write("pre.dat", ". _x_A\r\n"),
         "Invalid prefix of the column name \"_x_A\" in line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs().clear();
        open(c.file);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_EQ(grid().Cells(4, 3), "5");
        EXPECT_EQ(form().caption(), "keep.dat");
        EXPECT_TRUE(form().doundo);
        EXPECT_EQ(importWindow(), nullptr);
    }
    // A file beyond the size a data file may have is refused before it is read.
    QFile huge(path("huge.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(formats::maxDataFileBytes + 1));
    huge.close();
    dialogs().clear();
    open(path("huge.txt"));
    EXPECT_EQ(dialogs().errors(),
              QStringList({"The file is too large to open: more than 1024 MB"}));
    // A symbolic link to a data file is a regular file.
    dialogs().clear();
    open(path("link.dat"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(form().caption(), "link.dat");
}

// What the grid holds, Save as writes and Open reads back: a table of exactly the most data
// rows the grid takes opens again; a paste that would go one row or one cell further is refused
// (a table of 2000001 rows used to be saved into a file that Open refused).
TEST_F(FilesTest, ATableAtTheGridsLimitsOpensAgainOnceSaved) {
    const int lastRow = 2'000'000 + 2;  // data row 2000000
    QString refusal;
    EXPECT_FALSE(grid().pasteText("y", 4, lastRow + 1, &refusal));
    EXPECT_EQ(refusal, "The table would be too large: 2000001 rows, at most 2000000.");
    ASSERT_TRUE(grid().pasteText("x", 4, lastRow, &refusal));
    EXPECT_FALSE(grid().pasteText("z", 14, 3, &refusal));
    EXPECT_EQ(refusal,
              "The table would be too large: 2000000 rows by 11 columns are 22000000 cells, at "
              "most 20000000.");
    ASSERT_TRUE(grid().pasteText("w", 13, 3, &refusal));
    saveAs(path("tall.dat"));
    form().initializeGrid();
    dialogs().clear();
    open(path("tall.dat"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(grid().Cells(4, lastRow), "x");
    EXPECT_EQ(grid().Cells(13, 3), "w");
    int maxrow = 0, maxcol = 0;
    form().boundgrid(maxrow, maxcol);
    EXPECT_EQ(maxrow, lastRow);
    EXPECT_EQ(maxcol, 13);
    // One data row more in the file is one more than the grid takes.
    QByteArray bytes = readAll(path("tall.dat"));
    bytes.insert(bytes.indexOf("\r\n") + 2, "\t\t\t\t\r\n");
    dialogs().clear();
    open(write("taller.dat", bytes));
    EXPECT_EQ(dialogs().errors(),
              QStringList({"The file is too large to open: more than 2000000 rows"}));
}

TEST_F(FilesTest, UndoRecordsAgainAfterARefusedFile) {
    open(write("pic.dat", ":\t\r\n<image 0>a.png\r\n"));
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(form().doundo);
    testkit::typeCell(form(), 4, 3, "1");
    command("Edit>Undo");
    EXPECT_EQ(grid().Cells(4, 3), "");
}

// ---- Picture symbols ----

TEST_F(FilesTest, PictureSymbolFilesAreCheckedBeforeTheyAreUsed) {
    QImage good(3, 3, QImage::Format_RGB32);
    good.fill(Qt::blue);
    ASSERT_TRUE(good.save(path("good.png")));
    write("notimage.png", "not a picture");
    write("drawing.png",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
          "<rect width=\"4\" height=\"4\"/></svg>");
    QFile huge(path("huge.png"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.resize(9 * 1024 * 1024);
    huge.close();
    const QString file = write("pics.dat", (":\t\t\t-\t\r\n\t\t\tA\t\r\n\t\tr\t1\t\r\n"
                                            "<image 1>good.png\r\n"  // relative: the file's folder
                                            "<image 2>/dev/zero\r\n"
                                            "<image 3>" +
                                            dir_.path() +
                                            "\r\n"
                                            "<image 4>notimage.png\r\n"
                                            "<image 5>huge.png\r\n"
                                            "<image 6>drawing.png\r\n")
                                               .toUtf8());
    form().symbitmapnames[2] = "/earlier/picture.png";
    open(file);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_EQ(dialogs().texts(mtWarning).size(), 1);
    EXPECT_EQ(dialogs().texts(mtWarning)[0], "Could not load the picture symbol file /dev/zero, " +
                                                 dir_.path() +
                                                 ", notimage.png, huge.png, drawing.png");
    EXPECT_EQ(grid().Cells(4, 3), "1");
    EXPECT_EQ(form().symbitmapnames[1], path("good.png"));
    EXPECT_EQ(form().symbitmaps[1].size(), QSize(3, 3));
    // A symbol whose file is refused stays as it was.
    EXPECT_EQ(form().symbitmapnames[2], "/earlier/picture.png");
    for (int k = 3; k <= 6; ++k) EXPECT_TRUE(form().symbitmapnames[std::size_t(k)].isEmpty());
}
