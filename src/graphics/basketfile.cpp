/*
 * Turns a list of graphs into a byte string and back. Each value is a type byte followed by its
 * little-endian body, and TValueWriter picks a compact form which TValueReader recognises by that
 * byte; picture data goes in raw after its length. The functions for pictures, colours, lists,
 * objects and graphs are built on these two in matching pairs. The stream holds no field names, so
 * each reading function must take the fields in exactly the order its partner writes them. Damaged
 * input raises BasketReadError, which readBasket turns into a message beside the graphs already
 * completed.
 */
#include "graphics/basketfile.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>
#include <cstring>

namespace {

// Type bytes of the value stream.
enum : quint8 {
    vaFalse = 8,
    vaTrue = 9,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaString = 6,
    vaLString = 12,
    vaSingle = 15,
    vaInt64 = 19,
    vaWString = 18,
    vaUTF8String = 20,
    vaDouble = 21
};

// A picture larger than this is refused rather than allocated.
constexpr qint64 maxPictureBytes = 256LL * 1024 * 1024;
// Dash styles and object kinds a file may name.
constexpr int maxDash = int(TStrokeDash::Custom);
constexpr int maxKind = int(otype::Image);

// The noreturn mark lets value-returning functions end in this call without a return statement.
[[noreturn]] void invalidValue() {
    throw BasketReadError("Invalid property value");
}

// Kept apart from invalidValue: this one is for data that ends, or would end, before the value
// does.
[[noreturn]] void streamTooShort() {
    throw BasketReadError("Stream read error");
}

}  // namespace

// ---- Writer --------------------------------------------------------------------------------

void TValueWriter::put(const void* data, int n) {
    out_.append(static_cast<const char*>(data), n);
}

// Takes the shortest form that holds v: 127 needs two bytes, 128 needs three. 300 is 0x012C and
// becomes the bytes 3, 0x2C, 0x01.
void TValueWriter::writeInteger(qint32 v) {
    if (v >= -128 && v <= 127) {
        const quint8 b[2] = {vaInt8, quint8(qint8(v))};
        put(b, 2);
    } else if (v >= -32768 && v <= 32767) {
        quint8 b[3] = {vaInt16, 0, 0};
        qToLittleEndian<qint16>(qint16(v), b + 1);
        put(b, 3);
    } else {
        quint8 b[5] = {vaInt32, 0, 0, 0, 0};
        qToLittleEndian<qint32>(v, b + 1);
        put(b, 5);
    }
}

// Values within 32 bits go through writeInteger, so a small length costs two bytes instead of
// nine.
void TValueWriter::writeInt64(qint64 v) {
    if (v >= INT32_MIN && v <= INT32_MAX) {
        writeInteger(qint32(v));
        return;
    }
    quint8 b[9] = {vaInt64};
    qToLittleEndian<qint64>(v, b + 1);
    put(b, 9);
}

void TValueWriter::writeDouble(double v) {
    quint8 b[9] = {vaDouble};
    quint64 bits;
    // The bit pattern is copied, not converted, so the number comes back exactly; going through an
    // integer lets the byte order be fixed whatever the machine's own.
    std::memcpy(&bits, &v, 8);
    qToLittleEndian<quint64>(bits, b + 1);
    put(b, 9);
}

void TValueWriter::writeSingle(float v) {
    quint8 b[5] = {vaSingle};
    quint32 bits;
    std::memcpy(&bits, &v, 4);
    qToLittleEndian<quint32>(bits, b + 1);
    put(b, 5);
}

void TValueWriter::writeBoolean(bool v) {
    const quint8 b = v ? vaTrue : vaFalse;
    put(&b, 1);
}

// Chooses between UTF-8 and UTF-16 by size. "abc" is 3 bytes against 6 and becomes 6, 3 and the
// letters; three Chinese characters are 9 bytes against 6 and go out as UTF-16. An empty string
// also takes the UTF-16 form, since 0 < 0 fails, with a count of 0.
void TValueWriter::writeString(const QString& s) {
    const QByteArray utf8 = s.toUtf8();
    quint8 head[5];
    if (utf8.size() < 2 * s.size()) {
        bool wide = false;
        for (char c : utf8)
            if (quint8(c) >= 128) wide = true;
        if (!wide && utf8.size() <= 255) {
            head[0] = vaString;
            head[1] = quint8(utf8.size());
            put(head, 2);
        } else {
            // Without a byte of 128 or more the text is plain ASCII, which reads the same as
            // Latin-1, the encoding readString assumes for vaString and vaLString. Other text
            // needs the UTF-8 mark even when it is short.
            head[0] = wide ? vaUTF8String : vaLString;
            qToLittleEndian<qint32>(qint32(utf8.size()), head + 1);
            put(head, 5);
        }
        writeRaw(utf8);
        return;
    }
    head[0] = vaWString;
    // The count is in 16-bit units, not bytes or characters; a character outside the basic plane
    // counts as two.
    qToLittleEndian<qint32>(qint32(s.size()), head + 1);
    put(head, 5);
    for (QChar c : s) {
        quint8 u[2];
        qToLittleEndian<quint16>(c.unicode(), u);
        put(u, 2);
    }
}

void TValueWriter::writeRaw(const QByteArray& bytes) {
    out_.append(bytes);
}

// ---- Reader --------------------------------------------------------------------------------

void TValueReader::take(void* data, qint64 n) {
    // The test comes before the copy and before pos_ moves, so a failed read leaves the position
    // where it was.
    if (n < 0 || n > remaining()) streamTooShort();
    std::memcpy(data, in_.constData() + pos_, size_t(n));
    pos_ += n;
}

quint8 TValueReader::typeByte() {
    quint8 t;
    take(&t, 1);
    return t;
}

// Expects the type byte to be consumed already, so that readDouble can look at it first and fall
// back to here. The signed conversions carry the sign to 64 bits: a vaInt8 body of 0xFF gives -1.
qint64 TValueReader::readIntegerBody(quint8 type) {
    quint8 b[8];
    switch (type) {
        case vaInt8:
            take(b, 1);
            return qint8(b[0]);
        case vaInt16:
            take(b, 2);
            return qFromLittleEndian<qint16>(b);
        case vaInt32:
            take(b, 4);
            return qFromLittleEndian<qint32>(b);
        case vaInt64:
            take(b, 8);
            return qFromLittleEndian<qint64>(b);
        default:
            invalidValue();
    }
}

qint32 TValueReader::readInteger() {
    const quint8 t = typeByte();
    // The 64-bit form is refused even for a small value; what remains fits 32 bits, so the cast
    // below loses nothing.
    if (t == vaInt64) invalidValue();
    return qint32(readIntegerBody(t));
}

qint64 TValueReader::readInt64() {
    return readIntegerBody(typeByte());
}

// Accepts a double, a single or an integer form, so a number may take as little as two bytes. The
// size checks in readList and readObject rest on that minimum.
double TValueReader::readDouble() {
    const quint8 t = typeByte();
    quint8 b[8];
    if (t == vaDouble) {
        take(b, 8);
        const quint64 bits = qFromLittleEndian<quint64>(b);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    if (t == vaSingle) {
        take(b, 4);
        const quint32 bits = qFromLittleEndian<quint32>(b);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    return double(readIntegerBody(t));
}

// Widening to double and narrowing again gives back exactly a finite value stored as a single; a
// stored double is rounded.
float TValueReader::readSingle() {
    return float(readDouble());
}

bool TValueReader::readBoolean() {
    const quint8 t = typeByte();
    if (t == vaTrue) return true;
    if (t == vaFalse) return false;
    invalidValue();
}

// Every length is read as a signed 32-bit number. A negative one is refused by readRaw, or in the
// UTF-16 case by the test made before the doubling.
QString TValueReader::readString() {
    const quint8 t = typeByte();
    quint8 b[4];
    qint64 n;
    switch (t) {
        case vaString:
            take(b, 1);
            return QString::fromLatin1(readRaw(b[0]));
        case vaLString:
            take(b, 4);
            n = qFromLittleEndian<qint32>(b);
            return QString::fromLatin1(readRaw(n));
        case vaUTF8String:
            take(b, 4);
            n = qFromLittleEndian<qint32>(b);
            return QString::fromUtf8(readRaw(n));
        case vaWString: {
            take(b, 4);
            n = qFromLittleEndian<qint32>(b);
            if (n < 0) invalidValue();
            // Each unit takes two bytes, so with 11 bytes left at most 5 units are accepted.
            // Testing here keeps a false count from sizing the string.
            if (n > remaining() / 2) streamTooShort();
            const QByteArray raw = readRaw(2 * n);
            QString s(qsizetype(n), Qt::Uninitialized);
            for (qint64 i = 0; i < n; ++i)
                s[qsizetype(i)] = QChar(qFromLittleEndian<quint16>(raw.constData() + 2 * i));
            return s;
        }
        default:
            invalidValue();
    }
}

// A negative length counts as a malformed value, one past the end as a short stream. The bytes
// returned are a copy, and the position moves past them.
QByteArray TValueReader::readRaw(qint64 n) {
    if (n < 0) invalidValue();
    if (n > remaining()) streamTooShort();
    QByteArray out = in_.mid(qsizetype(pos_), qsizetype(n));
    pos_ += n;
    return out;
}

// Reads a count of items that take at least minBytes each, which must be positive. With 20 bytes
// left and minBytes 1, a count of 21 fails here, before a caller reserves room or starts its loop.
qint64 TValueReader::readCount(qint64 minBytes) {
    const qint64 n = readInteger();
    if (n < 0) invalidValue();
    if (n > remaining() / minBytes) streamTooShort();
    return n;
}

// ---- Pictures ------------------------------------------------------------------------------

void writePicture(TValueWriter& w, const QImage& image) {
    QByteArray png;
    if (!image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    w.writeInt64(png.size());
    w.writeRaw(png);
}

QImage readPicture(TValueReader& r) {
    const qint64 n = r.readInt64();
    if (n < 0) invalidValue();
    // The length is tested before readRaw copies anything; one above maxPictureBytes is reported
    // in the same way as a short stream.
    if (n > r.remaining() || n > maxPictureBytes) streamTooShort();
    const QByteArray png = r.readRaw(n);
    QImage image;
    if (n > 0 && !image.loadFromData(png, "PNG")) invalidValue();
    return image;
}

// ---- The file ------------------------------------------------------------------------------

namespace {

// Splits the colour into its low 24 bits and its top byte, since a value with the top bit set
// would not fit a non-negative qint32. 0xFF102030 is written as 1056816 and 255.
void writeColor(TValueWriter& w, TAlphaColor c) {
    w.writeInteger(qint32(c & 0xFFFFFFu));
    w.writeInteger(qint32(c >> 24));
}

TAlphaColor readColor(TValueReader& r) {
    const qint32 rgb = r.readInteger();
    const qint32 alpha = r.readInteger();
    // With both parts in range, the shifted alpha and the rgb bits cannot overlap when they are
    // joined.
    if (rgb < 0 || rgb > 0xFFFFFF || alpha < 0 || alpha > 255) invalidValue();
    return (TAlphaColor(alpha) << 24) | TAlphaColor(rgb);
}

void writeList(TValueWriter& w, const std::vector<double>& list) {
    // The highest index is stored rather than the length: 2 for three numbers, -1 for an empty
    // list.
    w.writeInteger(qint32(list.size()) - 1);
    for (double v : list) w.writeDouble(v);
}

std::vector<double> readList(TValueReader& r) {
    // Held in 64 bits so that high + 1 cannot overflow, even for the largest 32-bit value.
    const qint64 high = r.readInteger();
    if (high < -1) invalidValue();
    // Every number takes at least two bytes (an 8-bit integer form).
    if (high + 1 > r.remaining() / 2) streamTooShort();
    std::vector<double> list(size_t(high + 1));
    for (double& v : list) v = r.readDouble();
    return list;
}

// The order of the fields here is the format. A field added, dropped or moved must be treated the
// same way in readObject, or everything after it is misread.
void writeObject(TValueWriter& w, const grobject& o) {
    for (double v : {o.x1, o.y1, o.z1, o.x2, o.y2, o.z2, o.x1r, o.x2r, o.y1r, o.y2r, o.z1r, o.z2r,
                     o.r, o.a1, o.a2, o.fillValue})
        w.writeDouble(v);
    writeColor(w, o.Color);
    writeColor(w, o.fillColor);
    w.writeInteger(int(o.style));
    w.writeString(o.text);
    w.writeInteger(o.tag);
    w.writeInteger(int(o.otyp));
    // A filler that keeps the place of an integer which readObject reads and discards.
    w.writeInteger(0);
    const bool isBitmap = o.otyp == otype::Bbitmap;
    w.writeBoolean(isBitmap);
    // A bitmap object without a picture writes a null image, and reading it back leaves bitmap
    // empty.
    if (isBitmap) writePicture(w, o.bitmap ? *o.bitmap : QImage());
    w.writeInteger(o.symbol);
    w.writeBoolean(o.visible);
    w.writeBoolean(o.colormapped);
    writeList(w, o.pointlistx);
    writeList(w, o.pointlisty);
    const bool isMatrix = o.otyp == otype::Matrix;
    w.writeBoolean(isMatrix);
    if (isMatrix) {
        const int rows = int(o.matrix.size());
        // The first row sets the width for the whole matrix: if it has 3 numbers and another row
        // has 2, that row is filled up with 0.0. An empty matrix is written as -1 and -1.
        const int cols = rows > 0 ? int(o.matrix[0].size()) : 0;
        w.writeInteger(rows - 1);
        w.writeInteger(cols - 1);
        for (const TarrayD& row : o.matrix)
            for (int j = 0; j < cols; ++j)
                w.writeDouble(j < int(row.size()) ? row[size_t(j)] : 0.0);
    }
}

grobjectP readObject(TValueReader& r) {
    auto o = std::make_unique<grobject>();
    // The pointers follow the order of the values in writeObject, and each number is read straight
    // into its field.
    for (double* v : {&o->x1, &o->y1, &o->z1, &o->x2, &o->y2, &o->z2, &o->x1r, &o->x2r, &o->y1r,
                      &o->y2r, &o->z1r, &o->z2r, &o->r, &o->a1, &o->a2, &o->fillValue})
        *v = r.readDouble();
    o->Color = readColor(r);
    o->fillColor = readColor(r);
    const qint32 style = r.readInteger();
    // The number is tested before the cast, so that the enum cannot take a value outside 0 to
    // maxDash; the object kind below is treated likewise.
    if (style < 0 || style > maxDash) invalidValue();
    o->style = TStrokeDash(style);
    o->text = r.readString();
    o->tag = r.readInteger();
    const qint32 kind = r.readInteger();
    if (kind < 0 || kind > maxKind) invalidValue();
    o->otyp = otype(kind);
    r.readInteger();  // reserved
    // The stored flag, not otyp, decides whether a picture follows, and the same goes for the
    // matrix further down.
    if (r.readBoolean()) {
        QImage picture = readPicture(r);
        if (!picture.isNull()) o->bitmap = std::make_shared<QImage>(std::move(picture));
    }
    o->symbol = r.readInteger();
    o->visible = r.readBoolean();
    o->colormapped = r.readBoolean();
    o->pointlistx = readList(r);
    o->pointlisty = readList(r);
    if (r.readBoolean()) {
        const qint64 rows = qint64(r.readInteger()) + 1;
        const qint64 cols = qint64(r.readInteger()) + 1;
        if (rows < 0 || cols < 0) invalidValue();
        // Dividing avoids the product rows * cols, which could overflow. With 60 bytes left and 3
        // rows, at most 60 / 2 / 3 = 10 columns pass, two bytes being the least a number takes.
        if (rows > 0 && cols > r.remaining() / 2 / rows) streamTooShort();
        o->matrix.assign(size_t(rows), TarrayD(size_t(cols)));
        for (TarrayD& row : o->matrix)
            for (double& v : row) v = r.readDouble();
    }
    return o;
}

// Name, thumbnail and objects come first, then the settings grouped by type: doubles, integers,
// the font size as a single, booleans and strings. readGraph repeats the same groups in the same
// order.
void writeGraph(TValueWriter& w, const grcontext& g) {
    w.writeString(g.name);
    writePicture(w, g.thumbnail);
    w.writeInteger(qint32(g.grobjects.size()));
    for (const auto& o : g.grobjects) writeObject(w, *o);
    for (double v : {g.height, g.width, g.xscalestart, g.yscalestart, g.ellipselevel, g.symbolsize,
                     g.xscaleend, g.yscaleend, g.doublescalefact, g.colorscalemin, g.colorscalemax,
                     g.scalex, g.scaley, g.xlabeloffset})
        w.writeDouble(v);
    for (int v : {g.M, g.vertfontrotation, g.mintick, g.mintick2, g.penwidth, g.colorscheme})
        w.writeInteger(v);
    w.writeSingle(g.fontsize);
    for (bool v : {g.xlabels, g.xlabelstrings, g.grid, g.axes, g.centerAx, g.colors, g.polargrid,
                   g.colorscale, g.ternary, g.legend, g.absolutey, g.pointsymbols, g.filledpoly,
                   g.frame, g.blue, g.nohorizaxis, g.doublescale, g.flipaxes, g.svg})
        w.writeBoolean(v);
    for (const QString* s : {&g.xlabeltext, &g.ylabeltext, &g.title, &g.ternarylabel1,
                             &g.ternarylabel2, &g.ternarylabel3, &g.font})
        w.writeString(*s);
}

grcontextP readGraph(TValueReader& r) {
    auto g = std::make_unique<grcontext>();
    g->name = r.readString();
    g->thumbnail = readPicture(r);
    // An object takes far more than one byte, but this loose bound already ties the reserve below
    // to the data left.
    const qint64 k = r.readCount(1);
    g->grobjects.reserve(size_t(k));
    // If an object is damaged, the exception frees g with the objects read so far, so no half-read
    // graph reaches the caller.
    for (qint64 i = 0; i < k; ++i) g->grobjects.push_back(readObject(r));
    for (double* v :
         {&g->height, &g->width, &g->xscalestart, &g->yscalestart, &g->ellipselevel, &g->symbolsize,
          &g->xscaleend, &g->yscaleend, &g->doublescalefact, &g->colorscalemin, &g->colorscalemax,
          &g->scalex, &g->scaley, &g->xlabeloffset})
        *v = r.readDouble();
    for (int* v :
         {&g->M, &g->vertfontrotation, &g->mintick, &g->mintick2, &g->penwidth, &g->colorscheme})
        *v = r.readInteger();
    g->fontsize = r.readSingle();
    for (bool* v : {&g->xlabels, &g->xlabelstrings, &g->grid, &g->axes, &g->centerAx, &g->colors,
                    &g->polargrid, &g->colorscale, &g->ternary, &g->legend, &g->absolutey,
                    &g->pointsymbols, &g->filledpoly, &g->frame, &g->blue, &g->nohorizaxis,
                    &g->doublescale, &g->flipaxes, &g->svg})
        *v = r.readBoolean();
    for (QString* s : {&g->xlabeltext, &g->ylabeltext, &g->title, &g->ternarylabel1,
                       &g->ternarylabel2, &g->ternarylabel3, &g->font})
        *s = r.readString();
    return g;
}

}  // namespace

// The stream is the number of graphs followed by the graphs, with no header or end mark. The
// pointers are borrowed and must not be null.
QByteArray writeBasket(const std::vector<const grcontext*>& graphs) {
    QByteArray out;
    TValueWriter w(out);
    w.writeInteger(qint32(graphs.size()));
    for (const grcontext* g : graphs) writeGraph(w, *g);
    return out;
}

BasketContents readBasket(const QByteArray& data) {
    BasketContents result;
    TValueReader r(data);
    try {
        const qint64 n = r.readCount(1);
        // A graph is added once it has been read whole: with damage in the third of four, the
        // result holds two graphs and the error text. Bytes after the last graph are not looked
        // at.
        for (qint64 i = 0; i < n; ++i) result.graphs.push_back(readGraph(r));
    } catch (const BasketReadError& e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}
