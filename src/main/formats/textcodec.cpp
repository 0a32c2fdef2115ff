/*
 * Turns the raw bytes of a data file into Unicode text and then into lines for the format readers.
 * decodeText picks the encoding from a byte-order mark, or tries UTF-8 and falls back to
 * Windows-1252; loadTextLines builds on it and refuses binary, blank or overlong text before
 * splitting the rest. Counting and splitting apply the same line-end rules in separate loops, so a
 * change to one must be made in the other.
 */
#include "main/formats/textcodec.h"

#include <QStringDecoder>
#include <algorithm>

#include "main/formats/gridcontent.h"

namespace formats {

namespace {

// Unicode of the bytes 0x80..0x9F in Windows-1252; the rest of the code page is Latin-1.
const char16_t cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool startsWith(const QByteArray& b, std::initializer_list<unsigned char> mark) {
    if (b.size() < qsizetype(mark.size())) return false;
    qsizetype i = 0;
    for (unsigned char m : mark)
        if ((unsigned char)b[i++] != m) return false;
    return true;
}

QString decodeWith(QStringConverter::Encoding encoding, const QByteArray& bytes, qsizetype skip) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(QByteArrayView(bytes).sliced(skip));
}

}  // namespace

QString fromWindows1252(const QByteArray& bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = (unsigned char)bytes[i];
        // 0x80 becomes 0x20AC through the table, while 0xE9 is already its own code point. The
        // range test keeps the table index within 0..31.
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252High[b - 0x80]) : QChar(b);
    }
    return s;
}

DecodedText decodeText(const QByteArray& bytes) {
    DecodedText d;
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) {
        d.text = decodeWith(QStringConverter::Utf8, bytes, 3);
    } else if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) {
        // This mark must be tested before the UTF-16 one: FF FE 00 00 also begins with FF FE and
        // would otherwise be decoded as UTF-16.
        d.text = decodeWith(QStringConverter::Utf32LE, bytes, 4);
    } else if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
        d.text = decodeWith(QStringConverter::Utf32BE, bytes, 4);
    } else if (startsWith(bytes, {0xFF, 0xFE})) {
        d.text = decodeWith(QStringConverter::Utf16LE, bytes, 2);
    } else if (startsWith(bytes, {0xFE, 0xFF})) {
        d.text = decodeWith(QStringConverter::Utf16BE, bytes, 2);
    } else {
        // Without a mark the raw bytes are searched, so UTF-16 text of ASCII letters, where every
        // other byte is zero, is flagged as binary.
        d.hasNul = bytes.contains('\0');
        // Plain ASCII, the usual data file, is its own UTF-8 and Latin-1: the fast conversion.
        const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                       [](char b) { return (unsigned char)b < 0x80; });
        if (ascii) {
            d.text = QString::fromLatin1(bytes);
            return d;
        }
        // Stateless makes a multi-byte sequence cut off at the end count as an error instead of
        // being held back for a further call.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        d.text = utf8.decode(bytes);
        // A single invalid sequence sends the whole file to Windows-1252; the two decodings are
        // never mixed.
        if (utf8.hasError()) d.text = fromWindows1252(bytes);
        return d;
    }
    d.hasNul = d.text.contains(QChar(0));
    return d;
}

qsizetype countLines(const QString& text) {
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    qsizetype lines = 0, start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (s[i] != '\r' && s[i] != '\n') continue;
        ++lines;
        if (s[i] == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end is one more line: "a\r\nb" has one break and start 3 of 4,
    // giving 2, while "a\r\n" ends with start 3 of 3, giving 1.
    return lines + (start < n ? 1 : 0);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    const QChar* s = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = s[i];
        if (ch != '\r' && ch != '\n') continue;
        lines << text.mid(start, i - start);
        if (ch == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines << text.mid(start);
    return lines;
}

TextLines loadTextLines(const QByteArray& bytes) {
    TextLines t;
    const DecodedText d = decodeText(bytes);
    if (d.hasNul) {
        t.error = notTextMessage;
        return t;
    }
    if (d.text.trimmed().isEmpty()) {
        t.error = emptyFileMessage;
        return t;
    }
    // More lines than the grid may have rows: refused before the list of lines is made.
    if (countLines(d.text) > maxGridRows) {
        t.error = tooLargeFor(SizeLimit::Lines);
        return t;
    }
    t.text = d.text;
    t.lines = splitLines(d.text);
    return t;
}

QString trimRight(const QString& s) {
    qsizetype e = s.size();
    while (e > 0 && isBlankOrTab(s[e - 1])) --e;
    return s.left(e);
}

QChar firstCharacter(const QByteArray& bytes) {
    // Enough bytes for a byte-order mark and one character in any of the encodings.
    const DecodedText d = decodeText(bytes.left(8));
    // The emptiness test also covers a file holding nothing but a byte-order mark.
    return d.text.isEmpty() ? QChar() : d.text[0];
}

}  // namespace formats
