// The basket file: each value in its shortest stream form (bytes written out by hand from the
// stream's layout), a whole file of one empty graph, round trips, and a loader that ends damaged
// files in an error text without reading past the end or allocating what the file cannot hold.
#include <QImage>
#include <cstring>
#include <random>

#include "graphics/basketfile.h"
#include "support/testkit.h"

namespace {

// Each int is cut to its low eight bits, so a table can mix decimal codes, hex and character
// literals: 255 gives FF, 'A' gives 41.
QByteArray bytes(std::initializer_list<int> list) {
    QByteArray b;
    for (int v : list) b.append(char(quint8(v)));
    return b;
}

// Type 21 and the little-endian bits of v.
QByteArray doubleBytes(double v) {
    // The count-and-character constructor makes one byte of value 21. With the eight bytes
    // appended below, a Double takes nine bytes, which is the 9 in the offset sum of
    // ObjectFieldsInTheirPlaces.
    QByteArray b(1, char(21));
    unsigned char raw[8];
    std::memcpy(raw, &v, 8);  // the test machine is little-endian
    b.append(reinterpret_cast<const char*>(raw), 8);
    return b;
}

// Runs f on a writer over an empty array. The writer is still alive at the return, so its bytes
// must reach out during the write call itself, not on destruction.
template <class F>
QByteArray written(F f) {
    QByteArray out;
    TValueWriter w(out);
    f(w);
    return out;
}

}  // namespace

// The integer rows sit at the edges of the signed sizes: -1 and 127 fit one byte (type 2), 128 and
// -129 need two (type 3), 32768 needs four (type 4), and 2^32 needs eight (type 19).
TEST(BasketValues, ShortestFormsOfEachValue) {
    struct Case {
        const char* what;
        QByteArray got, want;
    };
    // Text has several forms. ASCII takes type 6 with a one-byte length, and from 256 letters type
    // 12 with a four-byte length. Other text takes the smaller of UTF-8 (20) and UTF-16 (18):
    // "Café" is 5 bytes against 8, while "é" is 2 against 2 and the tie goes to UTF-16. Type 18
    // counts 16-bit units, not bytes, and also serves empty text.
    const Case cases[] = {
        {"0", written([](auto& w) { w.writeInteger(0); }), bytes({2, 0})},
        {"-1", written([](auto& w) { w.writeInteger(-1); }), bytes({2, 255})},
        {"127", written([](auto& w) { w.writeInteger(127); }), bytes({2, 127})},
        {"128", written([](auto& w) { w.writeInteger(128); }), bytes({3, 128, 0})},
        {"255 (opaque alpha)", written([](auto& w) { w.writeInteger(255); }), bytes({3, 255, 0})},
        {"-129", written([](auto& w) { w.writeInteger(-129); }), bytes({3, 0x7F, 0xFF})},
        {"32768", written([](auto& w) { w.writeInteger(32768); }), bytes({4, 0, 0x80, 0, 0})},
        {"Int64 5", written([](auto& w) { w.writeInt64(5); }), bytes({2, 5})},
        {"Int64 2^32", written([](auto& w) { w.writeInt64(4294967296LL); }),
         bytes({19, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"Double 1", written([](auto& w) { w.writeDouble(1); }),
         bytes({21, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"Single 11", written([](auto& w) { w.writeSingle(11); }), bytes({15, 0, 0, 0x30, 0x41})},
        {"true", written([](auto& w) { w.writeBoolean(true); }), bytes({9})},
        {"false", written([](auto& w) { w.writeBoolean(false); }), bytes({8})},
        {"empty text", written([](auto& w) { w.writeString(""); }), bytes({18, 0, 0, 0, 0})},
        {"ASCII", written([](auto& w) { w.writeString("Ab"); }), bytes({6, 2, 'A', 'b'})},
        {"Café", written([](auto& w) { w.writeString(QStringLiteral("Caf\u00e9")); }),
         bytes({20, 5, 0, 0, 0, 'C', 'a', 'f', 0xC3, 0xA9})},
        {"é", written([](auto& w) { w.writeString(QStringLiteral("\u00e9")); }),
         bytes({18, 1, 0, 0, 0, 0xE9, 0})},
        {"256 ASCII letters", written([](auto& w) { w.writeString(QString(256, 'x')); }),
         bytes({12, 0, 1, 0, 0}) + QByteArray(256, 'x')},
    };
    // Comparing hex text makes a mismatch print as readable bytes, and c.what names the row.
    for (const Case& c : cases) EXPECT_EQ(c.got.toHex(' '), c.want.toHex(' ')) << c.what;
}

TEST(BasketValues, ReaderAcceptsEveryFormAndRefusesOthers) {
    {
        // Three integer sizes follow each other in one array, so a form that consumes too few or
        // too many bytes also spoils the reads after it. The 4 and 19 forms hold 1 and 2, which
        // the writer would shorten; the reader must not insist on the shortest form.
        const QByteArray in = bytes({3, 0x7F, 0xFF, 4, 1, 0, 0, 0, 19, 2, 0, 0, 0, 0, 0, 0, 0});
        TValueReader r(in);
        EXPECT_EQ(r.readInteger(), -129);
        EXPECT_EQ(r.readInt64(), 1);
        EXPECT_EQ(r.readInt64(), 2);
    }
    {
        // A Double or Single may come as an integer or the other float form.
        const QByteArray in = bytes({2, 0xFE, 15, 0, 0, 0x30, 0x41, 4, 0, 0, 1, 0});
        // The byte 0xFE is signed and gives -2, the Single bits 0x41300000 give 11, and the four
        // bytes 0 0 1 0 give 65536.
        TValueReader r(in);
        EXPECT_EQ(r.readDouble(), -2.0);
        EXPECT_EQ(r.readDouble(), 11.0);
        EXPECT_EQ(r.readSingle(), 65536.0f);
    }
    {
        // "hi" comes in the long type 12 although it would fit type 6, and the last two texts are
        // the same "é", once as UTF-8 and once as UTF-16.
        const QByteArray in = bytes({12, 2, 0, 0,    0,    'h', 'i', 6, 1, 'x', 20,   2,
                                     0,  0, 0, 0xC3, 0xA9, 18,  1,   0, 0, 0,   0xE9, 0});
        TValueReader r(in);
        EXPECT_EQ(r.readString(), "hi");
        EXPECT_EQ(r.readString(), "x");
        EXPECT_EQ(r.readString(), QStringLiteral("\u00e9"));
        EXPECT_EQ(r.readString(), QStringLiteral("\u00e9"));
    }
    struct Bad {
        const char* what;
        QByteArray in;
        std::function<void(TValueReader&)> read;
        const char* error;
    };
    // Two messages are told apart: a wrong type or an impossible value is "Invalid property
    // value", and data that runs out is "Stream read error". The UTF-16 count 0x7FFFFFFF would
    // need 4294967294 bytes, more than a 32-bit int holds, and the picture length is 2^40. The
    // length FF FF FF FF is read as -1, hence the other message.
    const Bad bad[] = {
        {"Int64 as Integer", bytes({19, 0, 0, 0, 0, 0, 0, 0, 0}),
         [](TValueReader& r) { r.readInteger(); }, "Invalid property value"},
        {"text as number", bytes({6, 0}), [](TValueReader& r) { r.readDouble(); },
         "Invalid property value"},
        {"number as Boolean", bytes({2, 1}), [](TValueReader& r) { r.readBoolean(); },
         "Invalid property value"},
        {"cut Double", bytes({21, 0, 0}), [](TValueReader& r) { r.readDouble(); },
         "Stream read error"},
        {"text longer than the file", bytes({12, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}),
         [](TValueReader& r) { r.readString(); }, "Stream read error"},
        {"UTF-16 count past the end", bytes({18, 0xFF, 0xFF, 0xFF, 0x7F}),
         [](TValueReader& r) { r.readString(); }, "Stream read error"},
        {"negative text length", bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}),
         [](TValueReader& r) { r.readString(); }, "Invalid property value"},
        {"picture longer than the file", bytes({19, 0, 0, 0, 0, 0, 1, 0, 0}),
         [](TValueReader& r) { readPicture(r); }, "Stream read error"},
        {"picture that is no PNG", bytes({2, 2, 'n', 'o'}), [](TValueReader& r) { readPicture(r); },
         "Invalid property value"},
    };
    for (const Bad& b : bad) {
        TValueReader r(b.in);
        try {
            b.read(r);
            // Reached only when the read returns normally; without it a reader that accepts the
            // bad input would pass unnoticed.
            ADD_FAILURE() << b.what << ": read without error";
        } catch (const BasketReadError& e) {
            EXPECT_STREQ(e.what(), b.error) << b.what;
        }
    }
}

TEST(BasketFile, OneEmptyGraphByteByByte) {
    grcontext g;
    g.name = "A";
    // A context's defaults, except for what a basket copy holds as zero.
    QByteArray want = bytes({2, 1, 6, 1, 'A', 2, 0, 2, 0});
    // Fourteen Doubles, nine bytes each. Even zeros and whole numbers keep type 21, though the
    // reader would also take an integer form.
    for (double v : {0.0, 0.0, 0.0, 0.0, 95.0, 1.5, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0})
        want += doubleBytes(v);
    want += bytes({2, 0, 2, 90, 2, 11, 2, 11, 2, 1, 2, 0});
    want += bytes({15, 0, 0, 0x30, 0x41});
    // xlabels .. svg: axes, colors and frame are on.
    want += bytes({8, 8, 8, 9, 8, 9, 8, 8, 8, 8, 8, 8, 8, 9, 8, 8, 8, 8, 8});
    // Six empty texts, each the five bytes of type 18 with count 0.
    for (int i = 0; i < 6; ++i) want += bytes({18, 0, 0, 0, 0});
    want += bytes({6, 8, 'S', 'e', 'g', 'o', 'e', ' ', 'U', 'I'});
    EXPECT_EQ(writeBasket({&g}).toHex(' '), want.toHex(' '));
    // An empty basket is just its graph count, the integer 0.
    EXPECT_EQ(writeBasket({}).toHex(' '), bytes({2, 0}).toHex(' '));
}

TEST(BasketFile, ObjectFieldsInTheirPlaces) {
    grcontext g;
    auto o = std::make_unique<grobject>();
    o->Color = 0xFF000000;  // opaque black
    // A colour is stored as two integers, RGB then alpha. 0x80123456 becomes 0x123456 in type 4
    // and 128 in type 3, since 128 no longer fits a signed byte.
    o->fillColor = 0x80123456;
    o->style = TStrokeDash::Dot;
    o->tag = 3;
    o->otyp = otype::Polyline;
    o->symbol = 7;
    o->visible = true;
    o->pointlisty = {2.5};
    g.grobjects.push_back(std::move(o));
    const QByteArray file = writeBasket({&g});
    // G, empty name, empty picture, K = 1, then the 16 zero Doubles.
    const int start = 2 + 5 + 2 + 2 + 16 * 9;
    // A point list starts with its last index, not its count: the empty pointlistx gives -1 (byte
    // 255), and the single value of pointlisty gives 0 followed by its Double.
    const QByteArray want = bytes({2,  0,    3,    255,  0,             // Color: RGB 0, alpha 255
                                   4,  0x56, 0x34, 0x12, 0, 3, 128, 0,  // fillColor
                                   2,  2,                               // style Dot
                                   18, 0,    0,    0,    0,             // text ""
                                   2,  3,    2,    48,   2, 0,          // tag, Polyline, reserved
                                   8,  2,    7,    9,    8,             // no bitmap, symbol, flags
                                   2,  255,                             // pointlistx empty
                                   2,  0}) +
                            doubleBytes(2.5) + bytes({8});  // pointlisty {2.5}, no matrix
    EXPECT_EQ(file.mid(start, want.size()).toHex(' '), want.toHex(' '));
}

namespace {

// The seed changes the thumbnail colour and xscalestart, so graphs that change places are noticed.
// The three objects carry different optional parts: text with points, a bitmap, and a matrix.
std::unique_ptr<grcontext> sampleGraph(const QString& name, int seed) {
    auto g = std::make_unique<grcontext>();
    g->name = name;
    g->thumbnail = QImage(80, 80, QImage::Format_ARGB32);
    // Small seeds leave the alpha at FF: seed 1 gives FF010203 and seed 2 gives FF020406.
    g->thumbnail.fill(0xFF000000u + TAlphaColor(seed) * 0x010203u);
    g->xscalestart = -seed;
    g->yscaleend = 7.25;
    g->title = QStringLiteral("Titel \u00fc");
    g->grid = true;
    g->fontsize = 9.5f;
    g->mintick = 5;
    auto line = std::make_unique<grobject>();
    line->otyp = otype::Line;
    line->x1 = 1;
    line->y2 = -3.5e-7;
    line->Color = 0xFF0000FF;
    line->style = TStrokeDash::DashDotDot;
    // 300 letters exceed a one-byte length, so the round trip also covers the long text form.
    line->text = QString(300, 'q');
    line->pointlistx = {1, 2, 3};
    g->grobjects.push_back(std::move(line));
    auto pic = std::make_unique<grobject>();
    pic->otyp = otype::Bbitmap;
    pic->bitmap = std::make_shared<QImage>(3, 2, QImage::Format_ARGB32);
    pic->bitmap->fill(0xFF00FF00u);
    g->grobjects.push_back(std::move(pic));
    auto m = std::make_unique<grobject>();
    m->otyp = otype::Matrix;
    m->matrix = {{0, 0, 0}, {0, 1.5, 2}, {0, -4, 8}};
    g->grobjects.push_back(std::move(m));
    return g;
}

// Compares the fields that sampleGraph sets, not every field; one added there needs a check here
// too. A failed ASSERT_EQ leaves only this function, and the calling test goes on.
void expectSameGraph(const grcontext& a, const grcontext& b) {
    EXPECT_EQ(a.name, b.name);
    // QImage equality also compares the pixel format, and a decoded PNG may come back in another
    // one, so both sides are converted first.
    EXPECT_EQ(a.thumbnail.convertToFormat(QImage::Format_ARGB32),
              b.thumbnail.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(a.xscalestart, b.xscalestart);
    EXPECT_EQ(a.yscaleend, b.yscaleend);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.grid, b.grid);
    EXPECT_EQ(a.fontsize, b.fontsize);
    EXPECT_EQ(a.mintick, b.mintick);
    ASSERT_EQ(a.grobjects.size(), b.grobjects.size());
    for (size_t i = 0; i < a.grobjects.size(); ++i) {
        const grobject& x = *a.grobjects[i];
        const grobject& y = *b.grobjects[i];
        EXPECT_EQ(x.otyp, y.otyp);
        EXPECT_EQ(x.x1, y.x1);
        EXPECT_EQ(x.y2, y.y2);
        EXPECT_EQ(x.Color, y.Color);
        EXPECT_EQ(x.style, y.style);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.pointlistx, y.pointlistx);
        EXPECT_EQ(x.matrix, y.matrix);
        EXPECT_EQ(bool(x.bitmap), bool(y.bitmap));
        // The check above does not stop the test when just one side has a bitmap, so this guard
        // prevents a null dereference.
        if (x.bitmap && y.bitmap) {
            EXPECT_EQ(x.bitmap->convertToFormat(QImage::Format_ARGB32),
                      y.bitmap->convertToFormat(QImage::Format_ARGB32));
        }
    }
}

}  // namespace

TEST(BasketFile, TwoGraphsComeBackAsTheyWere) {
    const auto a = sampleGraph(QStringLiteral("Caf\u00e9"), 1);
    const auto b = sampleGraph("second", 2);
    const QByteArray file = writeBasket({a.get(), b.get()});
    const BasketContents back = readBasket(file);
    EXPECT_TRUE(back.error.isEmpty()) << back.error.toStdString();
    ASSERT_EQ(back.graphs.size(), 2u);
    expectSameGraph(*a, *back.graphs[0]);
    expectSameGraph(*b, *back.graphs[1]);
    // Written again, the file is the same to the byte.
    EXPECT_EQ(writeBasket({back.graphs[0].get(), back.graphs[1].get()}), file);
}

TEST(BasketFile, DamagedFilesEndInAnErrorAndKeepTheGraphsBefore) {
    const auto a = sampleGraph("one", 1);
    const auto b = sampleGraph("two", 2);
    const QByteArray file = writeBasket({a.get(), b.get()});
    // The graph counts 1 and 2 both take two bytes, so the length of this file is exactly where
    // the second graph begins in the longer one.
    const QByteArray first = writeBasket({a.get()});
    // Cut anywhere in the second graph: the first stays, the rest is refused.
    for (int cut : {int(first.size()), int(first.size()) + 3, int(file.size()) - 1}) {
        // A cut at first.size() leaves a count of 2 with no byte of the second graph, and three
        // bytes more end inside its name, after 6, 3 and 't'.
        const BasketContents back = readBasket(file.left(cut));
        EXPECT_EQ(back.graphs.size(), 1u) << cut;
        EXPECT_FALSE(back.error.isEmpty()) << cut;
    }
    // Huge counts are refused before anything is allocated.
    EXPECT_EQ(readBasket(bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})).error, "Stream read error");
    grcontext empty;
    QByteArray oneEmpty = writeBasket({&empty});
    // G=1, name 18 0 0 0 0, picture 2 0, then K: replace the 2 0 by a vast Integer.
    oneEmpty.replace(9, 2, bytes({4, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(readBasket(oneEmpty).error, "Stream read error");
}

TEST(BasketFile, RandomDamageNeverCrashes) {
    const auto a = sampleGraph("one", 1);
    const QByteArray file = writeBasket({a.get()});
    // The fixed seed repeats the same damage on each run with the same standard library, so a
    // failing trial can be reproduced.
    std::mt19937 gen(17);
    std::uniform_int_distribution<int> pos(0, int(file.size()) - 1), byte(0, 255);
    for (int trial = 0; trial < 3000; ++trial) {
        QByteArray damaged = file;
        const int flips = 1 + trial % 4;
        // A position may be drawn twice or a byte replaced by its own value, so the file can stay
        // intact; that is why the loop does not demand an error.
        for (int k = 0; k < flips; ++k) damaged[pos(gen)] = char(byte(gen));
        const BasketContents back = readBasket(damaged);
        EXPECT_LE(back.graphs.size(), 1u);
    }
    // Starts with the empty file, which must also give an error, and stays below the full size, so
    // at least one byte is missing each time.
    for (int cut = 0; cut < file.size(); cut += 7)
        EXPECT_FALSE(readBasket(file.left(cut)).error.isEmpty()) << cut;
}
