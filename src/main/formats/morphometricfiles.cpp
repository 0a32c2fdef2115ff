#include "main/formats/morphometricfiles.h"

#include <QRegularExpression>
#include <QSet>

#include "core/numtext.h"
#include "main/formats/textcodec.h"

namespace formats {

// ---- TPS ----

namespace {

const char* const noLmMessage = "No LM tags found in TPS file";
const char* const combinationMessage =
    "No support for combination of landmarks/curves/outlines in one specimen";
const char* const multipleCurvesMessage = "No support for multiple curves/outlines in one specimen";

// TPS tokens over the decoded text, with the rest of a line skipped on demand.
class TpsScanner {
public:
    explicit TpsScanner(const QString& text) : s_(text), n_(text.size()) {}

    // The next token; ended() tells whether the text ended before one was found.
    QString next() {
        while (pos_ < n_ && isSeparator(s_[pos_])) ++pos_;
        ended_ = pos_ >= n_;
        const qsizetype start = pos_;
        while (pos_ < n_ && !isSeparator(s_[pos_])) ++pos_;
        return s_.mid(start, pos_ - start);
    }
    bool ended() const { return ended_; }
    void skipLine() {
        while (pos_ < n_ && s_[pos_] != '\n' && s_[pos_] != '\r') ++pos_;
    }

private:
    static bool isSeparator(QChar c) {
        return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '=';
    }
    const QString& s_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    bool ended_ = false;
};

struct TpsSpecimen {
    QStringList coordinates;
    QString name;  // empty: the default number
    double scale = 1;
};

class TpsReader {
public:
    TpsReader(const QString& text, QChar decimalSeparator)
        : sc_(text), separator_(decimalSeparator) {}

    // The specimens, or false with the message.
    bool read(std::vector<TpsSpecimen>& specimens, QString& error) {
        if (!readUpToFirstLm()) {
            error = noLmMessage;
            return false;
        }
        double scale = 1;
        while (atLm_) {
            atLm_ = false;
            specimens.emplace_back();
            const std::size_t s = specimens.size() - 1;
            if (specimens.size() + 2 >= std::size_t(maxGridRows))
                return fail(error, tooLargeFor(SizeLimit::Rows));
            // In an ID-first file each specimen's name was read before its LM.
            if (idFirst_) specimens[s].name = s == 0 ? firstName_ : nextName_;
            nextName_.clear();
            currentName_ = specimens[s].name;
            long long k = 0;
            if (!readCount(s, Count::Landmarks, "LM", k, error) ||
                !readCoordinates(s, Count::Landmarks, k, specimens[s].coordinates, error))
                return false;
            bool curveRead = false;
            while (!atLm_) {
                const QString t = sc_.next();
                if (sc_.ended()) break;
                const QString u = t.toUpper();
                if (u == "LM") {
                    atLm_ = true;
                } else if (u == "IMAGE" || u == "COMMENT") {
                    sc_.skipLine();
                } else if (u == "ID") {
                    const QString value = sc_.next();
                    if (sc_.ended()) break;
                    (idFirst_ ? nextName_ : specimens[s].name) = value;
                } else if (u == "SCALE") {
                    const QString value = sc_.next();
                    if (sc_.ended()) break;
                    if (!tryStrToFloat(adaptDecimal(value), scale, separator_))
                        return fail(error, invalidNumber(value));
                } else if (u == "CURVES" || u == "OUTLINES") {
                    if (k > 0) return fail(error, combinationMessage);
                    long long curves = 0;
                    if (!readCount(s, Count::Curves, u, curves, error)) return false;
                    if (curves > 1 || (curves == 1 && curveRead))
                        return fail(error, multipleCurvesMessage);
                    if (curves < 1) continue;
                    curveRead = true;
                    const QString points = sc_.next();  // the POINTS keyword, whatever its text
                    if (sc_.ended()) return fail(error, endsBeforeCount(s, Count::Points));
                    long long p = 0;
                    if (!readCount(s, Count::Points, points, p, error)) return false;
                    specimens[s].coordinates.clear();
                    if (!readCoordinates(s, Count::Points, p, specimens[s].coordinates, error))
                        return false;
                }
            }
            specimens[s].scale = scale;
        }
        return true;
    }

private:
    bool fail(QString& error, const QString& message) {
        error = message;
        return false;
    }
    static QString invalidNumber(const QString& token) {
        return "Invalid number \"" + token.left(40) + "\" in TPS file";
    }
    QString adaptDecimal(QString token) const {
        if (separator_ != '.') token.replace('.', separator_);
        return token;
    }

    // Up to the first LM: an ID met on the way names the first specimen and makes the file
    // ID-first; IMAGE and COMMENT lines are skipped whole.
    bool readUpToFirstLm() {
        while (true) {
            const QString t = sc_.next();
            if (sc_.ended()) return false;
            const QString u = t.toUpper();
            if (u == "LM") {
                atLm_ = true;
                return true;
            }
            if (u == "IMAGE" || u == "COMMENT") {
                sc_.skipLine();
            } else if (u == "ID") {
                firstName_ = sc_.next();
                if (sc_.ended()) return false;
                idFirst_ = true;
            }
        }
    }

    enum class Count { Landmarks, Curves, Points };
    static QString countNoun(Count c) {
        return c == Count::Landmarks ? "landmark" : c == Count::Curves ? "curve" : "point";
    }
    // "specimen 2", with its name when it is known already (an ID-first file).
    QString specimenLabel(std::size_t s) const {
        const QString label = QString("specimen %1").arg(s + 1);
        if (currentName_.isEmpty()) return label;
        return label + " (\"" + currentName_.left(40) + "\")";
    }
    QString endsBeforeCount(std::size_t s, Count c) const {
        return "The file ends inside " + specimenLabel(s) + ", before its " + countNoun(c) +
               " count";
    }

    // The count after a keyword of specimen s: a whole number of at least 0.
    bool readCount(std::size_t s, Count c, const QString& keyword, long long& count,
                   QString& error) {
        const QString t = sc_.next();
        if (sc_.ended()) return fail(error, endsBeforeCount(s, c));
        bool ok = false;
        count = t.toLongLong(&ok);
        if (!ok) return fail(error, invalidNumber(t));
        if (count < 0) {
            QString label = specimenLabel(s);
            label[0] = label[0].toUpper();
            return fail(error, label + " has a negative " + countNoun(c) +
                                   " count: " + keyword.left(40) + "=" + t.left(40));
        }
        return true;
    }

    // Reads the 2 * count coordinate tokens of count points of specimen s. A count larger than
    // the numbers that follow would read the next specimen's keywords as coordinates: the file
    // is refused when the text ends or a token that is no number comes first.
    bool readCoordinates(std::size_t s, Count c, long long count, QStringList& into,
                         QString& error) {
        const QString nouns = countNoun(c) + "s";
        for (long long i = 0; i < count; ++i)
            for (int xy = 0; xy < 2; ++xy) {
                const QString t = sc_.next();
                if (sc_.ended())
                    return fail(error, QString("The file ends inside %1: %2 of its %3 %4 read")
                                           .arg(specimenLabel(s))
                                           .arg(i)
                                           .arg(count)
                                           .arg(nouns));
                if (!isCoordinate(t)) {
                    QString label = specimenLabel(s);
                    label[0] = label[0].toUpper();
                    return fail(error, QString("%1 holds %2 of its %3 %4: \"%5\" is no coordinate")
                                           .arg(label)
                                           .arg(i)
                                           .arg(count)
                                           .arg(nouns)
                                           .arg(t.left(40)));
                }
                if (into.size() + 4 >= maxGridColumns)
                    return fail(error, tooLargeFor(SizeLimit::Columns));
                if (++cells_ > maxGridCells) return fail(error, tooLargeFor(SizeLimit::Cells));
                into << adaptDecimal(t);
            }
        return true;
    }

    // A number, with a point or a comma as its decimal mark.
    static bool isCoordinate(const QString& token) {
        double v = 0;
        return tryStrToFloat(token, v, '.') || tryStrToFloat(token, v, ',');
    }

    TpsScanner sc_;
    QChar separator_;
    bool atLm_ = false;
    bool idFirst_ = false;
    QString firstName_;
    QString nextName_;     // an ID-first file's ID met after a specimen: the next one's name
    QString currentName_;  // the name of the specimen being read, when known before its LM
    long long cells_ = 0;
};

}  // namespace

bool isTpsFile(const QByteArray& bytes) {
    const QString head = decodeText(bytes.left(4096)).text;
    TpsScanner sc(head);
    const QString first = sc.next().toUpper();
    return first == "IMAGE" || first == "ID" || first == "LM";
}

ReadResult readTps(const QByteArray& bytes, QChar decimalSeparator) {
    const DecodedText d = decodeText(bytes);
    if (d.hasNul) return readFailure(notTextMessage);
    std::vector<TpsSpecimen> specimens;
    QString error;
    TpsReader reader(d.text, decimalSeparator);
    if (!reader.read(specimens, error)) return readFailure(error);

    ReadResult result;
    GridContent& g = result.content;
    const int rows = int(specimens.size()) + 3;
    g = resetContent(rows, 30);
    GridBuilder build(g);
    int maxCoordinates = 0;
    for (std::size_t i = 0; i < specimens.size(); ++i) {
        const int row = int(i) + 3;
        build.ensureRow(row);
        const TpsSpecimen& sp = specimens[i];
        g.set(1, row, "Black");
        g.set(2, row, "Dot");
        g.set(3, row, sp.name.isEmpty() ? QString::number(i + 1) : sp.name);
        for (int j = 1; j <= sp.coordinates.size(); ++j) {
            QString cell = sp.coordinates[j - 1];
            double v = 0;
            if (sp.scale != 1 && tryStrToFloat(cell, v, decimalSeparator))
                cell = floatToStrG(v * sp.scale, 15, decimalSeparator);
            if (!build.put(j + 3, row, cell)) return readFailure(build.refusal());
        }
        maxCoordinates = std::max(maxCoordinates, int(sp.coordinates.size()));
    }
    if (maxCoordinates == 0) return readFailure(noDataMessage);
    for (int j = 1; j <= maxCoordinates; ++j)
        g.set(j + 3, 2, (j % 2 ? "X" : "Y") + QString::number((j + 1) / 2));
    return result;
}

namespace {

// A row's ID in a TPS file: one token.
QString tpsName(const QString& name, int row) {
    if (name.isEmpty()) return QString::number(row);
    QString s = name;
    for (QChar& c : s)
        if (c == ' ' || c == '\t' || c == '=' || c == '\r' || c == '\n') c = '_';
    return s;
}

QString tpsCellName(const Tmyarray& data, int i, int j) {
    const QString row = i - 1 < data.rownames.size() ? data.rownames[i - 1] : QString::number(i);
    const QString col = j - 1 < data.colnames.size() ? data.colnames[j - 1] : QString::number(j);
    return "row " + row + " column " + col;
}

}  // namespace

WriteResult writeTpsBytes(const Tmyarray& data, QChar decimalSeparator) {
    WriteResult w;
    const int m = data.numcolumns / 2;
    QString out;
    for (int i = 1; i <= data.numrows; ++i) {
        out += "LM=" + QString::number(m) + "\r\n";
        for (int p = 1; p <= m; ++p) {
            const double x = data.arr[i][2 * p - 1], y = data.arr[i][2 * p];
            if (isMissing(x) || isMissing(y)) {
                w.error = "The value in " + tpsCellName(data, i, isMissing(x) ? 2 * p - 1 : 2 * p) +
                          " is missing, and a TPS file has no code for a missing value";
                return w;
            }
            out += floatToStrG(x, 15, decimalSeparator) + ' ' +
                   floatToStrG(y, 15, decimalSeparator) + "\r\n";
        }
        const QString name = i - 1 < data.rownames.size() ? data.rownames[i - 1] : QString();
        out += "ID=" + tpsName(name, i) + "\r\n";
    }
    w.bytes = out.toUtf8();
    return w;
}

// ---- NTSYS ----

namespace {

bool isNtsysComment(const QString& line) {
    return line.startsWith('"') || line.startsWith('\'');
}

QStringList ntsysTokens(const QString& line, bool commaSeparates = true) {
    static const QRegularExpression separators(QStringLiteral("[ \\t,]+"));
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return line.split(commaSeparates ? separators : blanks, Qt::SkipEmptyParts);
}

struct NtsysHeader {
    int type = 0;
    long long rows = 0, cols = 0;
    QChar rowLabels;  // 'B', 'E', 'L' or none
    bool colLabels = false;
    bool hasMissing = false;
    QString missingText;  // the code as an integer text
};

// A count with an optional trailing letter (upper-cased into letter).
bool parseCount(const QString& token, long long& count, QChar& letter) {
    QString digits = token;
    letter = QChar();
    if (!digits.isEmpty() && digits.back().isLetter()) {
        letter = digits.back().toUpper();
        digits.chop(1);
    }
    bool ok = false;
    count = digits.toLongLong(&ok);
    return ok;
}

bool parseHeader(const QString& line, NtsysHeader& h) {
    const QStringList t = ntsysTokens(line);
    if (t.size() < 3) return false;
    bool ok = false;
    h.type = t[0].toInt(&ok);
    if (!ok || h.type < 1 || h.type > 3) return false;
    QChar letter;
    if (!parseCount(t[1], h.rows, letter) || h.rows < 1) return false;
    if (!letter.isNull() && letter != 'B' && letter != 'E' && letter != 'L') return false;
    h.rowLabels = letter;
    if (!parseCount(t[2], h.cols, letter) || h.cols < 1) return false;
    if (!letter.isNull() && letter != 'L') return false;
    h.colLabels = !letter.isNull();
    // Without a missing-data flag the matrix has no missing values.
    if (t.size() < 4) return true;
    const int flag = t[3].toInt(&ok);
    if (!ok) return false;
    if (flag == 1) {
        if (t.size() < 5) return false;
        const long long code = t[4].toLongLong(&ok);
        if (!ok) return false;
        h.hasMissing = true;
        h.missingText = QString::number(code);
    }
    return true;
}

// The matrix as one reading of the commas splits it: walked token by token as the reader takes
// it, row by row, without storing anything.
struct NtsysReading {
    long long values = 0;  // the values met, up to all the header announces
    long long labels = 0;  // the row labels met at the beginning or end of the rows
    bool complete = false;
    int rowsEndingLines = 0;     // rows whose last token is the last of its line
    bool interiorComma = false;  // a token holds a comma with text on both sides
    int decimalShaped = 0;       // tokens with a comma that are numbers with a decimal comma
    int otherCommaTokens = 0;    // tokens with a comma that are not
};

NtsysReading walkNtsys(const QStringList& lines, int from, const NtsysHeader& h,
                       bool commaSeparates) {
    static const QRegularExpression decimalComma(
        QStringLiteral("^[+-]?[0-9]*,[0-9]+([eE][+-]?[0-9]+)?$"));
    const int n = int(h.rows);
    const int labels = (h.rowLabels == 'B' || h.rowLabels == 'E') ? 1 : 0;
    NtsysReading r;
    int row = 1, at = 0;  // the token's place in its row
    auto rowLength = [&] { return (h.type != 1 ? row : int(h.cols)) + labels; };
    for (int i = from; i < lines.size() && row <= n; ++i) {
        const QStringList tokens = ntsysTokens(lines[i], commaSeparates);
        for (qsizetype k = 0; k < tokens.size() && row <= n; ++k) {
            const QString& t = tokens[k];
            const qsizetype comma = t.indexOf(u',', 1);
            if (comma > 0 && comma < t.size() - 1) r.interiorComma = true;
            if (t.contains(u','))
                ++(decimalComma.match(t).hasMatch() ? r.decimalShaped : r.otherCommaTokens);
            const bool label =
                (h.rowLabels == 'B' && at == 0) || (h.rowLabels == 'E' && at == rowLength() - 1);
            ++(label ? r.labels : r.values);
            if (++at < rowLength()) continue;
            if (k == tokens.size() - 1) ++r.rowsEndingLines;
            ++row;
            at = 0;
        }
    }
    r.complete = row > n;
    return r;
}

// Whether the commas of the matrix are decimal marks (as the writer puts them under a comma
// locale) rather than separators. Values split at blanks that fill the matrix take decimal
// commas whatever follows them, unless the commas split it into rows that each end a line, as a
// file with comma separators is written. When the blanks leave the matrix short, the reading
// whose rows keep to the lines better wins, and on a tie the shape of the values decides: when
// no fewer of them are numbers with a decimal comma than not (a blank damaged into another
// character glues two such numbers into one token), the short file of decimal commas is refused
// with its own count instead of being read shifted at its commas.
bool ntsysDecimalCommas(const QStringList& lines, int from, const NtsysHeader& h) {
    const NtsysReading blanks = walkNtsys(lines, from, h, false);
    if (!blanks.interiorComma) return false;
    const NtsysReading commas = walkNtsys(lines, from, h, true);
    if (blanks.complete) return !(commas.complete && commas.rowsEndingLines == h.rows);
    if (blanks.rowsEndingLines != commas.rowsEndingLines)
        return blanks.rowsEndingLines > commas.rowsEndingLines;
    return blanks.decimalShaped >= blanks.otherCommaTokens;
}

}  // namespace

ReadResult readNtsys(const QByteArray& bytes) {
    const TextLines t = loadTextLines(bytes);
    if (!t.error.isEmpty()) return readFailure(t.error);
    // The lines that count: comments and blank lines are skipped anywhere.
    QStringList lines;
    for (const QString& line : t.lines)
        if (!isNtsysComment(line) && !line.trimmed().isEmpty()) lines << line;
    NtsysHeader h;
    if (lines.isEmpty() || !parseHeader(lines[0], h)) return readNotTakenResult();
    const bool symmetric = h.type != 1;
    if (h.rows + 3 > maxGridRows)
        return readFailure(tooLargeFor(maxGridRows - 3, "rows", tooLargeHeaderMessage));
    if (h.cols + 4 > maxGridColumns)
        return readFailure(tooLargeFor(maxGridColumns - 4, "columns", tooLargeHeaderMessage));
    if (h.rows * h.cols > maxGridCells)
        return readFailure(tooLargeFor(SizeLimit::Cells, tooLargeHeaderMessage));
    const int n = int(h.rows), c = int(h.cols);

    int next = 1;
    QStringList rowLabels, colLabels;
    if (h.rowLabels == 'L') {
        if (next >= lines.size()) return readNotTakenResult();
        rowLabels = ntsysTokens(lines[next++]);
        if (rowLabels.size() < n) return readNotTakenResult();
    }
    if (h.colLabels) {
        if (next >= lines.size()) return readNotTakenResult();
        colLabels = ntsysTokens(lines[next++]);
        if (colLabels.size() < c) return readNotTakenResult();
    }
    // The matrix is walked before any of it is stored, so that a header asking for more than
    // the file holds makes no table.
    const bool decimalCommas = ntsysDecimalCommas(lines, next, h);
    const NtsysReading matrix = walkNtsys(lines, next, h, !decimalCommas);
    if (!matrix.complete) {
        const long long wanted = symmetric ? (long long)n * (n + 1) / 2 : (long long)n * c;
        // All the values there and a row's label missing: the labels are what is short.
        if (matrix.values == wanted)
            return readFailure(
                QStringLiteral("The file holds %1 row labels where its header announces %2")
                    .arg(matrix.labels)
                    .arg(n));
        return readFailure(QStringLiteral("The file holds %1 values where its header announces %2")
                               .arg(matrix.values)
                               .arg(wanted));
    }

    ReadResult result;
    GridContent& g = result.content;
    g = resetContent(n + 3, c + 4);
    for (int r = 102; r < n + 3; ++r) {
        g.set(1, r, "Black");
        g.set(2, r, "Dot");
        g.set(3, r, QString::number(r - 2));
    }
    for (int col = 30; col < c + 4; ++col) g.set(col, 1, "-");
    for (int i = 1; i <= rowLabels.size() && i <= n; ++i) {
        g.set(3, i + 2, rowLabels[i - 1]);
        if (symmetric) g.set(i + 3, 2, rowLabels[i - 1]);
    }
    for (int j = 1; j <= colLabels.size() && j <= c; ++j) {
        g.set(j + 3, 2, colLabels[j - 1]);
        if (symmetric) g.set(3, j + 2, colLabels[j - 1]);
    }

    QStringList tokens;
    int line = next, at = 0;
    auto nextToken = [&](QString& token) {
        while (at >= tokens.size()) {
            if (line >= lines.size()) return false;
            tokens = ntsysTokens(lines[line++], !decimalCommas);
            at = 0;
        }
        token = tokens[at++];
        return true;
    };
    static const QString questionMark = QStringLiteral("?");
    for (int i = 1; i <= n; ++i) {
        QString token;
        if (h.rowLabels == 'B') {
            if (!nextToken(token)) return readNotTakenResult();
            g.set(3, i + 2, token);
        }
        const int count = symmetric ? i : c;
        for (int j = 1; j <= count; ++j) {
            if (!nextToken(token)) return readNotTakenResult();
            const QString& cell = h.hasMissing && token == h.missingText ? questionMark : token;
            g.set(j + 3, i + 2, cell);
            if (symmetric) g.set(i + 3, j + 2, cell);
        }
        if (h.rowLabels == 'E') {
            if (!nextToken(token)) return readNotTakenResult();
            g.set(3, i + 2, token);
        }
    }
    return result;
}

namespace {

// A label as one NTSYS token.
QString ntsysLabel(const QString& label, int number) {
    if (label.isEmpty()) return QString::number(number);
    QString s = label;
    for (QChar& ch : s)
        if (ch == ' ' || ch == '\t' || ch == ',' || ch == '\r' || ch == '\n') ch = '_';
    if (s[0] == '"' || s[0] == '\'') s[0] = '_';
    return s;
}

// A missing-value code that is the text of no value written.
QString missingCode(const QSet<QString>& written) {
    QString code = QStringLiteral("-9999");
    for (int digits = 0; digits < 5 && written.contains(code); ++digits) code += '9';
    for (long long k = -1000000000LL; written.contains(code); --k) code = QString::number(k);
    return code;
}

}  // namespace

WriteResult writeNtsysBytes(const Tmyarray& data, QChar decimalSeparator) {
    WriteResult w;
    QSet<QString> written;
    bool anyMissing = false;
    for (int i = 1; i <= data.numrows; ++i)
        for (int j = 1; j <= data.numcolumns; ++j) {
            const double v = data.arr[i][j];
            if (isMissing(v)) {
                anyMissing = true;
            } else {
                written.insert(floatToStrG(v, 15, decimalSeparator));
            }
        }
    const QString code = anyMissing ? missingCode(written) : QString();
    QString out = "1 " + QString::number(data.numrows) + "B " + QString::number(data.numcolumns) +
                  "L " + (anyMissing ? "1 " + code : QStringLiteral("0")) + "\r\n";
    for (int j = 1; j <= data.numcolumns; ++j)
        out += ntsysLabel(j - 1 < data.colnames.size() ? data.colnames[j - 1] : QString(), j) + ' ';
    out += "\r\n";
    for (int i = 1; i <= data.numrows; ++i) {
        out += ntsysLabel(i - 1 < data.rownames.size() ? data.rownames[i - 1] : QString(), i) + ' ';
        for (int j = 1; j <= data.numcolumns; ++j) {
            const double v = data.arr[i][j];
            out += (isMissing(v) ? code : floatToStrG(v, 15, decimalSeparator)) + ' ';
        }
        out += "\r\n";
    }
    w.bytes = out.toUtf8();
    return w;
}

}  // namespace formats
