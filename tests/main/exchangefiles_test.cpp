// The exchange formats through the File menu, as a user opens and saves them: the open
// dispatch by extension and content, each reader's grid and messages, Save as with each writer
// and the file read back, the unsaved-changes flag of the selection writers, the question
// before a RASC set writes over an existing file, and bad files.
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "main/fileUnit.h"
#include "main/importfileUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

// The tests pass this same string to the open dialog and compare PathName with it, so both sides
// share one spelling of the path.
QString exchangeFixturePath(const QString& name) {
    return QString(VORN_TEST_DATA) + "/exchange/" + name;
}

// A file that can't be opened gives the same empty array as an empty file. A missing fixture
// therefore shows up later, as a failed comparison or a wrong error message, not here.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fixture with one text replaced.
QByteArray changedFixture(const QString& name, const char* from, const char* to) {
    // QByteArray::replace changes each occurrence, so the text given must single out one place.
    // "SampleSize=2" does in haplotypes.arp, since its first sample has size 3. The check is
    // EXPECT, not ASSERT, because ASSERT can't be used in a function that returns a value; the
    // bytes come back even when it fails.
    QByteArray bytes = fileBytes(exchangeFixturePath(name));
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

}  // namespace

// Runs File menu commands on the main window with the file dialogs answered in advance. Test files
// go to a temporary folder made anew for each test, because googletest builds a new fixture object
// per test. The helpers rely on a command having finished when trigger() returns: the tests look
// at grid, caption and files right after it.
class ExchangeFilesTest : public MainFormTest {
protected:
    // A fatal failure here makes googletest skip the test body, so no test goes on to write into a
    // folder that was not created.
    void SetUp() override {
        MainFormTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Replaces a file of the same name. The QFile is closed as it goes out of scope on return, so
    // the bytes are on file before a caller opens the path.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    // A fixture copied under another name into the test's folder.
    QString copy(const QString& fixture, const QString& name) const {
        return write(name, fileBytes(exchangeFixturePath(fixture)));
    }
    void command(const QString& menuPath) { form().menuAction(menuPath)->trigger(); }
    // The answer is queued before the command because the dialog asks for it while trigger() runs.
    // Answers are used in the order given, so a command that asks a second question needs its
    // second answer queued after the file name.
    void open(const QString& file) {
        dialogs().answer(file);
        command("File>Open ...");
    }
    void saveAs(const QString& file) {
        dialogs().answer(file);
        command("File>Save as ...");
    }
    // The cells of a data row from column 4, up to its last non-empty one.
    QStringList rowCells(int row) {
        // Empty cells between filled ones stay in the list, so a value in the wrong column is
        // noticed, as is a stray value to the right of the data. Empty cells at the end can't be
        // told from missing columns: "A", "", "C", "" gives three entries.
        QStringList cells;
        for (int c = 4; c < grid().ColumnCount(); ++c) cells << grid().Cells(c, row);
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        return cells;
    }
    // Hidden import windows are passed over, since a closed one may still be a child of the form.
    // Null means that none is showing.
    TimportfileForm* importWindow() {
        for (TimportfileForm* w : form().findChildren<TimportfileForm*>())
            if (w->isVisible()) return w;
        return nullptr;
    }
    void closeImportWindow() {
        if (TimportfileForm* w = importWindow()) w->cancelButton->click();
        // Qt carries out a deleteLater() when control returns to an event loop, and a test body
        // runs outside one. Sending the waiting deletions here removes a closed window before the
        // next case searches the form's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A table that the tests can tell apart from anything a reader makes.
    void fillKept() {
        // The name lands in row 2 and the data in row 3: "kept" at (3, 3) and "5" at (4, 3), the
        // cells that the refusal tests look at. Clearing dirtyflag means that a later check of the
        // flag shows what the command did, not what filling the table did.
        fill("\tA\nkept\t5\n");
        form().dirtyflag = false;
    }
    // Its destructor removes the folder with the files in it, so nothing written here reaches the
    // next test.
    QTemporaryDir dir_;
};

// ---- Open ----

TEST_F(ExchangeFilesTest, EachFormatOpensThroughTheDispatch) {
    struct Case {
        const char* file;
        int row;  // a data row to look at
        QString name;
        QStringList cells;
    };
    // Data starts at row 3 and column 4, so row 6 is the fourth taxon. In wells.dat the columns
    // are events and the cells depths, 0 for an event not found: 100 in column 6 belongs to event
    // 3, and events 5 and 7 share 250.5. In haplotypes.arp the first cell is the sample counted
    // from 0, so "1" is the second sample.
    const Case cases[] = {
        {"hominids.nex", 6, "Pongo", {"A", "A", "G", "C", "T", "T", "C", "A", "C", "?", "G", "?"}},
        {"cytb.fas",
         4,
         "seq2 partial",
         {"A", "T", "G", "A", "C", "?", "?", "C", "?", "A", "A", "T", "A", "C", "G"}},
        {"fish.tps", 3, "fish01", {"5.25", "10", "15.125", "20", "25", "30.0625"}},
        {"populations.nts", 5, "PopC", {"3.1", "1.2", "0", "1.5"}},
        {"wells.dat", 3, "Well_A", {"0", "0", "100", "0", "250.5", "0", "250.5"}},
        {"haplotypes.arp", 7, "2_2", {"1", "T", "C", "G", "T", "T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Starts each case from the same small table, so cells left by the previous file can't
        // satisfy this one's checks. The messages are cleared for the same reason.
        fillKept();
        dialogs().clear();
        open(exchangeFixturePath(c.file));
        EXPECT_TRUE(dialogs().messages.empty());
        EXPECT_EQ(importWindow(), nullptr);
        EXPECT_EQ(form().caption(), c.file);
        EXPECT_EQ(form().PathName, exchangeFixturePath(c.file));
        EXPECT_FALSE(form().dirtyflag);
        EXPECT_FALSE(form().saveWritesOwnFormat);
        EXPECT_EQ(grid().Cells(3, c.row), c.name);
        EXPECT_EQ(rowCells(c.row), c.cells);
        // The symbol and colour columns hold the program's defaults, the same for each of the
        // formats in the table.
        EXPECT_EQ(grid().Cells(1, c.row), "Black");
        EXPECT_EQ(grid().Cells(2, c.row), "Dot");
    }
    // The Arlequin sample column is a group column with its marker.
    EXPECT_EQ(grid().Cells(4, 1), "Group");
    // Reads the grid that the loop left behind, so haplotypes.arp has to stay the last entry of
    // cases.
    EXPECT_EQ(grid().columnMarker(4), "g_blue");
}

TEST_F(ExchangeFilesTest, ExtensionsChooseNtsysAndPhylipInAnyLetterCase) {
    for (const char* name : {"a.nts", "b.Nts", "c.NTS"}) {
        SCOPED_TRACE(name);
        // The bytes are the same for the three names, so a difference between them can come only
        // from how the extension is compared.
        open(copy("populations.nts", name));
        EXPECT_EQ(grid().Cells(3, 4), "PopB");
        EXPECT_EQ(form().caption(), name);
    }
    for (const char* name : {"a.phy", "b.PHY"}) {
        SCOPED_TRACE(name);
        open(copy("hominids.phy", name));
        EXPECT_EQ(grid().Cells(3, 6), "Orang");
        // The grid is cut to the data here: 4 taxa after the rows 0 to 2 make 7 rows. The ten
        // characters fill columns 4 to 13, named "1" to "10".
        EXPECT_EQ(grid().RowCount(), 7);
        EXPECT_EQ(grid().Cells(13, 2), "10");
    }
    // Without the extension the Phylip text is no format of its own: the text import takes it.
    open(copy("hominids.phy", "hominids.txt"));
    EXPECT_NE(importWindow(), nullptr);
    closeImportWindow();
}

// Two outcomes are kept apart. A reader that does not take a file passes it on silently to the
// text import: short.phy announces 5 taxa and holds 4, and type4.nts has a matrix type that is not
// read. A reader that takes the file and finds it damaged shows an error box, and no import window
// opens.
TEST_F(ExchangeFilesTest, FilesTheirReaderDoesNotTakeGoToTheTextImport) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"short.phy", "5 4\na         ACGT\nb         ACGT\nc         ACGT\nd         ACGT\n"},
        {"type4.nts", "4 2 2 0\n1 2\n3 4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillKept();
        dialogs().clear();
        open(write(c.name, c.text));
        EXPECT_TRUE(dialogs().messages.empty());
        EXPECT_NE(importWindow(), nullptr);
        closeImportWindow();
    }
    // An NTSYS matrix cut short is refused with the count of its values, and opens nothing.
    fillKept();
    dialogs().clear();
    // The header asks for 2 rows of 2 columns, so 4 values, and the text holds 1, 2 and 3.
    open(write("cut.nts", "1 2 2 0\n1 2\n3\n"));
    EXPECT_EQ(dialogs().errors(),
              QStringList({"The file holds 3 values where its header announces 4"}));
    EXPECT_EQ(importWindow(), nullptr);
    EXPECT_EQ(grid().Cells(3, 3), "kept");
    // Needed for the check of errors() on alone.dat below, which would otherwise still find the
    // message about cut.nts.
    dialogs().clear();
    // The dictionary of a RASC set ends with LAST too, but only the data file opens the set.
    for (const char* name : {"wells.dic", "wells.dep"}) {
        SCOPED_TRACE(name);
        open(exchangeFixturePath(name));
        EXPECT_NE(importWindow(), nullptr);
        closeImportWindow();
    }
    // A RASC data file without its depth file beside it.
    copy("wells.dic", "alone.dic");
    // The dictionary was copied under the matching name first, so the depth file is the one part
    // of the set that is absent.
    open(copy("wells.dat", "alone.dat"));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_NE(importWindow(), nullptr);
    closeImportWindow();
}

TEST_F(ExchangeFilesTest, DatumWithDictionaryAndReversedRange) {
    open(exchangeFixturePath("sections.dat"));
    // The warning while reading, then the dictionary found beside the file.
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages[0].type, mtWarning);
    EXPECT_EQ(dialogs().messages[0].text, "Reversed FAD-LAD: taxon Hastigerina in section South");
    EXPECT_EQ(dialogs().messages[1].type, mtInformation);
    EXPECT_EQ(dialogs().messages[1].text, "Dictionary file found and included");
    EXPECT_EQ(form().dictionarynum, 3);
    // The form's dictionary arrays count from 1: Orbulina, the second entry of sections.dct, is at
    // index 2.
    EXPECT_EQ(form().dictionarycode[2], "Orbulina");
    EXPECT_EQ(form().dictionaryname[3], "Hastigerina pelagica");
    EXPECT_EQ(form().caption(), "sections.dat");
    // Levels are listed from the highest number down, so North-3 is in row 3 and North-1 in row 5.
    // Of the three taxa only Globigerina, which ranges from 1 to 2, is present at level 1, hence
    // 1, 0, 0 after the section name.
    EXPECT_EQ(grid().Cells(3, 5), "North-1");
    EXPECT_EQ(grid().Cells(4, 5), "North");
    EXPECT_EQ(grid().columnMarker(4), "g_blue");
    EXPECT_EQ(rowCells(5), QStringList({"North", "1", "0", "0"}));

    // Without a dictionary: none, and no message. A DATUM file whose last line is LAST is
    // read as DATUM, not as RASC.
    dialogs().clear();
    open(write("plain.txt", "DATUM SECTION s: from 1 to 2\nt 1 2\nLAST\n"));
    EXPECT_TRUE(dialogs().messages.empty());
    // The previous file left 3 here, so 0 shows that opening a DATUM file without a dictionary
    // drops the old one.
    EXPECT_EQ(form().dictionarynum, 0);
    EXPECT_EQ(grid().Cells(3, 3), "s-2");
    EXPECT_EQ(rowCells(4), QStringList({"s", "1"}));
}

TEST_F(ExchangeFilesTest, NexusPolymorphismsAreLoadedAndReported) {
    // The bracketed group counts as one character: 0, 1, (01) and 1 make up nchar=4. Unlike the
    // refused files, this one shows an error box and is loaded all the same.
    open(write("poly.nex",
               "#NEXUS\nbegin data; dimensions ntax=1 nchar=4;\nmatrix\nt 0 1 (01) 1\n;"
               "end;\n"));
    EXPECT_EQ(dialogs().errors(), QStringList({"Polymorphisms not supported"}));
    EXPECT_EQ(rowCells(3), QStringList({"0", "1", "(01)", "1"}));
    EXPECT_EQ(form().caption(), "poly.nex");
}

TEST_F(ExchangeFilesTest, MalformedFilesGiveAnErrorBoxAndLeaveTheGrid) {
    // The messages are compared word for word. The numbers given to left() are byte positions in
    // the fixtures, so an edit to a fixture ahead of its cut moves the place where the text breaks
    // off and can change the message expected. In count.tps one coordinate pair is read before
    // "IMAGE" turns up, so 1 of 2000000000 landmarks is reported.
    const struct {
        const char* name;
        QByteArray text;
        QString message;
    } cases[] = {
        {"nolm.tps", "ID=1\nIMAGE=x.jpg\n", "No LM tags found in TPS file"},
        {"mixed.tps", "LM=1 1 2 CURVES=1 POINTS=1 3 4",
         "No support for combination of landmarks/curves/outlines in one specimen"},
        {"huge.phy", "1999999999 1999999999\nx\n",
         "The header of the file asks for a table too large to open: more than 2000000 taxa"},
        {"huge.nts", "1 2000001 2000001 0\n1\n",
         "The header of the file asks for a table too large to open: more than 2000000 rows"},
        {"huge.dtm", "DATUM SECTION s: from 1 to 2000000000\n",
         "The header of the file asks for a table too large to open: more than 100000 levels in "
         "all sections"},
        // A character count beyond the file read on into the tree block, whose brackets then
        // read as polymorphic states.
        {"absurd.nex",
         "#NEXUS\nbegin data; dimensions ntax=1 nchar=2000000000;\nmatrix\nt 01\n;\nend;\n"
         "begin trees; tree a = (t,(u,v));\nend;\n",
         "The dimensions of the file are refused: NCHAR=2000000000 (NTAX may be 1 to 2000000 and "
         "NCHAR 1 to 100000, at most 20000000 cells in all)"},
        // Files cut short are refused, not opened as the part that arrived.
        {"half.nex", fileBytes(exchangeFixturePath("hominids.nex")).left(323),
         "The file ends before its data matrix (MATRIX ... ;)"},
        {"matrix.nex", fileBytes(exchangeFixturePath("hominids.nex")).left(400),
         "The file ends inside its data matrix: the rest of the matrix and its closing \";\" "
         "are missing"},
        {"header.arp", fileBytes(exchangeFixturePath("haplotypes.arp")).left(60),
         "The file ends in its profile, before the [Data] section"},
        {"half.arp", fileBytes(exchangeFixturePath("haplotypes.arp")).left(235),
         "The file ends inside sample 1: 0 of its 3 individuals read"},
        {"sample.arp", fileBytes(exchangeFixturePath("haplotypes.arp")).left(270),
         "The file ends inside sample 1: 2 of its 3 individuals read"},
        {"size.arp", changedFixture("haplotypes.arp", "SampleSize=2", "SampleSize=-3"),
         "Invalid SampleSize \"-3\" of sample 2 (\"Population 2\")"},
        {"keyword.arp", changedFixture("haplotypes.arp", "SampleSize=2", "SampleSiz=2"),
         "Sample 2 (\"Population 2\") has no SampleSize before its SampleData"},
        // Files that hold less than they say.
        {"count.tps", "LM=2000000000\n1 2\nIMAGE=a.jpg\nID=a\nLM=1\n3 4\nID=b\n",
         "Specimen 1 holds 1 of its 2000000000 landmarks: \"IMAGE\" is no coordinate"},
        {"negative.tps", "LM=-3\nID=a\nLM=1\n3 4\nID=b\n",
         "Specimen 1 has a negative landmark count: LM=-3"},
        {"cut.tps", fileBytes(exchangeFixturePath("fish.tps")).left(5),
         "The file ends inside specimen 1: 0 of its 3 landmarks read"},
        // Files cut before their first data.
        {"head.nex", fileBytes(exchangeFixturePath("hominids.nex")).left(84),
         "The file holds no data"},
        {"head.fas", fileBytes(exchangeFixturePath("cytb.fas")).left(45), "The file holds no data"},
        {"head.dtm", fileBytes(exchangeFixturePath("sections.dat")).left(99),
         "The file holds no data"},
        {"empty.tps", "LM=0\nID=a\n", "The file holds no data"},
        {"level.dtm", "DATUM SECTION s: from 1 to x\n", "Invalid level \"x\" in section s"},
        {"profile.arp", "[Profile]\nNbSamples=many\n[Data]\n",
         "Invalid value \"many\" of NbSamples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fillKept();
        form().PathName = "kept.dat";
        // A caption that none of the case files has, so a refused open that still renamed the
        // window is noticed.
        form().setCaption("kept.dat");
        dialogs().clear();
        open(write(c.name, c.text));
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_EQ(grid().Cells(3, 3), "kept");
        EXPECT_EQ(grid().Cells(4, 3), "5");
        EXPECT_EQ(form().caption(), "kept.dat");
        // A refused open has to leave doundo true, as a successful one would; a way out of the
        // reader that left it false fails here.
        EXPECT_TRUE(form().doundo);
        // A refusal with a message must not also fall through to the text import.
        EXPECT_EQ(importWindow(), nullptr);
    }
    // A well of the depth file that the data file lacks.
    copy("wells.dic", "lost.dic");
    // The three parts of a set are found by their common base name, so the changed depth file is
    // written as lost.dep beside lost.dic. Its well "Well C" appears in the message as Well_C,
    // because blanks in well names become underscores when read.
    write("lost.dep", "DECIMAL DEPTH FILE\nWell C\nM000.000000.0\nAUTHOR none\n0001.00\nLAST\n");
    dialogs().clear();
    open(copy("wells.dat", "lost.dat"));
    EXPECT_EQ(dialogs().errors(), QStringList({"Could not find well Well_C in depth file"}));
    // Nothing was filled since the loop, so this is the table from its last pass, still untouched.
    EXPECT_EQ(grid().Cells(3, 3), "kept");
}

// ---- Save as ----

TEST_F(ExchangeFilesTest, SaveAsListsEveryWriter) {
    saveAs(path("t.nex"));
    EXPECT_TRUE(QFile::exists(path("t.nex")));
    const QStringList expected = {"VORN (*.dat)",  "Text (*.txt)",      "Excel (*.xls)",
                                  "Nexus (*.nex)", "TPS (*.tps)",       "NTSYS (*.nts)",
                                  "FASTA (*.fas)", "Rich text (*.rtf)", "RASC (*.dic)"};
    QStringList filters;
    // The order counts as well as the entries. RASC is listed under *.dic although it writes three
    // files.
    for (const DataWriter& w : dataWriters()) filters << w.description;
    EXPECT_EQ(filters, expected);
}

TEST_F(ExchangeFilesTest, NexusAndFastaWrittenAndReadBack) {
    fill("\tA\tB\tC\tD\tE\tF\tG\nHomo sapiens\tA\tC\tG\tT\tA\tC\tG\nPan\tA\tC\t\tT\tA\tC\tG\n");
    for (const char* name : {"seq.nex", "seq.fas"}) {
        SCOPED_TRACE(name);
        saveAs(path(name));
        EXPECT_EQ(form().caption(), name);
        EXPECT_FALSE(form().dirtyflag);
        open(path(name));
        EXPECT_EQ(form().caption(), name);
        EXPECT_EQ(grid().Cells(3, 3), "Homo sapiens");
        EXPECT_EQ(grid().Cells(3, 4), "Pan");
        EXPECT_EQ(rowCells(3), QStringList({"A", "C", "G", "T", "A", "C", "G"}));
        // The empty cell: "?" in Nexus; left out in FASTA.
        EXPECT_EQ(rowCells(4), QString(name).endsWith(".nex")
                                   ? QStringList({"A", "C", "?", "T", "A", "C", "G"})
                                   : QStringList({"A", "C", "T", "A", "C", "G"}));
        // Opening the file replaced the table, with "?" or a shifted row in place of the empty
        // cell. The next writer has to start from the original again.
        fill("\tA\tB\tC\tD\tE\tF\tG\nHomo sapiens\tA\tC\tG\tT\tA\tC\tG\nPan\tA\tC\t\tT\tA\tC\tG\n");
    }
    EXPECT_TRUE(fileBytes(path("seq.nex")).contains("dimensions ntax=2 nchar=7;"));
}

TEST_F(ExchangeFilesTest, TpsAndNtsysWriteTheSelectionAndKeepTheTableChanged) {
    fill("\tX1\tY1\tX2\tY2\nfish1\t1.5\t2\t3\t4\nfish2\t5\t6\t7\t8.25\n");
    // Column 8 is the fifth data column, E, just outside A1:D2. It gives the table something that
    // the selection writers leave out, and typing it sets dirtyflag.
    testkit::typeCell(form(), 8, 3, "unselected");
    ASSERT_TRUE(form().dirtyflag);
    select("A1:D2");
    saveAs(path("marks.tps"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(form().caption(), "marks.tps");
    EXPECT_TRUE(form().dirtyflag);  // only the selection was written
    // Each pair of columns is one landmark, so four columns give LM=2 and two coordinate lines per
    // row, followed by the row's name as ID.
    EXPECT_EQ(fileBytes(path("marks.tps")),
              "LM=2\r\n1.5 2\r\n3 4\r\nID=fish1\r\nLM=2\r\n5 6\r\n7 8.25\r\nID=fish2\r\n");
    saveAs(path("marks.nts"));
    EXPECT_TRUE(form().dirtyflag);
    // The header reads: matrix type 1, 2 rows with labels at the beginning (B), 4 columns with
    // labels (L), and 0 for no missing values.
    EXPECT_EQ(fileBytes(path("marks.nts")),
              "1 2B 4L 0\r\nX1 Y1 X2 Y2 \r\nfish1 1.5 2 3 4 \r\nfish2 5 6 7 8.25 \r\n");

    for (const char* name : {"marks.tps", "marks.nts"}) {
        SCOPED_TRACE(name);
        open(path(name));
        EXPECT_FALSE(form().dirtyflag);
        EXPECT_EQ(grid().Cells(3, 4), "fish2");
        EXPECT_EQ(grid().Cells(7, 2), "Y2");
        EXPECT_EQ(rowCells(4), QStringList({"5", "6", "7", "8.25"}));
        EXPECT_EQ(grid().Cells(8, 3), "");
        fill("\tX1\tY1\tX2\tY2\nfish1\t1.5\t2\t3\t4\nfish2\t5\t6\t7\t8.25\n");
        select("A1:D2");
    }

    // Under a comma locale both write the decimal comma, and both read their files back.
    testkit::setLocale("de_DE");
    fill("\tX1\tY1\nfish1\t1,25\t-2,5\n");
    select("A1:B1");
    for (const char* name : {"comma.tps", "comma.nts"}) {
        SCOPED_TRACE(name);
        dialogs().clear();
        saveAs(path(name));
        EXPECT_TRUE(dialogs().messages.empty());
        EXPECT_TRUE(fileBytes(path(name)).contains("1,25 -2,5")) << fileBytes(path(name)).data();
        open(path(name));
        EXPECT_EQ(rowCells(3), QStringList({"1,25", "-2,5"}));
        // Opening the file replaced the table, and the next pass again writes just what is
        // selected.
        select("A1:B1");
    }
}

TEST_F(ExchangeFilesTest, MissingValuesInTheSelectionWriters) {
    // The -9999 in r3 is a real value. A gap marked with -9999 would make the two alike, so the
    // code gets one more 9 and becomes -99999, given in the header after the flag 1.
    fill("\tX\tY\nr1\t1\t2\nr2\t3\t\nr3\t-9999\t4\n");
    select("A1:B3");
    // NTSYS marks them with a code no value has.
    saveAs(path("gap.nts"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(fileBytes(path("gap.nts")).startsWith("1 3B 2L 1 -99999\r\n"));
    open(path("gap.nts"));
    EXPECT_EQ(rowCells(4), QStringList({"3", "?"}));
    EXPECT_EQ(rowCells(5), QStringList({"-9999", "4"}));

    // TPS has no such code: the write is refused, naming the cell; nothing is written.
    fill("\tX\tY\nr1\t1\t2\nr2\t3\t\n");
    // A known caption, so that the check below shows whether the refused write renamed the window.
    form().setCaption("before");
    select("A1:B2");
    dialogs().clear();
    saveAs(path("gap.tps"));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].type, mtCustom);
    EXPECT_EQ(dialogs().messages[0].text,
              "The value in row r2 column Y is missing, and a TPS file has no code for a "
              "missing value");
    EXPECT_FALSE(QFile::exists(path("gap.tps")));
    EXPECT_EQ(form().caption(), "before");

    // No selection: the selection's own message.
    form().MainGrid->setSelection(TGridRect{0, 0, 0, 0});
    dialogs().clear();
    saveAs(path("none.nts"));
    EXPECT_EQ(dialogs().errors().size(), 1);
    EXPECT_FALSE(QFile::exists(path("none.nts")));
}

TEST_F(ExchangeFilesTest, RascSetWrittenAndReadBack) {
    fill("\tfirst_event\tsecond\tthird\nwell one\t0\t12.5\t12.5\nw2\t1\t2\t0\n");
    // Row 0 of the column gets the event's name too. The dictionary is expected to start with it,
    // its underscore written as a blank.
    grid().setCells(4, 0, "first_event");
    saveAs(path("set.dic"));
    EXPECT_TRUE(dialogs().messages.empty());
    for (const char* ext : {".dic", ".dat", ".dep"})
        EXPECT_TRUE(QFile::exists(path(QString("set") + ext))) << ext;
    // Caption and path drop the extension because the name now stands for three files. Opening the
    // set through its data file gives the full file name again.
    EXPECT_EQ(form().caption(), "set");
    EXPECT_EQ(form().PathName, path("set"));
    EXPECT_FALSE(form().dirtyflag);
    // Numbers are event columns in fields of four characters, ordered by depth, and -999 ends a
    // well. Well one has 0 for event 1, which is left out, and 12.5 for events 2 and 3; the minus
    // in -3 puts it on the level of the event before it. The depths themselves go into the .dep
    // file.
    EXPECT_EQ(fileBytes(path("set.dat")),
              "well one\r\n   2  -3-999\r\nw2\r\n   1   2-999\r\nLAST\r\n");
    EXPECT_TRUE(fileBytes(path("set.dic")).startsWith("first event\r\n"));

    open(path("set.dat"));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(form().caption(), "set.dat");
    EXPECT_EQ(grid().Cells(3, 3), "well_one");
    EXPECT_EQ(grid().Cells(4, 2), "first_event");
    EXPECT_EQ(rowCells(3), QStringList({"0", "12.5", "12.5"}));
    EXPECT_EQ(rowCells(4), QStringList({"1", "2", "0"}));

    // A cell that is no number: the message names it; no file is written.
    testkit::typeCell(form(), 5, 4, "x");
    dialogs().clear();
    saveAs(path("bad.dic"));
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].text, "Invalid value \"x\" in row w2 column B");
    EXPECT_FALSE(QFile::exists(path("bad.dic")));
    EXPECT_TRUE(form().dirtyflag);
}

TEST_F(ExchangeFilesTest, RascSetAsksBeforeReplacingAnOwnFormatFile) {
    fill("\tA\nr1\t5\n");
    saveAs(path("data.dat"));  // the own format
    const QByteArray own = fileBytes(path("data.dat"));
    // The own format starts with a colon, which tells it from a RASC data file under the same name
    // in the comparisons below.
    ASSERT_TRUE(own.startsWith(":"));
    testkit::typeCell(form(), 4, 3, "6");
    dialogs().clear();
    // The name chosen, data.dic, does not exist yet, but the set would also write data.dat, which
    // does. That is why the program asks a question of its own, answered by the second entry in
    // the queue.
    dialogs().answer(path("data.dic"));
    dialogs().answer("Cancel");
    command("File>Save as ...");
    EXPECT_EQ(dialogs().texts(mtWarning),
              QStringList({"The file data.dat already exists. Do you want to replace it?"}));
    // Cancel has to stop the whole set, not just the file asked about: the old data.dat keeps its
    // bytes, and no data.dic appears.
    EXPECT_EQ(fileBytes(path("data.dat")), own);
    EXPECT_FALSE(QFile::exists(path("data.dic")));
    EXPECT_EQ(form().caption(), "data.dat");
    EXPECT_TRUE(form().dirtyflag);
    // OK replaces it with the set's data file.
    dialogs().answer(path("data.dic"));
    dialogs().answer("OK");
    command("File>Save as ...");
    // The one event of r1 is number 1; its depth, 6, is not part of this file.
    EXPECT_EQ(fileBytes(path("data.dat")), "r1\r\n   1-999\r\nLAST\r\n");
    EXPECT_EQ(form().caption(), "data");
}
