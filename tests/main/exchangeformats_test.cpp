// The readers and writers of the exchange formats on their own, without a window: Nexus,
// Phylip, FASTA, TPS, NTSYS, the RASC set, DATUM and Arlequin. The fixtures in
// tests/data/exchange were written by hand from the formats' public descriptions; the
// expected cells are read off those files by eye.
#include <gtest/gtest.h>

#include <QFile>

#include "main/formats/arlequinfile.h"
#include "main/formats/gridcontent.h"
#include "main/formats/morphometricfiles.h"
#include "main/formats/sequencefiles.h"
#include "main/formats/stratigraphyfiles.h"
#include "support/testkit.h"

namespace formats {

namespace {

QByteArray exchangeFixture(const QString& name) {
    QFile f(QString(VORN_TEST_DATA) + "/exchange/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The cells of a grid row from column 4 on, up to the last non-empty one.
QStringList exchangeRowCells(const GridContent& g, int row) {
    QStringList cells;
    for (int c = 4; c < g.cols; ++c) cells << g.at(c, row);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    return cells;
}

QStringList charCells(const QString& s) {
    QStringList out;
    for (QChar c : s) out << QString(c);
    return out;
}

// A selection record as getarray makes it: names and a [1..rows][1..cols] matrix.
Tmyarray selectionOf(const QStringList& rownames, const QStringList& colnames,
                     const std::vector<std::vector<double>>& values) {
    Tmyarray a;
    a.numrows = int(values.size());
    a.numcolumns = int(colnames.size());
    a.arr = newMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[std::size_t(i)][std::size_t(j)] = values[std::size_t(i - 1)][std::size_t(j - 1)];
    a.rownames = rownames;
    a.colnames = colnames;
    return a;
}

}  // namespace

class ExchangeFormatsTest : public VornTest {};

// ---- Nexus ----

TEST_F(ExchangeFormatsTest, NexusFileOfTaxaCharactersAndTrees) {
    const QByteArray bytes = exchangeFixture("hominids.nex");
    ASSERT_TRUE(isnexusFile(bytes));
    const ReadResult r = readNexus(bytes);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_TRUE(r.notices.empty());
    const GridContent& g = r.content;
    EXPECT_EQ(g.rows, 102);
    // The matrix's quoted name keeps its blank (TAXLABELS had made it Homo_sapiens).
    EXPECT_EQ(g.at(3, 3), "Homo sapiens");
    EXPECT_EQ(g.at(3, 4), "Pan_troglodytes");
    EXPECT_EQ(g.at(3, 6), "Pongo");
    EXPECT_EQ(g.at(4, 2), "c1");
    EXPECT_EQ(g.at(15, 2), "c12");
    EXPECT_EQ(exchangeRowCells(g, 3), charCells("AAGCTTCACCGG"));
    EXPECT_EQ(exchangeRowCells(g, 5), charCells("AAGCTTCACCGA"));
    // A comment between two states vanishes; the gap "-" and the missing "?" are both "?".
    EXPECT_EQ(exchangeRowCells(g, 6), charCells("AAGCTTCAC?G?"));
    EXPECT_EQ(g.at(3, 7), "5");  // the rows after the taxa keep their defaults
}

TEST_F(ExchangeFormatsTest, NexusTokensCommentsAndPolymorphisms) {
    struct Case {
        const char* what;
        QByteArray text;
        QStringList names;        // rows 3..
        QList<QStringList> rows;  // cells of rows 3..
        bool polymorphism;
    };
    const Case cases[] = {
        {"comments before the header, nested and inside a word",
         "[a [nested] comment]\r\n#NEXUS\r\nBEGIN DATA; DIMENSIONS NTAX=1 NCHAR=3;\r\n"
         "MATRIX\r\n  ta[x]on 0[one [two]]12\r\n;\r\nEND;\r\n",
         {"taon"},
         {{"0", "1", "2"}},
         false},
        {"TAXLABELS with quotes and blanks; a doubled quote",
         "#nexus\nbegin taxa; dimensions ntax=2; taxlabels 'Homo sapiens' 'it''s';\nend;\n"
         "begin characters; dimensions nchar=2; matrix\n 'Homo sapiens' 01\n x 10;\nend;",
         {"Homo sapiens", "x"},
         {{"0", "1"}, {"1", "0"}},
         false},
        {"a polymorphic state in brackets and braces",
         "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=2 NCHAR=4; MATRIX\nt1 0 1 (0 1) 1\nt2 {01}011\n;"
         "END;",
         {"t1", "t2"},
         {{"0", "1", "(0 1)", "1"}, {"{01}", "0", "1", "1"}},
         true},
        {"interleaved: 3 taxa in blocks of 5 and 3 characters",
         "#NEXUS\nBEGIN DATA; DIMENSIONS NTAX=3 NCHAR=8; FORMAT INTERLEAVE MISSING=? GAP=-;\n"
         "MATRIX\na ACGTA\nb ACGTT\nc ACG-A\n\na CCG\nb CC?\nc GGG\n;\nEND;",
         {"a", "b", "c"},
         {charCells("ACGTACCG"), charCells("ACGTTCC?"), charCells("ACG?AGGG")},
         false},
        {"INTERLEAVE=NO, match tokens skipped, other blocks and commands skipped",
         "#NEXUS\nbegin assumptions; options deftype=unord; end;\nbegin data;\n"
         "dimensions nchar=2 ntax=1; format interleave=no matchchar=.; eliminate 2; matrix\n"
         ".skip x AB;\nend;\n",
         {"x"},
         {{"A", "B"}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(isnexusFile(c.text));
        const ReadResult r = readNexus(c.text);
        ASSERT_TRUE(r.ok());
        for (int k = 0; k < c.names.size(); ++k) {
            EXPECT_EQ(r.content.at(3, k + 3), c.names[k]);
            EXPECT_EQ(exchangeRowCells(r.content, k + 3), c.rows[k]);
        }
        ASSERT_EQ(r.notices.size(), c.polymorphism ? 1u : 0u);
        if (c.polymorphism) {
            EXPECT_EQ(r.notices[0].kind, ReadNotice::Error);
            EXPECT_EQ(r.notices[0].text, "Polymorphisms not supported");
        }
    }
    // TAXLABELS name the rows with their blanks as underscores (the matrix names only its
    // taxa); CHARLABELS the columns, a column beyond the grid added.
    QByteArray labels =
        "#NEXUS begin taxa; taxlabels b 'Homo sapiens'; end; begin characters;"
        " dimensions ntax=1 nchar=1; charlabels";
    for (int k = 1; k <= 30; ++k) labels += " c" + QByteArray::number(k);
    const ReadResult named = readNexus(labels + "; matrix b 0; end;");
    ASSERT_TRUE(named.ok()) << named.error.toStdString();
    EXPECT_EQ(named.content.at(3, 4), "Homo_sapiens");
    EXPECT_EQ(named.content.cols, 34);
    EXPECT_EQ(named.content.at(33, 2), "c30");
    EXPECT_EQ(named.content.at(33, 1), "-");
    EXPECT_FALSE(isnexusFile("begin data;"));
}

// Odd input ends without harm; a data block that the text cuts off before the end of its matrix
// is refused with what is missing, and a file that holds no matrix with "The file holds no
// data".
TEST_F(ExchangeFormatsTest, NexusOddInputEndsWithoutHarm) {
    const struct {
        QByteArray text;
        QString error;
    } cases[] = {
        {"#NEXUS BEGIN DATA; DIMENSIONS NCHAR=2; FORMAT INTERLEAVE; MATRIX a 01\nb 10\n;",
         ""},  // no NTAX
        {"#NEXUS BEGIN DATA; DIMENSIONS NTAX=2; MATRIX a 01\nb 10\n;",
         "The data matrix comes without its number of characters (DIMENSIONS NCHAR=...)"},
        {"#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=5; MATRIX a (01",  // open state
         "The file ends inside its data matrix: the rest of the matrix and its closing \";\" are "
         "missing"},
        {"#NEXUS BEGIN DATA; DIMENSIONS NTAX=2 NCHAR=2; MATRIX a 01 b 10",
         "The file ends inside its data matrix: the rest of the matrix and its closing \";\" are "
         "missing"},
        {"#NEXUS [open comment", "The file holds no data"},
        {"#NEXUS BEGIN", "The file holds no data"},
        {"#NEXUS BEGIN TAXA; TAXLABELS a b", "The file holds no data"},
        {"#NEXUS BEGIN DATA; FORMAT MISSING=; GAP",
         "The file ends before its data matrix (MATRIX ... ;)"},
        // No matrix, not cut off.
        {"#NEXUS BEGIN DATA; DIMENSIONS NTAX=1 NCHAR=1; END;", "The file holds no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(readNexus(c.text).error, c.error);
    }
}

// Counts of taxa and characters that are no whole number or pass the grid's limits are refused
// before the matrix is read, with what the file gives and the limits.
TEST_F(ExchangeFormatsTest, NexusAbsurdDimensionsAreRefused) {
    const struct {
        const char* dimensions;
        const char* given;
    } cases[] = {
        {"NTAX=1 NCHAR=200000", "NCHAR=200000"},
        {"NTAX=x NCHAR=-3", "NTAX=x"},
        {"NCHAR=4 NTAX=0", "NTAX=0"},
        {"NTAX=99999999999 NCHAR=2", "NTAX=99999999999"},
        {"NTAX=2000001 NCHAR=1", "NTAX=2000001"},
        {"NTAX=10000 NCHAR=10000", "NTAX=10000 NCHAR=10000"},  // 1e8 cells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dimensions);
        const ReadResult r = readNexus(QByteArray("#NEXUS BEGIN DATA; DIMENSIONS ") + c.dimensions +
                                       "; MATRIX t (01)1\n;\nEND;");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, QString("The dimensions of the file are refused: ") + c.given +
                               " (NTAX may be 1 to 2000000 and NCHAR 1 to 100000, at most "
                               "20000000 cells in all)");
    }
    // The largest counts within the limits are read.
    const ReadResult edge = readNexus(
        "#NEXUS BEGIN DATA; DIMENSIONS NTAX=2000000 NCHAR=10; MATRIX t 0101010101\n;\nEND;");
    ASSERT_TRUE(edge.ok()) << edge.error.toStdString();
    EXPECT_EQ(edge.content.at(13, 3), "1");
}

TEST_F(ExchangeFormatsTest, NexusWriterAndRoundTrip) {
    GridContent g = resetContent();
    g.set(3, 3, "r1");
    g.set(3, 4, "Homo sapiens");
    const QString first = "ACGTACG", second = "AC TACG";  // an empty cell in the second row
    for (int k = 0; k < 7; ++k) {
        g.set(4 + k, 3, QString(first[k]));
        if (second[k] != ' ') g.set(4 + k, 4, QString(second[k]));
    }
    const QByteArray bytes = writeNexusBytes(g);
    EXPECT_EQ(bytes,
              "#NEXUS\r\nbegin data;\r\n  dimensions ntax=2 nchar=7;\r\n  format missing=?;\r\n"
              "  matrix\r\nr1\tACGTA CG\r\n'Homo sapiens'\tAC?TA CG\r\n;\r\nend;\r\n");
    const ReadResult back = readNexus(bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.content.at(3, 3), "r1");
    EXPECT_EQ(back.content.at(3, 4), "Homo sapiens");
    EXPECT_EQ(exchangeRowCells(back.content, 3), charCells("ACGTACG"));
    EXPECT_EQ(exchangeRowCells(back.content, 4), charCells("AC?TACG"));
    // An empty grid writes an empty matrix.
    EXPECT_TRUE(writeNexusBytes(resetContent()).contains("ntax=0 nchar=0;"));
}

// ---- Phylip ----

TEST_F(ExchangeFormatsTest, PhylipSequentialFile) {
    const ReadResult r = readPhylip(exchangeFixture("hominids.phy"));
    ASSERT_TRUE(r.ok());
    const GridContent& g = r.content;
    EXPECT_EQ(g.rows, 7);
    EXPECT_EQ(g.cols, 14);
    EXPECT_EQ(g.at(3, 3), "Human");
    EXPECT_EQ(g.at(3, 6), "Orang");
    EXPECT_EQ(exchangeRowCells(g, 6), charCells("AAGCTTC-CG"));
    EXPECT_EQ(g.at(4, 2), "1");
    EXPECT_EQ(g.at(13, 2), "10");
    EXPECT_EQ(g.at(13, 1), "-");
    EXPECT_EQ(g.at(1, 6), "Black");
    // A blank inside the states is a state.
    const ReadResult blank = readPhylip("1 3\nname      A C\n");
    EXPECT_EQ(exchangeRowCells(blank.content, 3), QStringList({"A", " ", "C"}));
}

TEST_F(ExchangeFormatsTest, PhylipFilesThatDoNotMatchTheirHeader) {
    const struct {
        const char* what;
        QByteArray text;
    } notTaken[] = {
        {"five taxa announced, four given",
         "5 4\na         ACGT\nb         ACGT\n"
         "c         ACGT\nd         ACGT\n"},
        {"a line too short", "2 4\na         ACGT\nb         ACG\n"},
        {"no counts", "x y\na         ACGT\n"},
        {"one count", "2\n"},
        {"no characters", "1 0\na\n"},
    };
    for (const auto& c : notTaken) {
        SCOPED_TRACE(c.what);
        const ReadResult r = readPhylip(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.notTaken);
        EXPECT_TRUE(r.error.isEmpty());
    }
    // A header asking for more than a grid may hold is refused before anything is made, with
    // the limit it passes.
    const QString header = "The header of the file asks for a table too large to open: ";
    const struct {
        const char* text;
        const char* passed;
    } tooLarge[] = {{"1999999999 5\n", "more than 2000000 taxa"},
                    {"5 1999999999\n", "more than 100000 characters"},
                    {"100000 10000\n", "more than 20000000 cells"}};
    for (const auto& c : tooLarge) {
        const ReadResult r = readPhylip(c.text);
        EXPECT_FALSE(r.notTaken) << c.text;
        EXPECT_EQ(r.error, header + c.passed) << c.text;
    }
}

// ---- FASTA ----

TEST_F(ExchangeFormatsTest, FastaSequencesOverSeveralLines) {
    const QByteArray bytes = exchangeFixture("cytb.fas");
    ASSERT_TRUE(isfastafile(bytes));
    const ReadResult r = readFasta(bytes);
    ASSERT_TRUE(r.ok());
    const GridContent& g = r.content;
    EXPECT_EQ(g.at(3, 3), "seq1 Homo sapiens cytochrome b, 5 prime end");
    EXPECT_EQ(g.at(3, 4), "seq2 partial");
    EXPECT_EQ(exchangeRowCells(g, 3).size(), 108);  // two lines of 54
    EXPECT_EQ(exchangeRowCells(g, 3).mid(52, 4), charCells("TCAT"));
    // Upper case; "N" and "-" as "?".
    EXPECT_EQ(exchangeRowCells(g, 4), charCells("ATGAC??C?AATACG"));
    // Every column is named by its grid column number.
    EXPECT_EQ(g.at(4, 2), "4");
    EXPECT_EQ(g.at(111, 2), "111");
    EXPECT_EQ(g.cols, 112);
    // 60 + 60 + 17 characters fill 137 columns of one row.
    const QByteArray split = ">s\n" + QByteArray(60, 'a') + "\n" + QByteArray(60, 'c') + "\n" +
                             QByteArray(17, 'g') + "\n";
    EXPECT_EQ(exchangeRowCells(readFasta(split).content, 3).size(), 137);
    EXPECT_FALSE(isfastafile("seq\n>x"));
}

TEST_F(ExchangeFormatsTest, FastaWriterAndRoundTrip) {
    GridContent g = resetContent();
    g.set(3, 3, "first");
    g.set(3, 4, "second\r\nline");
    for (int k = 0; k < 4; ++k) g.set(4 + k, 3, QString("ACGT"[k]));
    g.set(4, 4, "T");
    g.set(6, 4, "?");
    const QByteArray bytes = writeFastaBytes(g);
    EXPECT_EQ(bytes, ">first\r\nACGT\r\n>second  line\r\nT?\r\n");
    const ReadResult back = readFasta(bytes);
    EXPECT_EQ(back.content.at(3, 3), "first");
    EXPECT_EQ(exchangeRowCells(back.content, 3), charCells("ACGT"));
    EXPECT_EQ(exchangeRowCells(back.content, 4), charCells("T?"));
}

// ---- TPS ----

TEST_F(ExchangeFormatsTest, TpsLandmarksWithScaleAndIds) {
    const QByteArray bytes = exchangeFixture("fish.tps");
    ASSERT_TRUE(isTpsFile(bytes));
    const ReadResult r = readTps(bytes, '.');
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const GridContent& g = r.content;
    EXPECT_EQ(g.rows, 5);
    EXPECT_EQ(g.at(3, 3), "fish01");
    EXPECT_EQ(g.at(3, 4), "fish02");
    const QStringList names = {"X1", "Y1", "X2", "Y2", "X3", "Y3"};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(g.at(4 + j, 2), names[j]);
    EXPECT_EQ(g.at(10, 2), "G");  // a column beyond the coordinates keeps its name
    // SCALE=0.5 halves this specimen and the next one, which has no SCALE of its own.
    EXPECT_EQ(exchangeRowCells(g, 3), QStringList({"5.25", "10", "15.125", "20", "25", "30.0625"}));
    EXPECT_EQ(exchangeRowCells(g, 4), QStringList({"5.5", "10.5", "15.5", "20.5", "25.5", "30.5"}));
    // Under a comma decimal separator every point becomes a comma.
    const ReadResult comma = readTps("LM=1\n12.5 3\nID=a\n", ',');
    EXPECT_EQ(exchangeRowCells(comma.content, 3), QStringList({"12,5", "3"}));
    EXPECT_EQ(exchangeRowCells(readTps("LM=1 12.5 3 SCALE=0.5", ',').content, 3),
              QStringList({"6,25", "1,5"}));
}

TEST_F(ExchangeFormatsTest, TpsIdFirstFilesCurvesAndErrors) {
    // An ID before its LM names the specimen that follows it.
    const ReadResult idFirst =
        readTps("IMAGE=a b.jpg\nID=first\nLM=1\n1 2\nID=second\nLM=2\n3 4\n5 6\n", '.');
    ASSERT_TRUE(idFirst.ok());
    EXPECT_EQ(idFirst.content.at(3, 3), "first");
    EXPECT_EQ(idFirst.content.at(3, 4), "second");
    EXPECT_EQ(exchangeRowCells(idFirst.content, 3), QStringList({"1", "2"}));
    EXPECT_EQ(exchangeRowCells(idFirst.content, 4), QStringList({"3", "4", "5", "6"}));
    // A specimen without ID keeps its number; a curve's points fill the same columns.
    const ReadResult curve = readTps(
        "LM=0\nCURVES=1\nPOINTS=3\n1 2\n3 4\n5 6\nCOMMENT LM here is no tag\nLM=1 7 8", '.');
    ASSERT_TRUE(curve.ok());
    EXPECT_EQ(curve.content.at(3, 3), "1");
    EXPECT_EQ(exchangeRowCells(curve.content, 3), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(exchangeRowCells(curve.content, 4), QStringList({"7", "8"}));

    const struct {
        QByteArray text;
        QString error;
    } errors[] = {
        {"ID=1\nIMAGE=x.jpg\n", "No LM tags found in TPS file"},
        {"LM=1 1 2 CURVES=1 POINTS=1 3 4",
         "No support for combination of landmarks/curves/"
         "outlines in one specimen"},
        {"LM=0 OUTLINES=2 POINTS=1 3 4", "No support for multiple curves/outlines in one specimen"},
        {"LM=0 CURVES=1 POINTS=1 3 4 CURVES=1 POINTS=1 5 6",
         "No support for multiple curves/outlines in one specimen"},
        {"LM=three 1 2", "Invalid number \"three\" in TPS file"},
        {"LM=1 1 2 SCALE=big", "Invalid number \"big\" in TPS file"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.text.toStdString());
        const ReadResult r = readTps(e.text, '.');
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, e.error);
    }
    // A coordinate may be written with a decimal comma.
    const ReadResult comma = readTps("LM=1 1,5 2", '.');
    ASSERT_TRUE(comma.ok()) << comma.error.toStdString();
    EXPECT_EQ(exchangeRowCells(comma.content, 3), QStringList({"1,5", "2"}));
}

// A specimen that holds less than its count says would take the next specimen's keywords as
// its coordinates, or make an empty row: the file is refused, naming the specimen.
TEST_F(ExchangeFormatsTest, TpsSpecimensThatHoldLessThanTheirCountAreRefused) {
    const struct {
        QByteArray text;
        QString error;
    } cases[] = {
        {"LM=2000000000\n1 2\n3 4\nIMAGE=a.jpg\nID=a\nLM=1\n5 6\n",
         "Specimen 1 holds 2 of its 2000000000 landmarks: \"IMAGE\" is no coordinate"},
        {"LM=2\n1 2\n3 4\nID=a\nLM=3\n5 6\n7 8\nID=b\n",
         "Specimen 2 holds 2 of its 3 landmarks: \"ID\" is no coordinate"},
        {"ID=first LM=1 1 2 ID=second LM=2 3 4 LM=1 5 6",
         "Specimen 2 (\"second\") holds 1 of its 2 landmarks: \"LM\" is no coordinate"},
        {"LM=0 CURVES=1 POINTS=4 1 2 3 4 5 6 ID=x",
         "Specimen 1 holds 3 of its 4 points: \"ID\" is no coordinate"},
        {"LM=4000000000 1 2 3",
         "The file ends inside specimen 1: 1 of its 4000000000 landmarks read"},
        {"LM=3\n", "The file ends inside specimen 1: 0 of its 3 landmarks read"},
        {"LM=1 1 2 ID=a LM=", "The file ends inside specimen 2, before its landmark count"},
        {"LM=0 CURVES=1 POINTS", "The file ends inside specimen 1, before its point count"},
        {"LM=-3\nID=a\nLM=1 1 2\n", "Specimen 1 has a negative landmark count: LM=-3"},
        {"LM=0 OUTLINES=1 POINTS=-2 ID=a", "Specimen 1 has a negative point count: POINTS=-2"},
        {"LM=0\nID=a\nLM=0\nID=b\n", "The file holds no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        for (QChar separator : {QChar('.'), QChar(',')}) {
            const ReadResult r = readTps(c.text, separator);
            EXPECT_FALSE(r.ok());
            EXPECT_EQ(r.error, c.error);
        }
    }
    // A specimen of no landmarks among others keeps its (empty) row.
    const ReadResult empty = readTps("LM=0 ID=a LM=1 1 2 ID=b", '.');
    ASSERT_TRUE(empty.ok()) << empty.error.toStdString();
    EXPECT_EQ(empty.content.at(3, 3), "a");
    EXPECT_EQ(exchangeRowCells(empty.content, 3), QStringList());
    EXPECT_EQ(exchangeRowCells(empty.content, 4), QStringList({"1", "2"}));
}

TEST_F(ExchangeFormatsTest, TpsWriterAndRoundTrip) {
    const Tmyarray data = selectionOf({"fish 1", ""}, {"x1", "y1", "x2", "y2", "odd"},
                                      {{10.5, 20, 30.25, -40, 99}, {1e-7, 123456789012, 0, 1, 99}});
    const WriteResult w = writeTpsBytes(data, '.');
    ASSERT_TRUE(w.error.isEmpty());
    EXPECT_EQ(w.bytes,
              "LM=2\r\n10.5 20\r\n30.25 -40\r\nID=fish_1\r\n"
              "LM=2\r\n1E-7 123456789012\r\n0 1\r\nID=2\r\n");
    const ReadResult back = readTps(w.bytes, '.');
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.content.at(3, 3), "fish_1");
    EXPECT_EQ(exchangeRowCells(back.content, 3), QStringList({"10.5", "20", "30.25", "-40"}));
    EXPECT_EQ(exchangeRowCells(back.content, 4), QStringList({"1E-7", "123456789012", "0", "1"}));
    EXPECT_EQ(writeTpsBytes(data, ',').bytes.left(17), "LM=2\r\n10,5 20\r\n30");

    // No code for a missing value in TPS: the write is refused, naming the cell.
    Tmyarray gap = selectionOf({"a", "b"}, {"X", "Y"}, {{1, 2}, {3, missing}});
    const WriteResult refused = writeTpsBytes(gap, '.');
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(refused.error,
              "The value in row b column Y is missing, and a TPS file has no code for a missing "
              "value");
}

// ---- NTSYS ----

TEST_F(ExchangeFormatsTest, NtsysSymmetricMatrixWithLabels) {
    const ReadResult r = readNtsys(exchangeFixture("populations.nts"));
    ASSERT_TRUE(r.ok());
    const GridContent& g = r.content;
    EXPECT_EQ(g.rows, 7);
    EXPECT_EQ(g.cols, 8);
    const QStringList labels = {"PopA", "PopB", "PopC", "PopD"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.at(3, i + 3), labels[i]);
        EXPECT_EQ(g.at(i + 4, 2), labels[i]);
    }
    EXPECT_EQ(exchangeRowCells(g, 3), QStringList({"0", "2.5", "3.1", "4"}));
    EXPECT_EQ(exchangeRowCells(g, 4), QStringList({"2.5", "0", "1.2", "2"}));
    EXPECT_EQ(exchangeRowCells(g, 5), QStringList({"3.1", "1.2", "0", "1.5"}));
    EXPECT_EQ(exchangeRowCells(g, 6), QStringList({"4", "2", "1.5", "0"}));
}

TEST_F(ExchangeFormatsTest, NtsysLabelsAndMissingValues) {
    // Labels at the beginning or the end of each row, values running on over lines, comment
    // lines anywhere, a missing-value code.
    const ReadResult b =
        readNtsys("'comment\n1,2b,3L,1,-99\nx,y,z\na 1 -99\n\"another comment\n 3\nb 4,5,6\n");
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.content.at(3, 3), "a");
    EXPECT_EQ(b.content.at(3, 4), "b");
    EXPECT_EQ(b.content.at(6, 2), "z");
    EXPECT_EQ(exchangeRowCells(b.content, 3), QStringList({"1", "?", "3"}));
    EXPECT_EQ(exchangeRowCells(b.content, 4), QStringList({"4", "5", "6"}));
    const ReadResult e = readNtsys("1 2E 2\n1 2 first\n3 4 second\n");
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(e.content.at(3, 4), "second");
    EXPECT_EQ(exchangeRowCells(e.content, 4), QStringList({"3", "4"}));
    EXPECT_EQ(e.content.at(4, 2), "A");  // no column labels: the names stay
    // Beyond the default grid: rows named by their number, columns typed "-" without a name.
    QByteArray wide = "1 1 40 0\n";
    for (int k = 1; k <= 40; ++k) wide += QByteArray::number(k) + " ";
    const ReadResult w = readNtsys(wide);
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(w.content.at(43, 1), "-");
    EXPECT_EQ(w.content.at(43, 2), "");
    EXPECT_EQ(w.content.at(43, 3), "40");
}

TEST_F(ExchangeFormatsTest, NtsysFilesTheReaderDoesNotTake) {
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"type 4", "4 2 2 0\n1 2\n3 4\n"},
        {"two header tokens", "1 2\n"},
        {"a count that is no integer", "1 2.5 2 0\n"},
        {"a missing code that is no integer", "1 1 1 1 x\n5\n"},
        {"an unknown label letter", "1 2Q 2 0\n1 2\n3 4\n"},
        {"too few row labels", "2 3L 3 0\na b\n1\n2 3\n4 5 6\n"},
        {"too few column labels", "1 1 3L 0\na b\n1 2 3\n"},
        {"only comments", "\"x\n'y\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = readNtsys(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.notTaken);
    }
    const ReadResult huge = readNtsys("1 1999999999 1999999999 0\n1\n");
    EXPECT_FALSE(huge.notTaken);
    EXPECT_EQ(huge.error,
              "The header of the file asks for a table too large to open: more than 2000000 rows");
}

TEST_F(ExchangeFormatsTest, NtsysWriterMissingCodeAndRoundTrip) {
    // A real -9999 and a missing value: the code becomes -99999, which no value is.
    const Tmyarray data =
        selectionOf({"row one", "'quoted"}, {"A", ""}, {{1.5, -9999}, {missing, 1e20}});
    const WriteResult w = writeNtsysBytes(data, '.');
    ASSERT_TRUE(w.error.isEmpty());
    EXPECT_EQ(w.bytes,
              "1 2B 2L 1 -99999\r\nA 2 \r\nrow_one 1.5 -9999 \r\n_quoted -99999 1E20 \r\n");
    const ReadResult back = readNtsys(w.bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.content.at(3, 3), "row_one");
    EXPECT_EQ(back.content.at(4, 2), "A");
    EXPECT_EQ(exchangeRowCells(back.content, 3), QStringList({"1.5", "-9999"}));
    EXPECT_EQ(exchangeRowCells(back.content, 4), QStringList({"?", "1E20"}));
    // Without missing values the flag is 0.
    EXPECT_EQ(writeNtsysBytes(selectionOf({"a"}, {"x"}, {{2.5}}), '.').bytes,
              "1 1B 1L 0\r\nx \r\na 2.5 \r\n");
}

TEST_F(ExchangeFormatsTest, NtsysWrittenWithADecimalCommaReadsBack) {
    const Tmyarray data =
        selectionOf({"a", "b"}, {"x", "y", "z"}, {{1.25, missing, -3.5}, {1e20, 0.5, 2}});
    const WriteResult w = writeNtsysBytes(data, ',');
    ASSERT_TRUE(w.error.isEmpty());
    EXPECT_EQ(w.bytes, "1 2B 3L 1 -9999\r\nx y z \r\na 1,25 -9999 -3,5 \r\nb 1E20 0,5 2 \r\n");
    // Split at the commas the matrix would hold 9 values where the header asks for 6 (and 2
    // labels): the commas are decimal marks.
    const ReadResult back = readNtsys(w.bytes);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(exchangeRowCells(back.content, 3), QStringList({"1,25", "?", "-3,5"}));
    EXPECT_EQ(exchangeRowCells(back.content, 4), QStringList({"1E20", "0,5", "2"}));
    // A symmetric matrix too; commas that separate still do.
    const ReadResult lower = readNtsys("2 2 2 0\n1,5\n2,25 3\n");
    ASSERT_TRUE(lower.ok());
    EXPECT_EQ(exchangeRowCells(lower.content, 4), QStringList({"2,25", "3"}));
    const ReadResult separated = readNtsys("1 2 2 0\n1,2\n3,4\n");
    ASSERT_TRUE(separated.ok());
    EXPECT_EQ(exchangeRowCells(separated.content, 4), QStringList({"3", "4"}));
}

// Values with decimal commas, as the writer puts them under a comma locale, whose count at the
// blanks is one more or one fewer than the header announces: what follows a full matrix is left
// alone, and a file that comes out short is refused with its count, not read split at the commas
// (where "1,5 2,5" would become 1 | 5 | 2 ...).
TEST_F(ExchangeFormatsTest, NtsysDecimalCommasWithOneValueMoreOrFewer) {
    const QByteArray head = "1 3B 3L 0\r\nx y z \r\na 1,5 2,5 3,5 \r\nb 4,5 5,5 6,5 \r\n";
    const QStringList lastRow = {"7,5", "8,5", "9,5"};
    const struct {
        const char* what;
        QByteArray tail;
    } read[] = {
        {"as written", "c 7,5 8,5 9,5 \r\n"},
        {"text after the matrix", "c 7,5 8,5 9,5 \r\nmeasured 2,5 cm apart\r\n"},
        {"one value after the matrix", "c 7,5 8,5 9,5 10,5\r\n"},
        {"a word after the matrix", "c 7,5 8,5 9,5\r\nend\r\n"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.what);
        const ReadResult r = readNtsys(head + c.tail);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(exchangeRowCells(r.content, 3), QStringList({"1,5", "2,5", "3,5"}));
        EXPECT_EQ(exchangeRowCells(r.content, 4), QStringList({"4,5", "5,5", "6,5"}));
        EXPECT_EQ(exchangeRowCells(r.content, 5), lastRow);
        EXPECT_EQ(r.content.at(3, 5), "c");
    }
    // The second row's blank between 5,5 and 6,5 damaged into a non-breaking space (Latin-1
    // A0), or the last value lost: eight values at the blanks.
    const QByteArray damaged =
        "1 3B 3L 0\r\nx y z \r\na 1,5 2,5 3,5 \r\nb 4,5 5,5\xA0"
        "6,5 \r\nc 7,5 8,5 9,5 \r\n";
    const QByteArray shortRow = head + "c 7,5 8,5\r\n";
    // A blank of the last row damaged into a point, in files where only some values have
    // decimal commas: split at the commas they would be read shifted, nine values all told.
    const QByteArray pointInLastRow = "1 3 3 0\n1 1 1\n2,5 2,5 2,5\n4,5 5,5.6,5\n";
    const QByteArray pointAfterFirstValue = "1 3 3 0\n1 1 1\n1 1 1\n4,5.5,5 6,5\n";
    for (const QByteArray& text : {shortRow, damaged, pointInLastRow, pointAfterFirstValue}) {
        SCOPED_TRACE(text.toStdString());
        const ReadResult r = readNtsys(text);
        EXPECT_FALSE(r.notTaken);
        EXPECT_EQ(r.error, "The file holds 8 values where its header announces 9");
    }
}

// A file holding fewer values than its header announces is refused with their count, whether
// its values have points or commas that separate them.
TEST_F(ExchangeFormatsTest, NtsysShortMatrixRefusedWithItsCount) {
    const struct {
        const char* what;
        QByteArray text;
        const char* error;
    } cases[] = {
        {"points, a row cut short", "1 2 2 0\n1.5 2.5\n3.5\n",
         "The file holds 3 values where its header announces 4"},
        {"points, labels at the beginning", "1 2B 2 0\na 1.5 2.5\nb\n",
         "The file holds 2 values where its header announces 4"},
        {"points, no matrix at all", "1 2 3 0\n",
         "The file holds 0 values where its header announces 6"},
        {"a symmetric matrix cut short", "2 3 3 0\n1\n2 3\n4 5\n",
         "The file holds 5 values where its header announces 6"},
        {"commas that separate", "1 2 3 0\n1,2,3\n4,5\n",
         "The file holds 5 values where its header announces 6"},
        {"commas that separate, labels at the end", "1 2E 2 0\n1,2,first\n3\n",
         "The file holds 3 values where its header announces 4"},
        {"labels at the end, the last one missing", "1 2E 2 0\n1 2 first\n3 4\n",
         "The file holds 1 row labels where its header announces 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = readNtsys(c.text);
        EXPECT_FALSE(r.notTaken);
        EXPECT_EQ(r.error, c.error);
    }
}

// Commas that separate values read as they always have, text after the matrix included.
TEST_F(ExchangeFormatsTest, NtsysCommaSeparatorsStillSeparate) {
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"commas only", "1 2 2 0\n1,2\n3,4\n"},
        {"commas and blanks", "1 2 2 0\n1, 2\n3 ,4\n"},
        {"text with commas after the matrix", "1 2 2 0\n1,2\n3,4\nend, of file 5,6\n"},
        {"all on one line", "1 2 2 0\n1,2,3,4\n"},
        {"commas between pairs, blanks between them", "1 1 4 0\n1,2 3,4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = readNtsys(c.text);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        const QStringList all = exchangeRowCells(r.content, 3) + exchangeRowCells(r.content, 4);
        EXPECT_EQ(all, QStringList({"1", "2", "3", "4"}));
    }
    const ReadResult labelled = readNtsys("1 2B 2 0\na,1,2\nb,3,4\n");
    ASSERT_TRUE(labelled.ok());
    EXPECT_EQ(labelled.content.at(3, 4), "b");
    EXPECT_EQ(exchangeRowCells(labelled.content, 4), QStringList({"3", "4"}));
}

// ---- RASC ----

TEST_F(ExchangeFormatsTest, RascSetOfThreeFiles) {
    const QByteArray dat = exchangeFixture("wells.dat");
    ASSERT_TRUE(israscFile(dat));
    const ReadResult r =
        readRasc(dat, exchangeFixture("wells.dic"), exchangeFixture("wells.dep"), '.');
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const GridContent& g = r.content;
    EXPECT_EQ(g.at(4, 0), "Globigerina_bulloides");
    EXPECT_EQ(g.at(10, 2), "Sphaeroidinella_dehiscens");
    EXPECT_EQ(g.at(3, 3), "Well_A");
    EXPECT_EQ(g.at(3, 4), "Well_B");
    // Events 3, 5 and -7 (7 on the level of 5) at 100.00 and 250.50.
    EXPECT_EQ(exchangeRowCells(g, 3), QStringList({"0", "0", "100", "0", "250.5", "0", "250.5"}));
    // The short last depth line of well B, as the program writes it, is read as depths.
    EXPECT_EQ(exchangeRowCells(g, 4), QStringList({"10", "20", "20", "30", "0", "0", "0"}));
    EXPECT_EQ(exchangeRowCells(g, 5), QStringList());
    // In the locale's general format.
    EXPECT_EQ(readRasc(dat, exchangeFixture("wells.dic"), exchangeFixture("wells.dep"), ',')
                  .content.at(8, 3),
              "250,5");
}

TEST_F(ExchangeFormatsTest, RascIntegerDepthsAndBadSets) {
    const QByteArray dic = "a\nb\nc\nLAST\n";
    const QByteArray dat = "w1\n   1  -2   3-999\nw2\n   3-999\nLAST\n";
    const QByteArray line78 = "00100 01200 00000 " + QByteArray("00000 ").repeated(9) + "00000 ";
    ASSERT_EQ(line78.size(), 78);
    const QByteArray dep = "w2\nskipped\n" + QByteArray("00050 ").repeated(13) + "\nw1\nskipped\n" +
                           line78 + "\nLAST\n";
    const ReadResult r = readRasc(dat, dic, dep, '.');
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(exchangeRowCells(r.content, 3), QStringList({"100", "100", "1200"}));
    EXPECT_EQ(exchangeRowCells(r.content, 4), QStringList({"0", "0", "50"}));

    // A well the data file lacks.
    const ReadResult lost = readRasc(dat, dic, "DECIMAL DEPTH FILE\nw9\nx\ny\nLAST\n", '.');
    EXPECT_EQ(lost.error, "Could not find well w9 in depth file");
    // The depth file opened as the data file is not taken.
    EXPECT_TRUE(readRasc("DECIMAL DEPTH FILE\nw\nLAST\n", dic, dep, '.').notTaken);
    // A well list without its -999, an event beyond the dictionary, no depth for a level.
    const ReadResult open = readRasc("w1\n   1   5\nLAST\n", dic, "", '.');
    ASSERT_TRUE(open.ok());
    EXPECT_EQ(open.content.at(8, 2), "E");
    EXPECT_EQ(open.content.at(8, 3), "");
    EXPECT_EQ(exchangeRowCells(open.content, 3), QStringList({"", "0", "0", "0"}));
    EXPECT_FALSE(israscFile("LAST\n\n"));
    EXPECT_TRUE(israscFile("x\r\nLAST"));
}

TEST_F(ExchangeFormatsTest, RascWriterEventsDepthsAndRoundTrip) {
    GridContent g = resetContent();
    g.set(3, 3, "well_one");
    const QStringList values = {"0", "12.5", "12.5", "3"};
    for (int k = 0; k < 4; ++k) g.set(4 + k, 3, values[k]);
    g.set(3, 4, "w2");
    for (int k = 0; k < 4; ++k) g.set(4 + k, 4, QString::number(k + 1));
    g.set(4, 0, "first_event");
    const RascFiles f = writeRascFiles(g);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_EQ(f.dic, "first event\r\nB\r\nC\r\nD\r\nLAST\r\n");
    // Event 4 first, then 2 and 3 on one level; after the last event -999.
    EXPECT_EQ(f.dat, "well one\r\n   4   2  -3-999\r\nw2\r\n   1   2   3   4-999\r\nLAST\r\n");
    EXPECT_EQ(f.dep,
              "DECIMAL DEPTH FILE\r\nwell one\r\nM000.000000.0\r\nAUTHOR none\r\n"
              "0003.00,0012.50\r\nw2\r\nM000.000000.0\r\nAUTHOR none\r\n"
              "0001.00,0002.00,0003.00,0004.00\r\nLAST\r\n");
    // The program reads its own set back to the same values.
    const ReadResult back = readRasc(f.dat, f.dic, f.dep, '.');
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(exchangeRowCells(back.content, 3), values);
    EXPECT_EQ(exchangeRowCells(back.content, 4), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(back.content.at(3, 3), "well_one");

    // Nine values fill a line of 71 characters; the tenth starts the next line.
    GridContent ten = resetContent();
    for (int k = 0; k < 21; ++k) ten.set(4 + k, 3, QString::number(k + 1));
    const RascFiles t = writeRascFiles(ten);
    const QStringList depLines = QString::fromUtf8(t.dep).split("\r\n");
    EXPECT_EQ(depLines[4].size(), 71);
    EXPECT_EQ(depLines[6], "0019.00,0020.00,0021.00");
    const QStringList datLines = QString::fromUtf8(t.dat).split("\r\n");
    EXPECT_EQ(datLines[1].size(), 80);
    EXPECT_EQ(datLines[2], "  21-999");
    EXPECT_EQ(exchangeRowCells(readRasc(t.dat, t.dic, t.dep, '.').content, 3).size(), 21);
}

TEST_F(ExchangeFormatsTest, RascWriterRefusesCellsItCannotWrite) {
    const struct {
        const char* text;
        QString error;
    } cases[] = {
        {"", "Empty cell in row r column B"},
        {"abc", "Invalid value \"abc\" in row r column B"},
        {"12345",
         "The depth 12345 in row r column B does not fit the seven characters of a "
         "RASC depth field"},
        {"0.001",
         "The depth 0.001 in row r column B does not fit the seven characters of a "
         "RASC depth field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        GridContent g = resetContent();
        g.set(3, 3, "r");
        g.set(4, 3, "1");
        g.set(5, 3, c.text);
        g.set(6, 3, "2");
        const RascFiles f = writeRascFiles(g);
        EXPECT_FALSE(f.error.isEmpty());
        EXPECT_EQ(f.error, c.error);
        EXPECT_TRUE(f.dat.isEmpty());
    }
    GridContent many = resetContent(102, 1003);
    many.set(1002, 3, "1");
    EXPECT_EQ(writeRascFiles(many).error, "A RASC set holds at most 998 events");
}

// ---- DATUM ----

TEST_F(ExchangeFormatsTest, DatumSectionsLevelsAndRanges) {
    const QByteArray bytes = exchangeFixture("sections.dat");
    ASSERT_TRUE(isbgdatumFile(bytes));
    const ReadResult r = readBgDatum(bytes);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const GridContent& g = r.content;
    EXPECT_EQ(g.at(4, 1), "Group");
    EXPECT_EQ(g.at(4, 2), "Section");
    const QStringList names = {"North-3", "North-2", "North-1", "South-2", "South-1"};
    const QStringList sections = {"North", "North", "North", "South", "South"};
    // Globigerina 1-2 and Orbulina 2-3 in North; Orbulina 1-2 in South; Hastigerina reversed.
    const QList<QStringList> cells = {
        {"0", "1", "0"}, {"1", "1", "0"}, {"1", "0", "0"}, {"0", "1", "0"}, {"0", "1", "0"}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g.at(3, k + 3), names[k]);
        EXPECT_EQ(g.at(4, k + 3), sections[k]);
        EXPECT_EQ(exchangeRowCells(g, k + 3).mid(1), cells[k]) << k;
    }
    EXPECT_EQ(g.at(5, 2), "Globigerina");
    EXPECT_EQ(g.at(7, 2), "Hastigerina");
    EXPECT_EQ(g.at(4, 8), "");
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].kind, ReadNotice::Warning);
    EXPECT_EQ(r.notices[0].text, "Reversed FAD-LAD: taxon Hastigerina in section South");
}

TEST_F(ExchangeFormatsTest, DatumOddInputAndDictionary) {
    EXPECT_TRUE(readBgDatum("{x} SECTION s: from 1 to 2").notTaken);
    EXPECT_FALSE(isbgdatumFile("datum2"));
    // A token where a section is due ends the read; a section cut short ends it too.
    const ReadResult stop = readBgDatum("datum SECTION a lo 1 hi 1 t 1 1 SECTION b lo 1");
    ASSERT_TRUE(stop.ok());
    EXPECT_EQ(stop.content.at(3, 3), "a-1");
    EXPECT_EQ(stop.content.at(5, 3), "1");
    EXPECT_EQ(stop.content.at(3, 4), "2");
    EXPECT_EQ(readBgDatum("DATUM STOP SECTION a lo 1 hi 1 t 1 1").error, "The file holds no data");
    const ReadResult bad = readBgDatum("DATUM SECTION a lo 1 hi x");
    EXPECT_EQ(bad.error, "Invalid level \"x\" in section a");
    EXPECT_EQ(readBgDatum("DATUM SECTION a lo 1 hi 1 t 1 y").error,
              "Invalid level \"y\" in section a");
    const QString tooManyLevels =
        "The header of the file asks for a table too large to open: "
        "more than 100000 levels in all sections";
    EXPECT_EQ(readBgDatum("DATUM SECTION a lo 0 hi 2000000000").error, tooManyLevels);
    // The bound counts the levels of all sections.
    EXPECT_TRUE(readBgDatum("DATUM SECTION a lo 1 hi 100000 t 1 1").ok());
    EXPECT_EQ(readBgDatum("DATUM SECTION a lo 1 hi 60000 SECTION b lo 1 hi 40001").error,
              tooManyLevels);
    // An unclosed title or comment runs to the end.
    EXPECT_EQ(readBgDatum("DATUM TITLE \"open SECTION a lo 1 hi 1 t 1 1").error,
              "The file holds no data");
    EXPECT_EQ(readBgDatum("DATUM {open").error, "The file holds no data");

    const DatumDictionary d = readBgDictionary(exchangeFixture("sections.dct"));
    ASSERT_EQ(d.codes.size(), 3);
    EXPECT_EQ(d.codes[1], "Orbulina");
    EXPECT_EQ(d.names[1], "Orbulina universa");
    // The code ends at its first separator; control characters leave the name.
    const DatumDictionary odd = readBgDictionary(
        "\n  a-b\tc\x01"
        "d\ncode\n");
    EXPECT_EQ(odd.codes, QStringList({"a", "code"}));
    EXPECT_EQ(odd.names, QStringList({"bcd", ""}));
    EXPECT_EQ(readBgDictionary(QByteArray("x y\n").repeated(3100)).codes.size(), 3000);
}

// The limits are checked on the whole file before anything is built: a file that asks for too
// much is refused after one pass over its words, whichever limit it passes and wherever.
TEST_F(ExchangeFormatsTest, DatumLimitsAreCheckedBeforeTheTableIsBuilt) {
    // 20 000 sections of five levels, each with a taxon of its own: the rows fit
    // (100 000), but every taxon is a column over all rows. After section k the table holds
    // 5 k^2 cells, 20 million after section 2 000; section 2 001 asks for 20 010 000.
    QByteArray sections = "DATUM\n";
    for (int k = 1; k <= 20000; ++k)
        sections +=
            "SECTION s" + QByteArray::number(k) + " lo 1 hi 5 t" + QByteArray::number(k) + " 1 5\n";
    const QString tooManyCells =
        "The header of the file asks for a table too large to open: more "
        "than 20000000 cells (levels \u00d7 taxa)";
    EXPECT_EQ(readBgDatum(sections).error, tooManyCells);
    // One section of 100 000 levels and a range over all of them written 201 times: each
    // entry writes its range again, 20.1 million writes into a table of 100 000 cells.
    QByteArray repeated = "DATUM SECTION a lo 1 hi 100000\n";
    for (int k = 0; k < 201; ++k) repeated += "t 1 100000\n";
    EXPECT_EQ(readBgDatum(repeated).error,
              "The file is too large to open: more than 20000000 presences marked by its ranges");
    // 201 taxa over one section of 100 000 levels, each a column over every level: a file of
    // 3 kB asking for 20.1 million cells, refused at the taxon that passes the limit.
    QByteArray wide = "DATUM SECTION a lo 1 hi 100000\n";
    for (int k = 1; k <= 201; ++k) wide += "t" + QByteArray::number(k) + " 1 1\n";
    EXPECT_EQ(readBgDatum(wide).error,
              "The file is too large to open: more than 20000000 cells (levels \u00d7 taxa)");
    // Written twice, the range reads as once.
    const ReadResult fits = readBgDatum("DATUM SECTION a lo 1 hi 100000\nt 1 100000 t 1 100000");
    ASSERT_TRUE(fits.ok()) << fits.error.toStdString();
    EXPECT_EQ(fits.content.at(5, 2), "t");
    EXPECT_EQ(fits.content.at(5, 3), "1");
    EXPECT_EQ(fits.content.at(5, 100002), "1");
    EXPECT_EQ(fits.content.at(3, 100002), "a-1");
    // A level that is no number after a limit passed: the limit's message, as the file reads.
    EXPECT_EQ(readBgDatum(sections + "SECTION z lo 1 hi x").error, tooManyCells);
    EXPECT_EQ(readBgDatum("DATUM SECTION z lo 1 hi x\n" + sections).error,
              "Invalid level \"x\" in section z");
}

// ---- Files without data ----

// A file cut before its first data, or one of names alone, would open as an empty table: it is
// refused.
TEST_F(ExchangeFormatsTest, FilesThatHoldNoDataAreRefused) {
    const QByteArray nexus = exchangeFixture("hominids.nex");
    const QByteArray fasta = exchangeFixture("cytb.fas");
    const QByteArray datum = exchangeFixture("sections.dat");
    const struct {
        const char* what;
        ReadResult (*read)(const QByteArray&);
        QByteArray text;
    } cases[] = {
        {"Nexus header and comment", readNexus, nexus.left(nexus.indexOf("BEGIN TAXA"))},
        {"Nexus cut in its taxa block", readNexus, nexus.left(nexus.indexOf("BEGIN CHARACTERS"))},
        {"Nexus of trees", readNexus, "#NEXUS\nbegin trees;\ntree t = (a,(b,c));\nend;\n"},
        {"FASTA header", readFasta, fasta.left(fasta.indexOf('\n') + 1)},
        {"FASTA headers", readFasta, ">a\n>b\n\n"},
        {"DATUM title", readBgDatum, datum.left(datum.indexOf("SECTION"))},
        {"DATUM cut in a section", readBgDatum, datum.left(datum.indexOf("to 3"))},
        {"DATUM of sections without taxa", readBgDatum, "DATUM SECTION a lo 1 hi 3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadResult r = c.read(c.text);
        EXPECT_FALSE(r.notTaken);
        EXPECT_EQ(r.error, "The file holds no data");
    }
    // A RASC set of wells without events.
    EXPECT_EQ(readRasc("Well A\n-999\nLAST\n", "LAST\n", "DECIMAL DEPTH FILE\nLAST\n", '.').error,
              "The file holds no data");
}

// ---- Arlequin ----

TEST_F(ExchangeFormatsTest, ArlequinHaplotypesOfTwoSamples) {
    const QByteArray bytes = exchangeFixture("haplotypes.arp");
    ASSERT_TRUE(isarlequinFile(bytes));
    const ReadResult r = readArlequin(bytes);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const GridContent& g = r.content;
    EXPECT_EQ(g.at(4, 1), "Group");
    EXPECT_EQ(g.at(4, 2), "4");
    EXPECT_EQ(g.at(5, 2), "5");
    const QStringList names = {"1_1", "1_2", "1_3", "2_1", "2_2"};
    const QStringList samples = {"0", "0", "0", "1", "1"};
    const QStringList data = {"ACGTA", "ACG?A", "ACCTA", "TCGTA", "TCGTT"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(g.at(3, k + 3), names[k]);
        EXPECT_EQ(g.at(4, k + 3), samples[k]);
        EXPECT_EQ(exchangeRowCells(g, k + 3).mid(1), charCells(data[k]));
    }
    EXPECT_EQ(g.at(3, 8), "6");
    EXPECT_EQ(g.at(4, 8), "");
}

// NbSamples is not used: the samples are those the file holds whole. A sample whose size is
// bad or whose keywords are damaged would lose its individuals: refused, naming the sample.
TEST_F(ExchangeFormatsTest, ArlequinSamplesAreThoseTheFileHolds) {
    const QByteArray whole = exchangeFixture("haplotypes.arp");
    auto changed = [&whole](const char* from, const char* to) {
        QByteArray b = whole;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(from, to);
    };
    for (const char* announced : {"NbSamples=3", "NbSamples=1"}) {
        SCOPED_TRACE(announced);
        const ReadResult r = readArlequin(changed("NbSamples=2", announced));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.content.at(3, 7), "2_2");
        EXPECT_EQ(exchangeRowCells(r.content, 7), QStringList({"1", "T", "C", "G", "T", "T"}));
        EXPECT_EQ(r.content.at(4, 8), "");
    }

    const struct {
        QByteArray text;
        QString error;
    } cases[] = {
        {changed("SampleSize=2", "SampleSize=-3"),
         "Invalid SampleSize \"-3\" of sample 2 (\"Population 2\")"},
        {changed("SampleSize=3", "SampleSize=three"),
         "Invalid SampleSize \"three\" of sample 1 (\"Population 1\")"},
        {changed("SampleSize=2", "SampleSzie=2"),
         "Sample 2 (\"Population 2\") has no SampleSize before its SampleData"},
        {changed("SampleSize=3", "Sample Size=3"),
         "Sample 1 (\"Population 1\") has no SampleSize before its SampleData"},
        {changed("SampleData= {\r\n      1_1", "SampleDat= {\r\n      1_1"),
         "Sample 1 (\"Population 1\") has no SampleData"},
        {changed("SampleData= {\r\n      2_1", "Sample Data= {\r\n      2_1"),
         "Sample 2 (\"Population 2\") has no SampleData"},
        {whole.left(whole.indexOf("SampleData= {\r\n      2_1")),
         "The file ends inside sample 2, before its SampleData"},
        {"[Profile]\n[Data]\n[[Samples]]\nSampleSize=0\nSampleData={\n}\n[[Structure]]\n",
         "The file holds no data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        const ReadResult r = readArlequin(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
    }
}

TEST_F(ExchangeFormatsTest, ArlequinGenotypesFrequenciesAndProfiles) {
    // Genotypic data with the default separator: every second character an allele, the second
    // line's alleles after the first line's, the missing symbol as "?".
    const ReadResult geno = readArlequin(
        "[Profile]\nGenotypicData=1\nMissingData='-'  # quoted\n[Data]\n[[Samples]]\n"
        "SampleName=\"p\"\nSampleSize=1\nSampleData={\n  ind1 1 a b - d\n       e f g h\n}\n");
    ASSERT_TRUE(geno.ok());
    EXPECT_EQ(exchangeRowCells(geno.content, 3),
              QStringList({"0", "A", "B", "?", "D", "E", "F", "G", "H"}));
    // FREQUENCY data: the rest of the line after the name.
    const ReadResult freq = readArlequin(
        "[Profile]\nDataType=FREQUENCY\n[Data]\n[[Samples]]\nSampleSize=2\nSampleData={\n"
        "h1 0.25\nh2 0.75 x\n}\n");
    ASSERT_TRUE(freq.ok());
    EXPECT_EQ(exchangeRowCells(freq.content, 4), QStringList({"0", "0.75 x"}));
    // A profile value that must be an integer.
    EXPECT_EQ(readArlequin("[Profile]\nNbSamples=two\n[Data]\n").error,
              "Invalid value \"two\" of NbSamples");
    // A file that ends in its profile is cut short: refused. A sample size larger than its
    // individuals, the sample closed: the read ends without harm.
    EXPECT_EQ(readArlequin("[Profile]\nDataType=DNA\n").error,
              "The file ends in its profile, before the [Data] section");
    const ReadResult shortSample = readArlequin(
        "[Profile]\nLocusSeparator=NONE\n[Data]\n[[Samples]]\nSampleSize=99\nSampleData={\n"
        "a 1 AC\n}\nSampleSize=1\nSampleData={\nb 1 GT\n}\n");
    ASSERT_TRUE(shortSample.ok());
    EXPECT_EQ(exchangeRowCells(shortSample.content, 4), QStringList({"1", "G", "T"}));
    EXPECT_FALSE(isarlequinFile(" [Profile]"));

    qsizetype next = 0;
    EXPECT_EQ(arltoken("  SampleSize= 3", next), "SampleSize");
    EXPECT_EQ(next, 12);
    EXPECT_EQ(endline("  SampleSize= 3  # c", next), "3");
    EXPECT_EQ(endline("x", 5), "");
}

}  // namespace formats
