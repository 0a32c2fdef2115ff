#include "main/formats/sequencefiles.h"

#include <QRegularExpression>

#include "main/formats/textcodec.h"

namespace formats {

namespace {

// The most taxa (rows from grid row 3) and characters (columns from grid column 4) a
// sequence file may hold within the grid's limits.
constexpr long long maxSequenceTaxa = maxGridRows - 3;
constexpr long long maxSequenceCharacters = maxGridColumns - 4;

const QString nexusMissingText = QStringLiteral("?");

QString blanksToUnderscores(QString s) {
    return s.replace(' ', '_');
}

// Nexus tokens over the decoded text. The cursor skips comments wherever it looks at a
// character, so that a comment vanishes even inside a word or between two matrix states.
class NexusScanner {
public:
    explicit NexusScanner(const QString& text) : s_(text), n_(text.size()) {}

    bool atEnd() {
        skipComments();
        return pos_ >= n_;
    }
    // The character at the cursor (after any comments); a null character at the end.
    QChar current() {
        skipComments();
        return pos_ < n_ ? s_[pos_] : QChar();
    }
    void advance() {
        if (pos_ < n_) ++pos_;
    }

    // The next token; ended() tells whether the text ended before one was found.
    QString next() {
        quoted_ = false;
        while (!atEnd() && isSeparator(s_[pos_])) ++pos_;
        if (atEnd()) {
            ended_ = true;
            return QString();
        }
        ended_ = false;
        const QChar c = s_[pos_];
        if (c == '\'') {
            quoted_ = true;
            ++pos_;
            QString word;
            while (pos_ < n_) {
                const QChar d = s_[pos_++];
                if (d == '\'') {
                    if (pos_ < n_ && s_[pos_] == '\'') {
                        word += '\'';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                word += d;
            }
            return word;
        }
        if (c == '(' || c == ')' || c == ';' || c == '=') {
            ++pos_;
            return QString(c);
        }
        QString word;
        while (!atEnd()) {
            const QChar d = s_[pos_];
            if (isSeparator(d) || d == '(' || d == ')' || d == ';' || d == '=') break;
            word += d;
            ++pos_;
        }
        return word;
    }
    bool ended() const { return ended_; }
    // The last token is the punctuation ";" (not a quoted word that reads ";").
    bool isSemicolon(const QString& token) const { return !quoted_ && token == ";"; }
    bool isEquals(const QString& token) const { return !quoted_ && token == "="; }

    // Reads tokens up to and including ";" or to the end of the text.
    void skipToSemicolon() {
        while (true) {
            const QString t = next();
            if (ended_ || isSemicolon(t)) return;
        }
    }

private:
    static bool isSeparator(QChar c) {
        return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',';
    }
    // Skips the comments at the cursor; comments nest, and one left open runs to the end.
    void skipComments() {
        while (pos_ < n_ && s_[pos_] == '[') {
            int depth = 0;
            while (pos_ < n_) {
                const QChar c = s_[pos_++];
                if (c == '[') {
                    ++depth;
                } else if (c == ']' && --depth == 0) {
                    break;
                }
            }
        }
    }

    const QString& s_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    bool ended_ = false;
    bool quoted_ = false;
};

class NexusReader {
public:
    NexusReader(const QString& text, GridContent& grid) : sc_(text), g_(grid), build_(grid) {}

    // False when the dimensions were refused or the table grew beyond the limits (error()).
    bool read() {
        sc_.next();  // "#NEXUS"
        while (!failed_ && !sc_.atEnd()) {
            QString t;
            do {
                t = sc_.next();
            } while (!sc_.ended() && t.toUpper() != "BEGIN");
            if (sc_.ended()) break;
            const QString block = sc_.next().toUpper();
            if (sc_.ended()) break;
            if (block == "DATA" || block == "CHARACTERS" || block == "TAXA") {
                sc_.skipToSemicolon();
                const bool dataBlock = block != "TAXA";
                const bool hadMatrix = matrixRead_;
                readCommands();
                // A data block cut off before its matrix: the file is refused, not opened as
                // the part of it that arrived.
                if (!failed_ && dataBlock && !hadMatrix && !matrixRead_ && sc_.ended())
                    fail("The file ends before its data matrix (MATRIX ... ;)");
                sc_.skipToSemicolon();
            } else if (block != "TREES") {
                sc_.skipToSemicolon();
                while (true) {
                    const QString command = sc_.next().toUpper();
                    if (sc_.ended() || command == "END" || command == "ENDBLOCK") break;
                    if (!sc_.isSemicolon(command)) sc_.skipToSemicolon();
                }
                sc_.skipToSemicolon();
            }
            // A TREES block is scanned for the next BEGIN like any text.
        }
        return !failed_;
    }
    bool polymorphisms() const { return polymorphisms_; }
    const QString& error() const { return error_; }

private:
    void readCommands() {
        while (!failed_) {
            const QString command = sc_.next();
            if (sc_.ended()) return;
            const QString u = command.toUpper();
            if (u == "END" || u == "ENDBLOCK") return;
            if (sc_.isSemicolon(command)) continue;
            if (u == "DIMENSIONS") {
                readDimensions();
            } else if (u == "CHARLABELS") {
                readLabels(false);
            } else if (u == "TAXLABELS") {
                readLabels(true);
            } else if (u == "FORMAT") {
                readFormat();
            } else if (u == "MATRIX") {
                // Without the number of characters not one state could be read.
                if (nchar_ <= 0)
                    return fail(
                        "The data matrix comes without its number of characters (DIMENSIONS "
                        "NCHAR=...)");
                bool endedAtSemicolon = interleave_ ? readInterleaved() : readSequential();
                if (failed_) return;
                if (!endedAtSemicolon) {
                    sc_.skipToSemicolon();
                    endedAtSemicolon = !sc_.ended();
                }
                if (!endedAtSemicolon)
                    return fail(
                        "The file ends inside its data matrix: the rest of the matrix "
                        "and its closing \";\" are missing");
                matrixRead_ = true;
            } else {
                sc_.skipToSemicolon();
            }
        }
    }

    // The value after a keyword, "=" between them optional; false at ";" or the end.
    bool readValue(QString& value) {
        value = sc_.next();
        if (sc_.ended() || sc_.isSemicolon(value)) return false;
        if (sc_.isEquals(value)) {
            value = sc_.next();
            if (sc_.ended() || sc_.isSemicolon(value)) return false;
        }
        return true;
    }

    // NTAX and NCHAR, each a whole number within the grid's limits: a count read wrongly
    // would run one taxon's characters into the next and read the rest of the file as data.
    void readDimensions() {
        while (!failed_) {
            const QString t = sc_.next();
            if (sc_.ended() || sc_.isSemicolon(t)) break;
            const QString u = t.toUpper();
            if (u != "NTAX" && u != "NCHAR") continue;
            QString value;
            if (!readValue(value)) break;
            const bool taxa = u == "NTAX";
            bool ok = false;
            const long long x = value.toLongLong(&ok);
            if (!ok || x < 1 || x > (taxa ? maxSequenceTaxa : maxSequenceCharacters))
                return refuseDimensions(u + "=" + value.left(40));
            (taxa ? ntax_ : nchar_) = int(x);
        }
        if ((long long)ntax_ * nchar_ > maxGridCells)
            refuseDimensions(QString("NTAX=%1 NCHAR=%2").arg(ntax_).arg(nchar_));
    }

    void refuseDimensions(const QString& given) {
        fail(QString("The dimensions of the file are refused: %1 (NTAX may be 1 to %2 and NCHAR "
                     "1 to %3, at most %4 cells in all)")
                 .arg(given)
                 .arg(maxSequenceTaxa)
                 .arg(maxSequenceCharacters)
                 .arg(maxGridCells));
    }

    void readLabels(bool taxa) {
        int k = 0;
        while (!failed_) {
            const QString t = sc_.next();
            if (sc_.ended() || sc_.isSemicolon(t)) return;
            ++k;
            const QString name = blanksToUnderscores(t);
            if (taxa) {
                if (!build_.ensureRow(k + 2)) return fail();
                g_.set(3, k + 2, name);
            } else {
                if (!build_.ensureColumn(k + 3)) return fail();
                g_.set(k + 3, 2, name);
            }
        }
    }

    void readFormat() {
        while (true) {
            const QString t = sc_.next();
            if (sc_.ended() || sc_.isSemicolon(t)) return;
            const QString u = t.toUpper();
            if (u == "MISSING" || u == "GAP" || u == "MATCHCHAR") {
                QString value;
                if (!readValue(value)) return;
                if (value.isEmpty()) continue;
                (u == "MISSING" ? missing_ : u == "GAP" ? gap_ : match_) = value[0];
            } else if (u == "INTERLEAVE") {
                interleave_ = true;
                const QString v = sc_.next();
                if (sc_.ended() || sc_.isSemicolon(v)) return;
                // Any other setting written right after INTERLEAVE is used up without effect.
                if (!sc_.isEquals(v)) continue;
                const QString value = sc_.next();
                if (sc_.ended() || sc_.isSemicolon(value)) return;
                interleave_ = value.toUpper() != "NO";
            }
        }
    }

    // The next taxon name of the matrix, tokens beginning with the match symbol skipped;
    // false at the end of the text or at ";" (atSemicolon set).
    bool readTaxonName(QString& name, bool& atSemicolon) {
        atSemicolon = false;
        do {
            name = sc_.next();
        } while (!sc_.ended() && !name.isEmpty() && name[0] == match_);
        if (sc_.ended()) return false;
        if (sc_.isSemicolon(name)) {
            atSemicolon = true;
            return false;
        }
        return true;
    }

    // One state at the cursor (not a blank): a polymorphic state "(..)" or "{..}" whole, any
    // other character alone; the missing and gap symbols become "?".
    QString readState() {
        const QChar c = sc_.current();
        sc_.advance();
        if (c == '(' || c == '{') {
            polymorphisms_ = true;
            QString cell(c);
            while (!sc_.atEnd()) {
                const QChar d = sc_.current();
                sc_.advance();
                cell += d;
                if (d == ')' || d == '}') break;
            }
            return cell;
        }
        if (c == missing_ || (!gap_.isNull() && c == gap_)) return nexusMissingText;
        return QString(c);
    }

    bool putName(int k, const QString& name) {
        if (!build_.ensureRow(k + 2)) return false;
        g_.set(3, k + 2, name);
        return true;
    }

    // True when the matrix ended at its ";".
    bool readSequential() {
        build_.setColumnName(GridBuilder::ColumnName::None);
        for (long long k = 1; ntax_ <= 0 || k <= ntax_; ++k) {
            QString name;
            bool atSemicolon = false;
            if (!readTaxonName(name, atSemicolon)) return atSemicolon;
            if (k > maxSequenceTaxa) {
                fail(tooLargeFor(SizeLimit::Rows));
                return false;
            }
            if (!putName(int(k), name)) {
                fail();
                return false;
            }
            for (int c = 1; c <= nchar_ && !sc_.atEnd();) {
                const QChar ch = sc_.current();
                if (isLineBreak(ch) || isBlankOrTab(ch)) {
                    sc_.advance();
                    continue;
                }
                if (!build_.put(c + 3, int(k) + 2, readState())) {
                    fail();
                    return false;
                }
                ++c;
            }
        }
        return false;
    }

    bool readInterleaved() {
        // Without a taxon count the blocks cannot be told apart: the lines are read as one
        // sequential block.
        if (ntax_ <= 0) return readSequential();
        build_.setColumnName(GridBuilder::ColumnName::DataNumber);
        long long offset = 0, line = 0;
        while (offset < nchar_) {
            QString name;
            bool atSemicolon = false;
            if (!readTaxonName(name, atSemicolon)) return atSemicolon;
            const int taxon = int(line % ntax_) + 1;
            ++line;
            if (!putName(taxon, name)) {
                fail();
                return false;
            }
            int c = 0;
            while (c < nchar_ && !sc_.atEnd()) {
                const QChar ch = sc_.current();
                if (isLineBreak(ch)) break;
                if (isBlankOrTab(ch)) {
                    sc_.advance();
                    continue;
                }
                const long long col = offset + c + 4;
                if (col >= maxGridColumns) {
                    fail(tooLargeFor(SizeLimit::Columns));
                    return false;
                }
                if (!build_.put(int(col), taxon + 2, readState())) {
                    fail();
                    return false;
                }
                ++c;
            }
            if (taxon == ntax_) offset += c;
        }
        return false;
    }

    // A failure of the grid builder, or one with its own message.
    void fail() { fail(build_.refusal()); }
    void fail(const QString& message) {
        failed_ = true;
        error_ = message;
    }

    NexusScanner sc_;
    GridContent& g_;
    GridBuilder build_;
    int ntax_ = 0, nchar_ = 0;
    QChar missing_ = '?', gap_, match_ = QChar(0xA7);
    bool interleave_ = false;
    bool polymorphisms_ = false;
    bool matrixRead_ = false;  // a matrix was read to its closing ";"
    bool failed_ = false;
    QString error_;
};

// A decoded text without NUL characters, or the message.
bool decodeNexusText(const QByteArray& bytes, QString& text, QString& error) {
    DecodedText d = decodeText(bytes);
    if (d.hasNul) {
        error = notTextMessage;
        return false;
    }
    text = std::move(d.text);
    return true;
}

// The start of a file's text, enough for the tests on its first token.
QString nexusHead(const QByteArray& bytes) {
    return decodeText(bytes.left(64 * 1024)).text;
}

// A taxon name as a Nexus word: quoted when it is empty or holds a blank, a line break or a
// punctuation character of the format, a quote written twice.
QString nexusWord(const QString& name) {
    static const QRegularExpression needsQuotes(QStringLiteral("[\\s()\\[\\]{}/\\\\,;:=*'\"`<>]"));
    if (!name.isEmpty() && !name.contains(needsQuotes)) return name;
    QString q = name;
    q.replace('\'', "''");
    return '\'' + q + '\'';
}

// Each line break of a text becomes a blank: one item stays one line.
QString fastaLine(QString s) {
    for (QChar& c : s)
        if (isLineBreak(c)) c = ' ';
    return s;
}

}  // namespace

// ---- Nexus ----

bool isnexusFile(const QByteArray& bytes) {
    const QString head = nexusHead(bytes);
    NexusScanner sc(head);
    return sc.next().toUpper() == "#NEXUS";
}

ReadResult readNexus(const QByteArray& bytes) {
    QString text, error;
    if (!decodeNexusText(bytes, text, error)) return readFailure(error);
    ReadResult result;
    result.content = resetContent();
    NexusReader reader(text, result.content);
    if (!reader.read()) return readFailure(reader.error());
    // A file cut before its matrix, or one of taxa or trees alone.
    if (!holdsData(result.content)) return readFailure(noDataMessage);
    if (reader.polymorphisms())
        result.notices.push_back({ReadNotice::Error, "Polymorphisms not supported"});
    return result;
}

QByteArray writeNexusBytes(const GridContent& grid) {
    int maxrow = 0, maxcol = 0;
    grid.bound(maxrow, maxcol);
    const int ntax = maxrow > 0 ? maxrow - 2 : 0, nchar = maxrow > 0 ? maxcol - 3 : 0;
    QString out;
    out += "#NEXUS\r\nbegin data;\r\n";
    out +=
        "  dimensions ntax=" + QString::number(ntax) + " nchar=" + QString::number(nchar) + ";\r\n";
    out += "  format missing=?;\r\n  matrix\r\n";
    for (int r = 3; r <= maxrow; ++r) {
        out += nexusWord(grid.at(3, r));
        out += '\t';
        for (int c = 4; c <= maxcol; ++c) {
            const QString& cell = grid.at(c, r);
            out += cell.isEmpty() ? nexusMissingText : cell;
            if ((c - 3) % 5 == 0) out += ' ';
        }
        out += "\r\n";
    }
    out += ";\r\nend;\r\n";
    return out.toUtf8();
}

// ---- Phylip ----

ReadResult readPhylip(const QByteArray& bytes) {
    const TextLines t = loadTextLines(bytes);
    if (!t.error.isEmpty()) return readFailure(t.error);
    const QStringList header = t.lines[0].split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    bool okN = false, okM = false;
    const long long n = header.size() >= 2 ? header[0].toLongLong(&okN) : 0;
    const long long m = header.size() >= 2 ? header[1].toLongLong(&okM) : 0;
    if (!okN || !okM || n < 1 || m < 1) return readNotTakenResult();
    if (n > maxSequenceTaxa)
        return readFailure(tooLargeFor(maxSequenceTaxa, "taxa", tooLargeHeaderMessage));
    if (m > maxSequenceCharacters)
        return readFailure(tooLargeFor(maxSequenceCharacters, "characters", tooLargeHeaderMessage));
    if (n * m > maxGridCells)
        return readFailure(tooLargeFor(SizeLimit::Cells, tooLargeHeaderMessage));
    // The file must hold what its header announces before the table is made.
    if (t.lines.size() - 1 < n) return readNotTakenResult();
    for (int k = 1; k <= n; ++k)
        if (t.lines[k].size() < m + 10) return readNotTakenResult();

    ReadResult result;
    GridContent& g = result.content;
    const int rows = int(n) + 3, cols = int(m) + 4;
    g = resetContent(rows, cols);
    for (int c = 4; c < cols; ++c) {
        g.set(c, 1, "-");
        g.set(c, 2, QString::number(c - 3));
    }
    for (int k = 1; k <= n; ++k) {
        const int r = k + 2;
        const QString& line = t.lines[k];
        g.set(1, r, "Black");
        g.set(2, r, "Dot");
        g.set(3, r, trimRight(line.left(10)));
        for (int j = 11; j <= m + 10; ++j) g.set(j - 7, r, QString(line[j - 1]));
    }
    return result;
}

// ---- FASTA ----

bool isfastafile(const QByteArray& bytes) {
    return firstCharacter(bytes) == '>';
}

ReadResult readFasta(const QByteArray& bytes) {
    const TextLines t = loadTextLines(bytes);
    if (!t.error.isEmpty()) return readFailure(t.error);
    ReadResult result;
    GridContent& g = result.content;
    g = resetContent();
    for (int c = 4; c < g.cols; ++c) g.set(c, 2, QString::number(c));
    GridBuilder build(g, GridBuilder::ColumnName::GridNumber);
    const QStringList& lines = t.lines;
    qsizetype i = 0;
    for (int s = 1;; ++s) {
        const int row = s + 2;
        if (!build.ensureRow(row)) return readFailure(build.refusal());
        QString name = lines[i];
        if (name.startsWith('>')) name.remove(0, 1);
        g.set(3, row, name.trimmed());
        int col = 4;
        for (++i; i < lines.size() && !lines[i].startsWith('>'); ++i) {
            const QString sequence = lines[i].toUpper().trimmed();
            for (const QChar ch : sequence) {
                const QString cell = (ch == '-' || ch == 'N') ? nexusMissingText : QString(ch);
                if (!build.put(col++, row, cell)) return readFailure(build.refusal());
            }
        }
        if (i >= lines.size()) break;
    }
    if (!holdsData(g)) return readFailure(noDataMessage);
    return result;
}

QByteArray writeFastaBytes(const GridContent& grid) {
    int maxrow = 0, maxcol = 0;
    grid.bound(maxrow, maxcol);
    QString out;
    for (int r = 3; r <= maxrow; ++r) {
        out += '>' + fastaLine(grid.at(3, r)) + "\r\n";
        for (int c = 4; c <= maxcol; ++c) out += fastaLine(grid.at(c, r));
        out += "\r\n";
    }
    return out.toUtf8();
}

}  // namespace formats
