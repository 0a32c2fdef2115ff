#include "main/formats/stratigraphyfiles.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/numtext.h"
#include "main/formats/textcodec.h"

namespace formats {

namespace {

const QString absentText = QStringLiteral("0");
const QString presentText = QStringLiteral("1");

bool isLast(const QString& line) {
    return trimRight(line) == "LAST";
}

// A well or event name as the set's files give it: trailing blanks removed, blanks as "_".
QString rascName(const QString& line) {
    return trimRight(line).replace(' ', '_');
}

// A number of a depth field: a point or a comma as the decimal mark.
bool depthValue(const QString& field, double& value) {
    QString t = field.trimmed();
    t.replace(',', '.');
    return tryStrToFloat(t, value, QChar('.'));
}

struct RascWell {
    QString name;
    std::vector<int> events;  // in file order, negative: on the level of the one before
};

// The wells of the data file, each to its closing "-999"; a list left open ends the read.
std::vector<RascWell> readRascWells(const QStringList& lines) {
    std::vector<RascWell> wells;
    qsizetype i = 0;
    while (i < lines.size() && !isLast(lines[i])) {
        RascWell well;
        well.name = rascName(lines[i++]);
        bool closed = false;
        while (!closed && i < lines.size() && !isLast(lines[i])) {
            const QString& line = lines[i++];
            for (qsizetype p = 0; p < line.size(); p += 4) {
                bool ok = false;
                const int v = line.mid(p, 4).trimmed().toInt(&ok);
                if (!ok || v == 0) continue;
                if (v == -999) {
                    closed = true;
                    break;
                }
                well.events.push_back(v);
            }
        }
        wells.push_back(std::move(well));
        if (!closed) break;
    }
    return wells;
}

// A line of the decimal depth form: 71 characters (nine values), one ending with ",", or a
// shorter last line of one to eight seven-character values separated by commas, as the
// program writes it.
bool isDecimalDepthLine(const QString& line) {
    if (line.size() == 71 || line.endsWith(',')) return true;
    if (line.size() % 8 != 7 || line.size() > 71) return false;
    for (qsizetype p = 0; p < line.size(); p += 8) {
        if (p > 0 && line[p - 1] != ',') return false;
        double v = 0;
        if (!depthValue(line.mid(p, 7), v)) return false;
    }
    return true;
}

// The depths of each well of the depth file by level (NaN: a field that is no number), or
// false with the message.
bool readRascDepths(const QStringList& lines, const QHash<QString, int>& wellIndex,
                    std::vector<std::vector<double>>& depths, QString& error) {
    const bool decimal = !lines.isEmpty() && lines[0].trimmed() == "DECIMAL DEPTH FILE";
    qsizetype i = decimal ? 1 : 0;
    while (i < lines.size() && !isLast(lines[i])) {
        const QString name = rascName(lines[i++]);
        const auto found = wellIndex.constFind(name);
        if (found == wellIndex.constEnd()) {
            error = "Could not find well " + name + " in depth file";
            return false;
        }
        std::vector<double>& levels = depths[std::size_t(found.value())];
        levels.clear();
        i += decimal ? 2 : 1;
        if (decimal) {
            for (; i < lines.size() && isDecimalDepthLine(lines[i]); ++i) {
                const QString& line = lines[i];
                for (int f = 0; f < 9 && f * 8 < line.size(); ++f) {
                    const QString field = line.mid(f * 8, 7);
                    if (field.trimmed().isEmpty()) continue;
                    double v = 0;
                    levels.push_back(depthValue(field, v) ? v : NAN);
                }
            }
        } else {
            for (; i < lines.size() && lines[i].size() == 78; ++i) {
                const QString& line = lines[i];
                for (int f = 0; f < 13; ++f) {
                    const QString field = line.mid(f * 6, 5);
                    if (field == "00000" || field.trimmed().isEmpty()) continue;
                    bool ok = false;
                    const int v = field.trimmed().toInt(&ok);
                    levels.push_back(ok ? double(v) : NAN);
                }
            }
        }
    }
    return true;
}

}  // namespace

// ---- RASC ----

bool israscFile(const QByteArray& bytes) {
    // The tail of an 8-bit text holds its last line whole (a character cut at the tail's start
    // does not matter); a UTF-16 or UTF-32 text is decoded whole.
    const bool wide = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                      bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
    const QStringList lines = splitLines(decodeText(wide ? bytes : bytes.right(4096)).text);
    return !lines.isEmpty() && lines.last() == "LAST";
}

ReadResult readRasc(const QByteArray& dat, const QByteArray& dic, const QByteArray& dep,
                    QChar decimalSeparator) {
    const TextLines data = loadTextLines(dat);
    if (!data.error.isEmpty()) return readFailure(data.error);
    // The set's depth file ends with LAST too, but it is no data file.
    if (data.lines[0].trimmed() == "DECIMAL DEPTH FILE") return readNotTakenResult();
    const TextLines dictionary = loadTextLines(dic);
    const TextLines depth = loadTextLines(dep);
    if (!dictionary.error.isEmpty() && dictionary.error != emptyFileMessage)
        return readFailure(dictionary.error);
    if (!depth.error.isEmpty() && depth.error != emptyFileMessage) return readFailure(depth.error);

    QStringList events;
    for (const QString& line : dictionary.lines) {
        if (isLast(line)) break;
        events << rascName(line.left(40));
    }
    const std::vector<RascWell> wells = readRascWells(data.lines);
    int eventCount = int(events.size());
    for (const RascWell& w : wells)
        for (int e : w.events) eventCount = std::max(eventCount, std::abs(e));

    ReadResult result;
    GridContent& g = result.content;
    g = resetContent();
    GridBuilder build(g);
    const long long wellCount = (long long)wells.size();
    if (!build.reserveCells(wellCount * eventCount) || !build.ensureRow(int(wellCount) + 2) ||
        !build.ensureColumn(eventCount + 3))
        return readFailure(build.refusal());
    for (int e = 1; e <= events.size(); ++e) {
        g.set(e + 3, 0, events[e - 1]);
        g.set(e + 3, 2, events[e - 1]);
    }
    QHash<QString, int> wellIndex;
    for (int w = 0; w < int(wells.size()); ++w) {
        const int row = w + 3;
        g.set(3, row, wells[std::size_t(w)].name);
        wellIndex.insert(wells[std::size_t(w)].name, w);  // of two wells of one name, the later
        for (int e = 1; e <= eventCount; ++e) g.set(e + 3, row, absentText);
    }

    std::vector<std::vector<double>> depths(wells.size());
    QString error;
    if (!readRascDepths(depth.lines, wellIndex, depths, error)) return readFailure(error);

    for (int w = 0; w < int(wells.size()); ++w) {
        const std::vector<double>& levels = depths[std::size_t(w)];
        std::size_t level = 0;
        for (int e : wells[std::size_t(w)].events) {
            if (e > 0) ++level;
            const bool known =
                level >= 1 && level <= levels.size() && std::isfinite(levels[level - 1]);
            g.set(std::abs(e) + 3, w + 3,
                  known ? floatToStrG(levels[level - 1], 15, decimalSeparator) : QString());
        }
    }
    if (!holdsData(g)) return readFailure(noDataMessage);
    return result;
}

namespace {

QString rascCellPlace(const GridContent& g, int col, int row) {
    return "row " + g.at(3, row) + " column " + g.at(col, 2);
}

bool rascCellNumber(const QString& text, double& v) {
    return tryStrToFloat(text, v) || tryStrToFloat(text, v, QChar('.'));
}

// A depth as seven characters: two decimals with a point, zeros in front ("0012.50",
// "-005.00").
QString depthField(double v) {
    QString digits = QString::number(std::fabs(v), 'f', 2);
    const int width = v < 0 ? 6 : 7;
    digits = digits.rightJustified(width, '0');
    return v < 0 ? '-' + digits : digits;
}

QString rascLineName(QString name) {
    for (QChar& c : name)
        if (c == '_' || c == '\r' || c == '\n') c = ' ';
    return name;
}

}  // namespace

RascFiles writeRascFiles(const GridContent& grid) {
    RascFiles files;
    int maxrow = 0, maxcol = 0;
    grid.bound(maxrow, maxcol);
    if (maxrow > 0 && maxcol - 3 > 998) {
        files.error = "A RASC set holds at most 998 events";
        return files;
    }
    // Every cell is checked before anything is written.
    std::vector<std::vector<double>> values(std::size_t(std::max(maxrow - 2, 0)));
    for (int r = 3; r <= maxrow; ++r) {
        auto& row = values[std::size_t(r - 3)];
        row.resize(std::size_t(maxcol - 3));
        for (int c = 4; c <= maxcol; ++c) {
            const QString text = grid.at(c, r).trimmed();
            double v = 0;
            if (text.isEmpty()) {
                files.error = "Empty cell in " + rascCellPlace(grid, c, r);
                return files;
            }
            if (!rascCellNumber(text, v)) {
                files.error =
                    "Invalid value \"" + grid.at(c, r) + "\" in " + rascCellPlace(grid, c, r);
                return files;
            }
            // A depth of more than seven characters, or one that two decimals round to 0
            // (the mark of an absent event), would not read back.
            if (v != 0 && (depthField(v).size() != 7 || std::fabs(v) < 0.005)) {
                files.error = "The depth " + grid.at(c, r) + " in " + rascCellPlace(grid, c, r) +
                              " does not fit the seven characters of a RASC depth field";
                return files;
            }
            row[std::size_t(c - 4)] = v;
        }
    }

    QString dic;
    for (int c = 4; c <= maxcol; ++c) dic += rascLineName(grid.at(c, 0)) + "\r\n";
    dic += "LAST\r\n";

    QString dat, dep = "DECIMAL DEPTH FILE\r\n";
    for (int r = 3; r <= maxrow; ++r) {
        const auto& row = values[std::size_t(r - 3)];
        const QString name = rascLineName(grid.at(3, r));
        // The events in ascending order of their values, ties in the order of the columns.
        std::vector<int> order;
        for (int e = 1; e <= int(row.size()); ++e)
            if (row[std::size_t(e - 1)] != 0) order.push_back(e);
        std::stable_sort(order.begin(), order.end(), [&row](int a, int b) {
            return row[std::size_t(a - 1)] < row[std::size_t(b - 1)];
        });
        QStringList fields;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const bool sameLevel =
                k > 0 && row[std::size_t(order[k] - 1)] == row[std::size_t(order[k - 1] - 1)];
            fields << QString::number(sameLevel ? -order[k] : order[k]).rightJustified(4, ' ');
        }
        fields << "-999";
        dat += name + "\r\n";
        for (int k = 0; k < fields.size(); ++k) {
            dat += fields[k];
            if ((k + 1) % 20 == 0 || k + 1 == fields.size()) dat += "\r\n";
        }

        dep += name + "\r\nM000.000000.0\r\nAUTHOR none\r\n";
        std::vector<double> levels;
        for (int e : order) {
            const double v = row[std::size_t(e - 1)];
            if (levels.empty() || levels.back() != v) levels.push_back(v);
        }
        for (std::size_t k = 0; k < levels.size(); ++k) {
            if (k % 9 != 0) dep += ',';
            dep += depthField(levels[k]);
            if ((k + 1) % 9 == 0 || k + 1 == levels.size()) dep += "\r\n";
        }
    }
    dat += "LAST\r\n";
    dep += "LAST\r\n";
    files.dic = dic.toUtf8();
    files.dat = dat.toUtf8();
    files.dep = dep.toUtf8();
    return files;
}

// ---- DATUM ----

namespace {

class BgScanner {
public:
    explicit BgScanner(const QString& text) : s_(text), n_(text.size()) {}

    // The next token; ended() tells whether the text ended before one was found ("EOF").
    QString next() {
        skipSeparators();
        ended_ = pos_ >= n_;
        if (ended_) return QStringLiteral("EOF");
        const qsizetype start = pos_;
        while (pos_ < n_ && !endsToken(s_[pos_])) ++pos_;
        return s_.mid(start, pos_ - start);
    }
    bool ended() const { return ended_; }

    // The title after TITLE: a text in double quotes, or else one token.
    void skipTitle() {
        skipSeparators();
        if (pos_ < n_ && s_[pos_] == '"') {
            const qsizetype close = s_.indexOf('"', pos_ + 1);
            pos_ = close < 0 ? n_ : close + 1;
            return;
        }
        next();
    }

    static bool endsToken(QChar c) {
        return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ',' || c == '-' ||
               c == ':' || c == ';' || c == '{';
    }

private:
    void skipSeparators() {
        while (pos_ < n_) {
            const QChar c = s_[pos_];
            if (c == '{') {
                const qsizetype close = s_.indexOf('}', pos_ + 1);
                pos_ = close < 0 ? n_ : close + 1;
            } else if (endsToken(c) || c == '}') {
                ++pos_;
            } else {
                break;
            }
        }
    }

    const QString& s_;
    const qsizetype n_;
    qsizetype pos_ = 0;
    bool ended_ = false;
};

// Reads a DATUM text in two passes over its tokens. The first only counts: the rows of every
// section, the taxa, the cells they make and the presences the ranges mark, and fails as soon
// as one passes a limit, so that a file too large to open is refused after a linear scan with
// nothing built. The second builds the table, which then fits.
class DatumReader {
public:
    enum class Pass { Count, Build };

    DatumReader(const QString& text, ReadResult& result, Pass pass)
        : sc_(text), r_(result), g_(result.content), build_(g_), pass_(pass) {}

    // False with r_.error set on a failure.
    bool read() {
        if (building()) {
            g_.set(4, 1, "Group");
            g_.set(4, 2, "Section");
        }
        sc_.next();  // "DATUM"
        QString t = sc_.next();
        while (!sc_.ended()) {
            const QString u = t.toUpper();
            if (u == "TITLE") {
                sc_.skipTitle();
                t = sc_.next();
            } else if (u == "SECTION") {
                if (!readSection(t)) return false;
            } else {
                break;  // no section where one is due: the read ends here
            }
        }
        return r_.error.isEmpty();
    }

private:
    bool building() const { return pass_ == Pass::Build; }

    bool fail(const QString& message) {
        r_.error = message;
        return false;
    }

    bool readLevel(const QString& section, long long& level) {
        const QString t = sc_.next();
        if (sc_.ended()) return false;
        bool ok = false;
        level = t.toLongLong(&ok);
        if (!ok) return fail("Invalid level \"" + t.left(40) + "\" in section " + section);
        return true;
    }

    // Cells written in one go, counted against the grid's limit.
    bool reserveCells(long long n) {
        if (building()) return build_.reserveCells(n);
        if (n > maxGridCells - cells_) return false;
        cells_ += n;
        return true;
    }

    // A section and its entries; t becomes the token after them ("SECTION" or the end).
    bool readSection(QString& t) {
        const QString section = sc_.next();
        long long lower = 0, upper = 0;
        sc_.next();  // keyword
        if (sc_.ended() || !readLevel(section, lower)) return r_.error.isEmpty() && end(t);
        sc_.next();  // keyword
        if (sc_.ended() || !readLevel(section, upper)) return r_.error.isEmpty() && end(t);
        const long long levels = std::max(0LL, upper - lower + 1);
        const long long first = nextRow_;
        if (first - 3 + levels > maxDatumRows)
            return fail(tooLargeFor(maxDatumRows, "levels in all sections", tooLargeHeaderMessage));
        if (!reserveCells(levels * (long long)taxa_.size()))
            return fail(
                tooLargeFor(maxGridCells, "cells (levels \u00d7 taxa)", tooLargeHeaderMessage));
        if (building()) {
            for (long long k = upper; k >= lower; --k) {
                const int row = int(nextRow_++);
                build_.ensureRow(row);
                g_.set(3, row, section + "-" + QString::number(k));
                g_.set(4, row, section);
                for (int col : std::as_const(taxa_)) g_.set(col, row, absentText);
            }
        } else {
            nextRow_ += levels;
        }
        while (true) {
            t = sc_.next();
            if (sc_.ended() || t.toUpper() == "SECTION") return true;
            const QString taxon = t;
            long long fad = 0, lad = 0;
            if (!readLevel(section, fad) || !readLevel(section, lad))
                return r_.error.isEmpty() && end(t);
            int col = taxa_.value(taxon, 0);
            if (col == 0) {
                col = 5 + int(taxa_.size());
                if (col >= maxGridColumns) return fail(tooLargeFor(maxGridColumns - 5, "taxa"));
                if (!reserveCells(nextRow_ - 3))
                    return fail(tooLargeFor(maxGridCells, "cells (levels \u00d7 taxa)"));
                if (building()) {
                    build_.ensureColumn(col);
                    g_.set(col, 2, taxon);
                    for (int row = 3; row < nextRow_; ++row) g_.set(col, row, absentText);
                }
                taxa_.insert(taxon, col);
            }
            if (lad < fad) {
                if (building())
                    r_.notices.push_back({ReadNotice::Warning, "Reversed FAD-LAD: taxon " + taxon +
                                                                   " in section " + section});
                continue;
            }
            const long long from = std::max(fad, lower), to = std::min(lad, upper);
            if (from > to) continue;
            if (!building()) {
                // Each presence is a cell written; ranges repeated over and over could ask for
                // far more writes than the table has cells.
                marks_ += to - from + 1;
                if (marks_ > maxGridCells)
                    return fail(tooLargeFor(maxGridCells, "presences marked by its ranges"));
                continue;
            }
            for (long long k = from; k <= to; ++k)
                g_.set(col, int(first + (upper - k)), presentText);
        }
    }

    // The text ended inside a section: the read ends with what it has.
    bool end(QString& t) {
        t = QStringLiteral("EOF");
        return true;
    }

    BgScanner sc_;
    ReadResult& r_;
    GridContent& g_;
    GridBuilder build_;
    const Pass pass_;
    QHash<QString, int> taxa_;  // taxon -> grid column
    long long nextRow_ = 3;
    long long cells_ = 0;  // the counting pass's cells
    long long marks_ = 0;  // the counting pass's presences
};

}  // namespace

bool isbgdatumFile(const QByteArray& bytes) {
    const QString head = decodeText(bytes.left(64 * 1024)).text;
    BgScanner sc(head);
    const QString first = sc.next();
    return !sc.ended() && first.toUpper() == "DATUM";
}

ReadResult readBgDatum(const QByteArray& bytes) {
    const DecodedText d = decodeText(bytes);
    if (d.hasNul) return readFailure(notTextMessage);
    BgScanner first(d.text);
    const QString token = first.next();
    if (first.ended() || token.toUpper() != "DATUM") return readNotTakenResult();
    ReadResult result;
    // The limits are checked on the whole file before anything is built.
    if (!DatumReader(d.text, result, DatumReader::Pass::Count).read())
        return readFailure(result.error);
    result.content = resetContent();
    if (!DatumReader(d.text, result, DatumReader::Pass::Build).read()) {
        result.notices.clear();
        return readFailure(result.error);
    }
    // The data are the presences of the taxa: a file cut before its first section, or of
    // sections without taxa, holds none (column 4 holds only the sections).
    int maxrow = 0, maxcol = 0;
    result.content.bound(maxrow, maxcol);
    if (maxcol < 5) return readFailure(noDataMessage);
    return result;
}

DatumDictionary readBgDictionary(const QByteArray& bytes) {
    DatumDictionary dict;
    const DecodedText d = decodeText(bytes);
    if (d.hasNul) return dict;
    const QStringList lines = splitLines(d.text);
    for (const QString& line : lines) {
        if (dict.codes.size() >= maxDictionaryEntries) break;
        qsizetype i = 0;
        while (i < line.size() && (BgScanner::endsToken(line[i]) || line[i] == '}')) ++i;
        const qsizetype start = i;
        while (i < line.size() && !BgScanner::endsToken(line[i])) ++i;
        if (i == start) continue;
        QString name;
        for (qsizetype k = i + 1; k < line.size(); ++k)
            if (line[k].unicode() >= 0x20 && line[k].unicode() != 0x7F) name += line[k];
        dict.codes << line.mid(start, i - start);
        dict.names << name;
    }
    return dict;
}

}  // namespace formats
