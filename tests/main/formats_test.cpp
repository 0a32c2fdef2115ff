// The data-file readers and writers on their own, without a window: text decoding, the own
// format and its older form, the text import's field splitting and placement, the exports,
// and Excel workbooks written by the program and read back with FreeXL.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "main/formats/exports.h"
#include "main/formats/gridcontent.h"
#include "main/formats/textcodec.h"
#include "main/formats/textimport.h"
#include "main/formats/vornformat.h"
#include "main/formats/xlsreader.h"
#include "main/formats/xlswriter.h"
#include "support/testkit.h"

namespace formats {

namespace {

QByteArray bytesOf(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(char(v));
    return b;
}

// A default grid with data cells and attributes set.
GridContent sampleGrid() {
    GridContent g = resetContent();
    g.set(4, 1, "Group");
    g.set(5, 1, "Nominal");
    g.set(4, 2, "Site");
    g.set(5, 2, "Depth");
    g.set(1, 3, "Red");
    g.set(2, 3, "Fill triang");
    g.set(3, 3, "North");
    g.set(4, 3, "1");
    g.set(5, 3, "2.5");
    g.set(4, 5, "3");
    g.set(6, 5, "x");
    return g;
}

QString writeTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

}  // namespace

class FormatsTest : public VornTest {};

// ---- Text decoding ----

TEST_F(FormatsTest, ByteOrderMarkSelectsTheEncodingElseUtf8ElseWindows1252) {
    const QString omega = QString::fromUtf8("\xCE\xA9");  // Greek capital omega
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"UTF-8 mark", bytesOf({0xEF, 0xBB, 0xBF, ':', 0xCE, 0xA9}), ":" + omega},
        {"UTF-16LE mark", bytesOf({0xFF, 0xFE, ':', 0, 0xA9, 0x03}), ":" + omega},
        {"UTF-16BE mark", bytesOf({0xFE, 0xFF, 0, ':', 0x03, 0xA9}), ":" + omega},
        {"UTF-32LE mark", bytesOf({0xFF, 0xFE, 0, 0, ':', 0, 0, 0}), ":"},
        {"UTF-32BE mark", bytesOf({0, 0, 0xFE, 0xFF, 0, 0, 0, ':'}), ":"},
        {"valid UTF-8", bytesOf({'a', 0xC3, 0xA9}), QString::fromUtf8("a\xC3\xA9")},
        // 0xE9 alone is no UTF-8: the whole text is Windows-1252 (e acute, euro sign, and an
        // unassigned byte kept as its C1 control).
        {"Windows-1252", bytesOf({'a', 0xE9, 'b', 0x80, 0x81}),
         QString("a") + QChar(0xE9) + "b" + QChar(0x20AC) + QChar(0x81)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedText d = decodeText(c.bytes);
        EXPECT_EQ(d.text, c.text);
        EXPECT_FALSE(d.hasNul);
    }
    EXPECT_TRUE(decodeText(bytesOf({'a', 0, 'b'})).hasNul);
    EXPECT_EQ(firstCharacter(bytesOf({0xFF, 0xFE, '.', 0})), QChar('.'));
}

TEST_F(FormatsTest, LinesEndWithCrLfLfOrCr) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_EQ(splitLines("a\n\r"), QStringList({"a", ""}));
    EXPECT_TRUE(splitLines("").isEmpty());
    for (const char* text : {"a\r\nb\nc\rd", "a\r\n\r\nb\r\n", "a\n\r", "", "x"})
        EXPECT_EQ(countLines(text), splitLines(text).size()) << text;
}

TEST_F(FormatsTest, EmptyAndBinaryFilesAreNoText) {
    EXPECT_EQ(loadTextLines("").error, emptyFileMessage);
    EXPECT_EQ(loadTextLines(" \r\n\t\r\n").error, emptyFileMessage);
    EXPECT_EQ(loadTextLines(bytesOf({0xEF, 0xBB, 0xBF})).error, emptyFileMessage);
    EXPECT_EQ(loadTextLines(bytesOf({'P', 'K', 3, 4, 0, 0})).error, notTextMessage);
    // A refusal names the limit passed.
    EXPECT_EQ(loadTextLines(QByteArray("x\n").repeated(maxGridRows + 1)).error,
              "The file is too large to open: more than 2000003 lines");
    EXPECT_EQ(readVorn(":" + QByteArray(maxGridRows + 1, '\n')).error,
              "The file is too large to open: more than 2000000 rows");
    const TextLines ok = loadTextLines("1,2\r\n3,4");
    EXPECT_TRUE(ok.error.isEmpty());
    EXPECT_EQ(ok.lines, QStringList({"1,2", "3,4"}));
}

// ---- Own format ----

TEST_F(FormatsTest, OwnFormatWritesEveryCellFollowedByTab) {
    // Data in rows 3..5 and columns 4..6: five lines (types, names, three rows) of six fields.
    const QByteArray bytes = writeVornBytes(sampleGrid(), {});
    const QStringList lines = QString::fromUtf8(bytes).split("\r\n");
    ASSERT_EQ(lines.size(), 6);  // the last line end leaves an empty piece
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[0], ":\t\t\tGroup\tNominal\t-\t");
    EXPECT_EQ(lines[1], "\t\t\tSite\tDepth\tC\t");
    EXPECT_EQ(lines[2], "Red\tFill triang\tNorth\t1\t2.5\t\t");
    EXPECT_EQ(lines[3], "Black\tDot\t2\t\t\t\t");
    EXPECT_EQ(lines[4], "Black\tDot\t3\t3\t\tx\t");
    for (const QString& l : lines.mid(0, 5)) EXPECT_EQ(l.count('\t'), 6);
}

TEST_F(FormatsTest, OwnFormatKeepsEveryTextExactly) {
    // Texts the format has to protect: a leading point, quotes, TABs and line breaks inside a
    // cell, a colour cell that looks like a picture line, blanks and letters beyond Latin-1.
    const QStringList texts = {".5",
                               ".",
                               "\"quoted\" text",
                               "\"",
                               "a\tb",
                               "one\r\ntwo",
                               "lone\rcr",
                               "  padded  ",
                               "x\"y\"",
                               "\xCE\xA9 Ω",
                               "<image 1>/etc/passwd"};
    GridContent g = resetContent();
    for (int i = 0; i < texts.size(); ++i) g.set(4 + i, 3, texts[i]);
    g.set(1, 4, "<image 2>x.png");  // colour cell
    g.set(4, 4, "1");
    g.set(5, 2, "name\twith tab");
    g.imageNames[3] = "/pictures/fish.png";
    std::array<QString, 9> images;
    images[3] = "/pictures/fish.png";
    const ReadResult back = readVorn(writeVornBytes(g, images));
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    for (int i = 0; i < texts.size(); ++i) EXPECT_EQ(back.content.at(4 + i, 3), texts[i]) << i;
    EXPECT_EQ(back.content.at(1, 4), "<image 2>x.png");
    EXPECT_EQ(back.content.at(5, 2), "name\twith tab");
    EXPECT_EQ(back.content.at(1, 3), "Black");
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(back.content.imageSet[std::size_t(k)], k == 3);
    EXPECT_EQ(back.content.imageNames[3], "/pictures/fish.png");
    // Two grid lines and the data rows 3 and 4: at least 40 rows.
    EXPECT_EQ(back.content.rows, 40);
}

TEST_F(FormatsTest, OwnFormatReaderLayout) {
    // Ten grid lines and a picture line: 40 rows; rows 11..39 keep the defaults.
    QString file = ":\t\tdropped\t-\t\r\n\t\t\tA\t\r\n";
    for (int r = 3; r <= 10; ++r)
        file += "Blue\tX\tr" + QString::number(r) + "\t" + QString::number(r) + "\t\r\n";
    file += "<image 1>pic.png\r\n<other line>\r\n";
    const ReadResult res = readVorn(file.toUtf8());
    ASSERT_TRUE(res.ok());
    const GridContent& g = res.content;
    EXPECT_EQ(g.rows, 40);
    EXPECT_EQ(g.at(1, 1), ":");
    EXPECT_EQ(g.at(3, 1), "");  // the type cell of the name column is dropped
    EXPECT_EQ(g.at(3, 10), "r10");
    EXPECT_EQ(g.at(4, 10), "10");
    EXPECT_EQ(g.at(1, 11), "Black");
    EXPECT_EQ(g.at(3, 39), "37");
    EXPECT_EQ(g.at(4, 11), "");
    EXPECT_EQ(g.imageNames[1], "pic.png");
    // An empty field leaves the emptied grid's cell (the name of column B stays "B").
    EXPECT_EQ(g.at(5, 2), "B");
    // A line longer than the grid grows it.
    const ReadResult wide = readVorn((":\t" + QString("\tv").repeated(40) + "\r\n").toUtf8());
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide.content.cols, 43);  // ":", an empty field and 40 values
    EXPECT_EQ(wide.content.at(42, 1), "v");
}

TEST_F(FormatsTest, OwnFormatReadsOlderWritersQuotes) {
    // Files of earlier writers hold texts unescaped: a field that begins with a quote is cut at
    // its closing quote, or runs to the end of the field without one.
    const ReadResult res =
        readVorn(":\t\t\t-\t-\t-\t\r\n\t\t\t\"abc\"def\t\"open\tx y\"z\t\r\n\"3\t\r\n");
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.content.at(4, 2), "abc");
    EXPECT_EQ(res.content.at(5, 2), "open");
    EXPECT_EQ(res.content.at(6, 2), "x y\"z");
    EXPECT_EQ(res.content.at(1, 3), "3");
}

TEST_F(FormatsTest, OwnFormatReadsAsciiBytesAsTheDecodedText) {
    // A plain ASCII file is read from its bytes, any other from its decoded text: with a UTF-8
    // byte-order mark in front the same lines give the same grid.
    const QByteArray files[] = {
        ":\t\t\t-\t\r\n\t\t\tA\t\r\nRed\tX\tr1\t1.5\t\r\n<image 2>p.png\r\n",
        ":\t\t\t-\t\n\t\t\t\"a\tb\"\t\r\"x\"\"y\"\t\"open\r\n\t\t\t\"c\r\nd\"\t\r",
        ":\t\r\n<other>\r\nBlue\t\t\t\t\t7\t",
    };
    for (const QByteArray& ascii : files) {
        SCOPED_TRACE(ascii.toStdString());
        const ReadResult plain = readVorn(ascii);
        const ReadResult decoded = readVorn("\xEF\xBB\xBF" + ascii);
        ASSERT_TRUE(plain.ok());
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(plain.content.rows, decoded.content.rows);
        EXPECT_EQ(plain.content.cols, decoded.content.cols);
        EXPECT_EQ(plain.content.cells, decoded.content.cells);
        EXPECT_EQ(plain.content.imageNames, decoded.content.imageNames);
    }
    // Spot checks of the second file: quoted TAB, doubled quote, unclosed quote, quoted CR LF.
    const GridContent g = readVorn(files[1]).content;
    EXPECT_EQ(g.at(4, 2), "a\tb");
    EXPECT_EQ(g.at(1, 3), "x\"y");
    EXPECT_EQ(g.at(2, 3), "open");
    EXPECT_EQ(g.at(4, 4), "c\r\nd");
}

TEST_F(FormatsTest, OwnFormatRefusesBadPictureLinesAndHugeTables) {
    for (const char* line : {"<image 9>a.png", "<image x>a.png", "<image", "<image 0>a"}) {
        SCOPED_TRACE(line);
        const ReadResult res = readVorn(QByteArray(":\t\r\n") + line + "\r\n");
        EXPECT_FALSE(res.ok());
        EXPECT_TRUE(res.error.startsWith("Invalid picture symbol line"));
    }
    const ReadResult wide = readVorn(":" + QByteArray(maxGridColumns + 1, '\t'));
    EXPECT_FALSE(wide.ok());
    EXPECT_EQ(wide.error, "The file is too large to open: more than 100000 columns");
    EXPECT_EQ(readVorn(bytesOf({':', '\t', 0, 1})).error, notTextMessage);
}

// ---- Older own format ----

TEST_F(FormatsTest, OlderFormatPrefixesAndFields) {
    const QString file =
        ".  _2_Habitat _1_Size   Mass\r\n"
        "_12_Alpha  3  .  7\r\n"
        "\"Beta gamma\"\t4 .5 .\r\n"
        "\"Delta  epsilon\" 5\r\n"
        "_3xPlain\t6 _kept\r\n"
        "\r\n";
    const ReadResult res = readOldVorn(file.toUtf8());
    ASSERT_TRUE(res.ok()) << res.error.toStdString();
    const GridContent& g = res.content;
    EXPECT_EQ(g.rows, 8);  // six lines (the last one empty) and the two attribute rows
    EXPECT_EQ(g.at(4, 2), "Habitat");
    EXPECT_EQ(g.at(4, 1), "Nominal");
    EXPECT_EQ(g.at(5, 2), "Size");
    EXPECT_EQ(g.at(5, 1), "Ordinal");
    EXPECT_EQ(g.at(6, 2), "Mass");
    EXPECT_EQ(g.at(6, 1), "-");
    // "_12_": symbol and colour 12, four characters removed; "." is a missing value.
    EXPECT_EQ(g.at(3, 3), "Alpha");
    EXPECT_EQ(g.at(2, 3), "Fill triang");
    EXPECT_EQ(g.at(1, 3), "Yellow");
    EXPECT_EQ(g.at(4, 3), "3");
    EXPECT_EQ(g.at(5, 3), "");
    EXPECT_EQ(g.at(6, 3), "7");
    // A quoted name keeps its blank; a TAB after it separates the values. A value written
    // with a leading point is a value, not a missing mark.
    EXPECT_EQ(g.at(3, 4), "Beta gamma");
    EXPECT_EQ(g.at(4, 4), "4");
    EXPECT_EQ(g.at(5, 4), ".5");
    EXPECT_EQ(g.at(6, 4), "");
    // Without a TAB, the value after a quoted name stays in the quoted field.
    EXPECT_EQ(g.at(3, 5), "Delta  epsilon");
    EXPECT_EQ(g.at(4, 5), "");
    // "_3x": symbol and colour 3, three characters removed.
    EXPECT_EQ(g.at(3, 6), "Plain");
    EXPECT_EQ(g.at(2, 6), "X");
    EXPECT_EQ(g.at(1, 6), "Green");
    EXPECT_EQ(g.at(5, 6), "_kept");  // values carry no prefix
}

TEST_F(FormatsTest, OlderFormatRefusesPrefixWithoutDigit) {
    for (const char* file : {". _x_Name\r\n", ". A\r\n_q_row 1\r\n", ". A\r\n_\r\n"}) {
        SCOPED_TRACE(file);
        const ReadResult res = readOldVorn(file);
        EXPECT_FALSE(res.ok());
        EXPECT_TRUE(res.error.startsWith("Invalid prefix")) << res.error.toStdString();
    }
}

// ---- Text import ----

TEST_F(FormatsTest, ImportLineSplitting) {
    struct Case {
        const char* line;
        Separator sep;
        QStringList fields;
    };
    const Case cases[] = {
        {"1,2,3", Separator::Comma, {"1", "2", "3"}},
        {"1,,3", Separator::Comma, {"1", "", "3"}},
        {"1,2,", Separator::Comma, {"1", "2"}},
        {",2", Separator::Comma, {"", "2"}},
        {" a ,\"b,c\"", Separator::Comma, {" a", "\"b", "c\""}},
        {"a\t\tb\t", Separator::Tab, {"a", "", "b"}},
        {"a b \t", Separator::Tab, {"a b"}},
        {"   1    2 \t 3  ", Separator::Whitespace, {"1", "2", "3"}},
        {"", Separator::Tab, {}},
        {" \t ", Separator::Whitespace, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(splitImportLine(c.line, c.sep), c.fields);
    }
}

TEST_F(FormatsTest, ImportPlacesLinesFromTheChosenCell) {
    // Only data cells: the first field of the first line goes to (4, 3).
    ReadResult res = importText({"1,2,3", "4,,6"}, {4, 3, Separator::Comma});
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.content.at(4, 3), "1");
    EXPECT_EQ(res.content.at(6, 3), "3");
    EXPECT_EQ(res.content.at(5, 4), "");
    EXPECT_EQ(res.content.at(4, 2), "1");  // columns named by number
    EXPECT_EQ(res.content.at(3, 4), "2");  // rows named by number
    // Types, names and colours from the file.
    res = importText({"\t\t\tNominal\tbogus", "\t\t\tx\ty", "Red\tO\tfirst\t1\t2"},
                     {1, 1, Separator::Tab});
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.content.at(4, 1), "Nominal");
    EXPECT_EQ(res.content.at(5, 1), "bogus");  // fixgrid's to mend
    EXPECT_EQ(res.content.at(5, 2), "y");
    EXPECT_EQ(res.content.at(1, 3), "Red");
    EXPECT_EQ(res.content.at(2, 3), "O");
    EXPECT_EQ(res.content.at(3, 3), "first");
    EXPECT_EQ(res.content.rows, 4);
}

TEST_F(FormatsTest, ImportGridSizeAndGrowth) {
    // 150 lines, only data in rows, names in columns: 152 rows, data rows named 1..149.
    QStringList lines{"a b"};
    for (int i = 1; i < 150; ++i) lines << QString::number(i);
    ReadResult res = importText(lines, {4, 2, Separator::Whitespace});
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.content.rows, 152);
    EXPECT_EQ(res.content.at(3, 151), "149");
    EXPECT_EQ(res.content.at(4, 151), "149");
    EXPECT_EQ(res.content.at(5, 2), "b");
    // 27 fields: the grid grows to 31 columns and the new one is named "27".
    QStringList wide;
    for (int i = 1; i <= 27; ++i) wide << QString::number(i);
    res = importText({wide.join(",")}, {4, 3, Separator::Comma});
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.content.cols, 31);
    EXPECT_EQ(res.content.at(30, 2), "27");
    EXPECT_EQ(res.content.at(30, 1), "-");
    EXPECT_EQ(res.content.at(30, 3), "27");
    // An empty line writes nothing.
    res = importText({"x", "", "y"}, {4, 3, Separator::Tab});
    EXPECT_EQ(res.content.at(4, 4), "");
    EXPECT_EQ(res.content.at(4, 5), "y");
}

// ---- Exports ----

TEST_F(FormatsTest, FixedWidthTextPadsEachColumn) {
    GridContent g;
    g.rows = 2;
    g.cols = 3;
    g.set(0, 0, "ab");
    g.set(1, 0, "x\ty");
    g.set(2, 1, "long text");
    const QByteArray bytes = writeFixedWidthText(g);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              "ab "
              "x y " +
                  QString(10, ' ') + "\r\n" + QString(7, ' ') + "long text \r\n");
}

TEST_F(FormatsTest, RtfTableHoldsNamesRowNamesAndData) {
    GridContent g = sampleGrid();
    g.set(4, 2, "Site {1}\\");
    g.set(4, 4, QString::fromUtf8("\xCE\xA9"));
    const QString rtf = QString::fromLatin1(writeRtfTable(g, 3, 2, 6, 5));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(rtf.count("\\row"), 4);
    EXPECT_EQ(rtf.count("\\cell\r\n"), 16);
    // The cells of the first row, in order.
    QStringList cells;
    const QRegularExpression cell("\\\\intbl (.*)\\\\cell\r\n");
    auto it = cell.globalMatch(rtf);
    while (it.hasNext()) cells << it.next().captured(1);
    EXPECT_EQ(cells.mid(0, 4), QStringList({"", "Site \\{1\\}\\\\", "Depth", "C"}));
    EXPECT_EQ(cells.mid(4, 4), QStringList({"North", "1", "2.5", ""}));
    EXPECT_EQ(cells[9], "\\u937?");
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
}

// ---- Excel ----

TEST_F(FormatsTest, ExcelCellKindsKeepTheirTexts) {
    struct Case {
        const char* locale;
        const char* text;
        XlsCell::Kind kind;
    };
    const Case cases[] = {
        {"en_US", "1.5", XlsCell::Number},    {"en_US", "-20", XlsCell::Number},
        {"en_US", "1.50", XlsCell::Text},     {"en_US", "1E5", XlsCell::Text},
        {"en_US", "1.5E-7", XlsCell::Number}, {"en_US", ".5", XlsCell::Text},
        {"en_US", "1,5", XlsCell::Text},      {"de_DE", "1,5", XlsCell::Number},
        {"en_US", "abc", XlsCell::Text},      {"en_US", "", XlsCell::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        testkit::setLocale(c.locale);
        const XlsCell cell = xlsCellOfText(c.text);
        EXPECT_EQ(cell.kind, c.kind);
        if (cell.kind == XlsCell::Number) {
            EXPECT_EQ(textOfXlsNumber(cell.number), c.text);
        }
    }
}

TEST_F(FormatsTest, WorkbookReadsBackWithFreexl) {
    QTemporaryDir dir;
    // Numbers, strings with every kind of character, a string longer than one record (it is
    // continued), enough strings to fill several records, and empty cells.
    const QString longText = QString("0123456789").repeated(822) + "0";  // the longest
    XlsSheet sheet(300);
    for (int r = 0; r < 300; ++r) {
        sheet[std::size_t(r)].resize(4);
        sheet[std::size_t(r)][0] = {XlsCell::Number, r * 0.25, {}};
        sheet[std::size_t(r)][1] = {XlsCell::Text, 0, "row " + QString::number(r) + " \xCE\xA9"};
        if (r % 3 == 0) sheet[std::size_t(r)][3] = {XlsCell::Text, 0, "same"};
    }
    sheet[5][2] = {XlsCell::Text, 0, longText};
    sheet[6][2] = {XlsCell::Text, 0, "tab\tand\nline"};
    sheet[7][2] = {XlsCell::Number, -1.5e-300, {}};
    const XlsWriteResult book = writeXlsWorkbook(sheet, 300, 4, "Sheet1");
    ASSERT_TRUE(book.error.isEmpty());
    const QString path = writeTemp(dir, "book.xls", book.bytes);
    const XlsTable t = readXlsFile(path);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    ASSERT_EQ(t.rows, 300);
    ASSERT_EQ(t.cols, 4);
    for (int r = 0; r < 300; ++r) {
        const auto& line = t.cells[std::size_t(r)];
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line[0], textOfXlsNumber(r * 0.25));
        EXPECT_EQ(line[1], "row " + QString::number(r) + " \xCE\xA9");
        EXPECT_EQ(line.size() > 3 ? line[3] : QString(), r % 3 == 0 ? "same" : "");
    }
    EXPECT_EQ(t.cells[5][2], longText);
    EXPECT_EQ(t.cells[6][2], "tab\tand\nline");
    EXPECT_EQ(t.cells[7][2], "-1.5E-300");
    EXPECT_EQ(t.cells[8].size(), 2u);  // no cell in column 3 there
}

TEST_F(FormatsTest, LargeWorkbookNeedsMoreThan109AllocationSectors) {
    // 60 000 rows of 8 numbers: a stream of about 8.6 MB, whose allocation table takes more
    // sectors than the container's header lists, so the extra list sectors are used.
    QTemporaryDir dir;
    const int rows = 60000, cols = 8;
    XlsSheet sheet(rows, std::vector<XlsCell>(cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            sheet[std::size_t(r)][std::size_t(c)] = {XlsCell::Number, double(r * cols + c), {}};
    const XlsWriteResult book = writeXlsWorkbook(sheet, rows, cols, "Sheet1");
    ASSERT_TRUE(book.error.isEmpty());
    EXPECT_GT(book.bytes.size(), 109LL * 128 * 512);
    const XlsTable t = readXlsFile(writeTemp(dir, "big.xls", book.bytes));
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.rows, rows);
    EXPECT_EQ(t.cells[59999][7], "479999");
    EXPECT_EQ(t.cells[12345][3], QString::number(12345 * 8 + 3));
}

TEST_F(FormatsTest, WorkbookLimitsAndBadFiles) {
    EXPECT_FALSE(writeXlsWorkbook({}, 1, 257, "Sheet1").error.isEmpty());
    EXPECT_FALSE(writeXlsWorkbook({}, 65537, 1, "Sheet1").error.isEmpty());
    XlsSheet tooLong(1, std::vector<XlsCell>(1));
    tooLong[0][0] = {XlsCell::Text, 0, QString(maxXlsTextLength + 1, 'x')};
    EXPECT_FALSE(writeXlsWorkbook(tooLong, 1, 1, "Sheet1").error.isEmpty());

    QTemporaryDir dir;
    XlsSheet one(1, std::vector<XlsCell>(1));
    one[0][0] = {XlsCell::Number, 1, {}};
    const QByteArray good = writeXlsWorkbook(one, 1, 1, "Sheet1").bytes;
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"text", "a\tb\r\n"},
        {"truncated", good.left(700)},
        {"header only", good.left(512)},
        {"zeros", QByteArray(4096, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const XlsTable t = readXlsFile(writeTemp(dir, QString(c.what) + ".xls", c.bytes));
        EXPECT_FALSE(t.error.isEmpty());
        EXPECT_FALSE(t.error.isEmpty());
    }
    EXPECT_EQ(readXlsFile(dir.filePath("missing.xls")).error, couldNotOpenMessage);
}

namespace {

// The file offset of the body of the first record of a type in the workbook stream that the
// program writes (contiguous from the first sector, at byte 512); -1 when there is none.
qsizetype xlsRecordBody(const QByteArray& file, unsigned type) {
    const auto u16 = [&](qsizetype at) {
        return unsigned(quint8(file[at])) | unsigned(quint8(file[at + 1])) << 8;
    };
    for (qsizetype pos = 512; pos + 4 <= file.size();) {
        const unsigned t = u16(pos), len = u16(pos + 2);
        if (t == type) return pos + 4;
        if (t == 0 && len == 0) break;  // the padding after the last record
        pos += 4 + len;
    }
    return -1;
}

void put32At(QByteArray& b, qsizetype at, quint32 v) {
    for (int k = 0; k < 4; ++k) b[at + k] = char((v >> (8 * k)) & 0xFF);
}

}  // namespace

TEST_F(FormatsTest, WorkbookDamageIsRefusedBeforeTheLibrary) {
    // A number and a text (so a shared string table): its stream fills sectors 0-7 (padded to
    // 4096 bytes), the directory sector 8 (file offset 4608; the workbook's entry at 4736) and
    // the allocation table sector 9 (offset 5120).
    XlsSheet sheet(1, std::vector<XlsCell>(2));
    sheet[0][0] = {XlsCell::Number, 1, {}};
    sheet[0][1] = {XlsCell::Text, 0, "abc"};
    const QByteArray good = writeXlsWorkbook(sheet, 1, 2, "Sheet1").bytes;
    ASSERT_EQ(good.size(), 5632);
    const qsizetype sst = xlsRecordBody(good, 0x00FC), labelsst = xlsRecordBody(good, 0x00FD),
                    sheetName = xlsRecordBody(good, 0x0085);
    ASSERT_GT(sst, 0);
    ASSERT_GT(labelsst, 0);
    ASSERT_GT(sheetName, 0);
    struct Case {
        const char* what;
        qsizetype at;
        quint32 value;
        int bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"sector size 2^10", 30, 10, 2, "its header is damaged"},
        {"directory past the file", 48, 0x7FFF, 4, "a chain of sectors is damaged"},
        {"allocation table larger than the file", 44, 5000, 4,
         "its allocation table is larger than the file"},
        {"workbook chain looping", 5120 + 4 * 3, 1, 4, "a chain of sectors is damaged"},
        // The third directory entry is unused; the library still converts its name.
        {"unused directory entry's name too long", 4608 + 2 * 128 + 64, 0x6500, 2,
         "a directory name is too long"},
        {"workbook larger than the file", 4736 + 120, 0x7FFFFFF0, 4,
         "its workbook stream is larger than the file"},
        {"workbook longer than its chain", 4736 + 120, 5000, 4,
         "its workbook stream is shorter than it says"},
        {"record past the stream", sheetName - 2, 0x2000, 2,
         "a record runs past the end of the workbook"},
        {"sheet name past its record", sheetName + 6, 200, 1,
         "a text runs past the end of its record"},
        {"more shared strings than written", sst + 4, 1000, 4, "its shared strings are damaged"},
        {"shared string longer than its record", sst + 8, 3000, 2,
         "its shared strings are damaged"},
        {"cell of a shared string not there", labelsst + 6, 1, 4,
         "a cell refers to a shared string that is not there"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(readXlsFile(writeTemp(dir, "good.xls", good)).error.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bad = good;
        if (c.bytes == 4) {
            put32At(bad, c.at, c.value);
        } else {
            for (int k = 0; k < c.bytes; ++k) bad[c.at + k] = char((c.value >> (8 * k)) & 0xFF);
        }
        const XlsTable t = readXlsFile(writeTemp(dir, "bad.xls", bad));
        EXPECT_FALSE(t.error.isEmpty());
        EXPECT_EQ(t.error, QString("The Excel workbook is damaged: ") + c.reason);
    }
}

}  // namespace formats
