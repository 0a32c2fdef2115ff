// Text of data files: decoding bytes to text and splitting it into lines as the readers need.
// A byte-order mark selects the encoding (UTF-8, UTF-16 or UTF-32, either byte order);
// without one the bytes are UTF-8 when they are valid UTF-8, else Windows-1252, the code page
// of the older files. Line ends are CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace formats {

struct DecodedText {
    QString text;
    bool hasNul = false;  // a NUL character: binary data, not text
};

DecodedText decodeText(const QByteArray& bytes);

// Windows-1252 to Unicode (the five unassigned bytes map to the C1 controls of the same
// number, as the system's own conversion does).
QString fromWindows1252(const QByteArray& bytes);

// The lines of a text: CR LF, LF or CR end a line; a line end at the very end of the text
// adds no empty line.
QStringList splitLines(const QString& text);

// The number of lines splitLines finds.
qsizetype countLines(const QString& text);

// The lines of a data file's bytes, or a message: emptyFileMessage for a file without any
// character but blanks and line ends, notTextMessage for binary data, tooLargeFor(SizeLimit::Lines)
// for more lines than the grid may have rows.
struct TextLines {
    QString error;  // empty when the lines were read
    QString text;
    QStringList lines;
};
TextLines loadTextLines(const QByteArray& bytes);

// CR or LF; blank or TAB.
inline bool isLineBreak(QChar c) {
    return c == '\r' || c == '\n';
}
inline bool isBlankOrTab(QChar c) {
    return c == ' ' || c == '\t';
}

// The text without its trailing blanks and TABs.
QString trimRight(const QString& s);

// The first character of the decoded text (after a byte-order mark); a null character when
// the text is empty.
QChar firstCharacter(const QByteArray& bytes);

}  // namespace formats
