#include "main/formats/vornformat.h"

#include <algorithm>

#include "core/numtext.h"
#include "main/formats/textcodec.h"

namespace formats {

const SymbolColor oldVornSymbols[16] = {{"Dot", "Black"},
                                        {"Plus", "Red"},
                                        {"Square", "Blue"},
                                        {"X", "Green"},
                                        {"Triangle", "Aqua"},
                                        {"O", "Purple"},
                                        {"Diamond", "Lime"},
                                        {"Dash", "Olive"},
                                        {"Bar", "Maroon"},
                                        {"Fill square", "Fuchsia"},
                                        {"Star", "Navy"},
                                        {"Oval", "Teal"},
                                        {"Fill triang", "Yellow"},
                                        {"Inv. triang", "Gray"},
                                        {"Fill inv. tri", "SkyBlue"},
                                        {"Fill diamond", "Silver"}};

namespace {

// The text of a file as the reader walks it: a decoded text, or the bytes of a plain ASCII
// file, which are their own characters (a field's text is made from its bytes, and the whole
// file is never held as a second, wider text).
struct DecodedView {
    const QString& text;
    qsizetype size() const { return text.size(); }
    QChar operator[](qsizetype i) const { return text[i]; }
    QString mid(qsizetype i, qsizetype length) const { return text.mid(i, length); }
    bool equals(qsizetype i, qsizetype length, const QString& other) const {
        return QStringView(text).sliced(i, length) == other;
    }
};

struct AsciiView {
    const char* bytes;
    qsizetype length;
    qsizetype size() const { return length; }
    QChar operator[](qsizetype i) const { return QChar(char16_t(uchar(bytes[i]))); }
    QString mid(qsizetype i, qsizetype count) const {
        return QString::fromLatin1(bytes + i, count);
    }
    bool equals(qsizetype i, qsizetype count, const QString& other) const {
        return QLatin1String(bytes + i, count) == other;
    }
};

// Index just past the line break at i (CR LF, CR or LF).
template <class Text>
qsizetype skipLineBreak(const Text& s, qsizetype i) {
    if (i < s.size() && s[i] == '\r') {
        ++i;
        if (i < s.size() && s[i] == '\n') ++i;
        return i;
    }
    if (i < s.size() && s[i] == '\n') ++i;
    return i;
}

template <class Text>
qsizetype lineEnd(const Text& s, qsizetype i) {
    while (i < s.size() && !isLineBreak(s[i])) ++i;
    return i;
}

// The text between an opening double quote and its closing one, a doubled quote counting as
// one; whatever follows the closing quote is dropped, and a missing closing quote takes the
// rest of the text.
QString extractQuoted(const QString& raw) {
    QString out;
    for (qsizetype i = 1; i < raw.size(); ++i) {
        if (raw[i] == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
                out += '"';
                ++i;
                continue;
            }
            break;
        }
        out += raw[i];
    }
    return out;
}

QString quoted(const QString& text) {
    QString q = text;
    q.replace('"', "\"\"");
    return '"' + q + '"';
}

// Tracks the size of what a file makes of the grid: its rows, its columns and the data cells
// from the first to the last row and column read so far (the block the writer writes back).
class SizeGuard {
public:
    bool fits(int row, int col) {
        if (row >= 3 && col >= 4) lastDataCol_ = std::max(lastDataCol_, col);
        const long long block =
            row >= 3 && lastDataCol_ >= 4 ? (long long)(row - 2) * (lastDataCol_ - 3) : 0;
        passed_ = row >= maxGridRows      ? SizeLimit::Rows
                  : col >= maxGridColumns ? SizeLimit::Columns
                  : block > maxGridCells  ? SizeLimit::Cells
                                          : passed_;
        return row < maxGridRows && col < maxGridColumns && block <= maxGridCells;
    }
    // The refusal naming the limit the last cell that did not fit passed.
    QString refusal() const { return tooLargeFor(passed_); }

private:
    int lastDataCol_ = 0;
    SizeLimit passed_ = SizeLimit::Cells;
};

// Reads one field of the own format starting at i, which is not at a line end; leaves i at the
// TAB, line break or end of text that ends the field. A field beginning with a double quote is
// a quoted text when its closing quote is followed by a TAB, a line break or the end of the
// text (it may then hold TABs and line breaks); else the field ends at the next TAB or line
// end and is unquoted as the older writers meant it. An unquoted field that repeats the text
// above it (the colours and symbols of most files) shares that text.
template <class Text>
QString readField(const Text& s, qsizetype& i, const QString& above) {
    const qsizetype n = s.size();
    if (s[i] == '"') {
        QString out;
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == '"') {
                if (j + 1 < n && s[j + 1] == '"') {
                    out += '"';
                    j += 2;
                    continue;
                }
                if (j + 1 == n || s[j + 1] == '\t' || isLineBreak(s[j + 1])) {
                    i = j + 1;
                    return out;
                }
                break;
            }
            out += s[j];
            ++j;
        }
        qsizetype e = i;
        while (e < n && s[e] != '\t' && !isLineBreak(s[e])) ++e;
        const QString raw = s.mid(i, e - i);
        i = e;
        return extractQuoted(raw);
    }
    qsizetype e = i;
    while (e < n && s[e] != '\t' && !isLineBreak(s[e])) ++e;
    const qsizetype length = e - i;
    const bool repeated = length > 0 && above.size() == length && s.equals(i, length, above);
    QString field = repeated ? above : s.mid(i, length);
    i = e;
    return field;
}

// The TABs from i to the end of its line: the fields of an own-format line, whose room is
// taken once (quoted fields may hold TABs and line breaks: it is only a size to reserve).
template <class Text>
std::size_t tabsToLineEnd(const Text& s, qsizetype i) {
    const qsizetype n = s.size();
    std::size_t tabs = 0;
    for (; i < n && !isLineBreak(s[i]); ++i)
        if (s[i] == '\t') ++tabs;
    return tabs;
}

// Puts the fields of grid line r (fields[c - 1] is column c) into the grid as set() does: an
// empty field leaves the emptied grid's cell, and the type cell of the row-name column is not
// kept. A line the emptied grid holds nothing of takes the fields as its row at once.
void putLine(GridContent& g, int r, std::vector<QString>& fields) {
    std::size_t last = fields.size();
    while (last > 0 && fields[last - 1].isEmpty()) --last;
    if (r == 1 && last == 3) {  // the type cell of the name column was the last
        last = 2;
        while (last > 0 && fields[last - 1].isEmpty()) --last;
    }
    if (last == 0) return;
    if (std::size_t(r) >= g.cells.size()) g.cells.resize(std::size_t(r) + 1);
    std::vector<QString>& line = g.cells[std::size_t(r)];
    if (!line.empty()) {
        for (std::size_t c = 1; c <= last; ++c)
            if (!fields[c - 1].isEmpty() && !(r == 1 && c == 3))
                g.set(int(c), r, std::move(fields[c - 1]));
        return;
    }
    line.reserve(last + 1);
    line.emplace_back();  // column 0
    for (std::size_t c = 1; c <= last; ++c) {
        if (r == 1 && c == 3)
            line.emplace_back();
        else
            line.push_back(std::move(fields[c - 1]));
    }
}

// The text of column col in the grid line above line r as read so far.
const QString& cellAbove(const GridContent& g, int r, int col) {
    static const QString none;
    const std::size_t above = std::size_t(r - 1);
    if (r < 2 || above >= g.cells.size()) return none;
    const std::vector<QString>& line = g.cells[above];
    return std::size_t(col) < line.size() ? line[std::size_t(col)] : none;
}

void shrinkRows(GridContent& g, int rows) {
    g.rows = rows;
    if (int(g.cells.size()) > rows) g.cells.resize(std::size_t(rows));
}

}  // namespace

bool isvornfile(const QByteArray& bytes) {
    return firstCharacter(bytes) == ':';
}

bool isoldvornfile(const QByteArray& bytes) {
    return firstCharacter(bytes) == '.';
}

namespace {

template <class Text>
ReadResult readVornText(const Text& s) {
    ReadResult result;
    GridContent& g = result.content;
    g = resetContent();
    g.rows = maxGridRows;  // set to the number of grid lines at the end
    SizeGuard size;
    const qsizetype n = s.size();
    qsizetype i = 0;
    int r = 0;
    std::vector<QString> fields;
    while (i < n) {
        if (s[i] == '<') {
            const qsizetype e = lineEnd(s, i);
            const QString line = s.mid(i, e - i);
            i = skipLineBreak(s, e);
            if (!line.startsWith("<image")) continue;
            // "<image N>name": the index at the eighth character, the name from the tenth.
            const QChar digit = line.size() > 7 ? line[7] : QChar();
            if (digit < '1' || digit > '8')
                return readFailure("Invalid picture symbol line: \"" + line.left(80) + "\"");
            const int k = digit.digitValue();
            g.imageNames[std::size_t(k)] = line.mid(9);
            g.imageSet[std::size_t(k)] = true;
            continue;
        }
        if (++r >= maxGridRows) return readFailure(tooLargeFor(SizeLimit::Rows));
        fields.clear();
        fields.reserve(tabsToLineEnd(s, i) + 1);
        int col = 0;
        while (i < n) {
            if (isLineBreak(s[i])) {
                i = skipLineBreak(s, i);
                break;
            }
            fields.push_back(readField(s, i, cellAbove(g, r, col + 1)));
            const int c = ++col;
            if (!size.fits(r, c)) return readFailure(size.refusal());
            if (i < n && s[i] == '\t') {
                ++i;
                // Every cell is followed by a TAB: one before the line end ends the row.
                if (i < n && isLineBreak(s[i])) {
                    i = skipLineBreak(s, i);
                    break;
                }
            }
        }
        g.growTo(0, col + 1);
        putLine(g, r, fields);
    }
    shrinkRows(g, std::max(r + 1, 40));
    return result;
}

}  // namespace

ReadResult readVorn(const QByteArray& bytes) {
    // Plain ASCII, the usual data file, is read from its bytes: decoded it is the same text.
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char b) { return (unsigned char)b < 0x80; });
    if (ascii) {
        if (bytes.contains('\0')) return readFailure(notTextMessage);
        return readVornText(AsciiView{bytes.constData(), bytes.size()});
    }
    const DecodedText d = decodeText(bytes);
    if (d.hasNul) return readFailure(notTextMessage);
    return readVornText(DecodedView{d.text});
}

namespace {

// Splits a line of the older format: runs of blanks and TABs separate (leading ones skipped);
// a field beginning with a double quote keeps its blanks and ends at a TAB or the line end.
QStringList splitOldLine(const QString& line) {
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= n) break;
        qsizetype e = i;
        if (line[i] == '"') {
            while (e < n && line[e] != '\t') ++e;
        } else {
            while (e < n && line[e] != ' ' && line[e] != '\t') ++e;
        }
        fields << line.mid(i, e - i);
        i = e;
    }
    return fields;
}

// "." marks a missing value in the older format; a number written with a leading point
// (".5") is a value.
bool isMissingMark(const QString& field) {
    if (!field.startsWith('.')) return false;
    double v = 0;
    return !tryStrToFloat(field, v, QChar('.'));
}

}  // namespace

ReadResult readOldVorn(const QByteArray& bytes) {
    const TextLines t = loadTextLines(bytes);
    if (!t.error.isEmpty()) return readFailure(t.error);
    if (t.lines.size() + 2 > maxGridRows) return readFailure(tooLargeFor(SizeLimit::Rows));
    ReadResult result;
    GridContent& g = result.content;
    g = resetContent();
    const int lineCount = int(t.lines.size());
    g.rows = std::max(g.rows, lineCount + 2);
    SizeGuard size;
    for (int li = 1; li <= lineCount; ++li) {
        const int row = li + 1;
        const QStringList fields = splitOldLine(t.lines[li - 1]);
        for (int k = 1; k <= fields.size(); ++k) {
            const int col = k + 2;
            if (!size.fits(row, col)) return readFailure(size.refusal());
            g.growTo(0, col + 1);
            if (li == 1 && k == 1) continue;  // the "." marker
            QString field = fields[k - 1];
            if (isMissingMark(field)) {
                g.set(col, row, QString());
                continue;
            }
            // The column names carry a type prefix, the row names a symbol prefix.
            if ((li == 1 || k == 1) && field.startsWith('_')) {
                const QChar d1 = field.size() > 1 ? field[1] : QChar();
                if (d1 < '0' || d1 > '9') {
                    const QString what = li == 1 ? "column name" : "row name";
                    return readFailure("Invalid prefix of the " + what + " \"" + field.left(80) +
                                       "\" in line " + QString::number(li));
                }
                if (li == 1) {
                    static const char* const types[4] = {"-", "Ordinal", "Nominal", "Binary"};
                    const int number = d1.digitValue();
                    if (number < 4) g.set(col, 1, types[number]);
                    field = field.mid(3);
                } else if (k == 1) {
                    const QChar d2 = field.size() > 2 ? field[2] : QChar();
                    int number = d1.digitValue();
                    if (d2 >= '0' && d2 <= '9') {
                        number = number * 10 + d2.digitValue();
                        field = field.mid(4);
                    } else {
                        field = field.mid(3);
                    }
                    if (number < 16) {
                        g.set(2, row, oldVornSymbols[number].symbol);
                        g.set(1, row, oldVornSymbols[number].color);
                    }
                }
            }
            field = trimRight(field);
            if (field.startsWith('"')) field = extractQuoted(field);
            g.set(col, row, field);
        }
    }
    shrinkRows(g, lineCount + 2);
    return result;
}

QByteArray writeVornBytes(const GridContent& grid, const std::array<QString, 9>& imageNames) {
    int maxrow = 0, maxcol = 0;
    grid.bound(maxrow, maxcol);
    QString out;
    for (int r = 1; r <= maxrow; ++r) {
        for (int c = 1; c <= maxcol; ++c) {
            QString text = (r == 1 && c == 1) ? QStringLiteral(":") : grid.at(c, r);
            const bool needsQuotes = text.contains('\t') || text.contains('\r') ||
                                     text.contains('\n') || text.startsWith('"') ||
                                     (c == 1 && text.startsWith('<'));
            if (needsQuotes) text = quoted(text);
            out += text;
            out += '\t';
        }
        out += "\r\n";
    }
    for (int k = 1; k <= 8; ++k) {
        const QString& name = imageNames[std::size_t(k)];
        if (!name.isEmpty()) out += "<image " + QString::number(k) + ">" + name + "\r\n";
    }
    return out.toUtf8();
}

}  // namespace formats
