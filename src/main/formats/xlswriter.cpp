#include "main/formats/xlswriter.h"

#include <QHash>
#include <cstring>

#include "core/numtext.h"

namespace formats {

XlsCell xlsCellOfText(const QString& text) {
    XlsCell cell;
    if (text.isEmpty()) return cell;
    double v = 0;
    if (tryStrToFloat(text, v) && textOfXlsNumber(v) == text) {
        cell.kind = XlsCell::Number;
        cell.number = v;
        return cell;
    }
    cell.kind = XlsCell::Text;
    cell.text = text;
    return cell;
}

QString textOfXlsNumber(double value) {
    return floatToStrG(value, 15);
}

namespace {

// ---- Little-endian byte writing ----

void put8(QByteArray& b, unsigned v) {
    b.append(char(v & 0xFF));
}
void put16(QByteArray& b, unsigned v) {
    put8(b, v);
    put8(b, v >> 8);
}
void put32(QByteArray& b, quint32 v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putDouble(QByteArray& b, double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    put32(b, quint32(bits & 0xFFFFFFFFu));
    put32(b, quint32(bits >> 32));
}
void set32(QByteArray& b, qsizetype at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// ---- BIFF8 records ----

constexpr qsizetype maxRecordData = 8224;
// Characters of a string in a CONTINUE record after its flags byte.
constexpr qsizetype continuedChars = (maxRecordData - 1) / 2;

void record(QByteArray& stream, unsigned type, const QByteArray& data) {
    put16(stream, type);
    put16(stream, unsigned(data.size()));
    stream += data;
}

QByteArray bof(unsigned kind) {
    QByteArray d;
    put16(d, 0x0600);  // BIFF8
    put16(d, kind);    // 0x0005 workbook globals, 0x0010 worksheet
    put16(d, 0x0DBB);  // build
    put16(d, 0x07CC);  // year
    put32(d, 0);       // file history
    put32(d, 0x0006);  // lowest version that can read all records
    return d;
}

// A short Unicode string (one-byte length), written uncompressed.
QByteArray shortString(const QString& s) {
    QByteArray d;
    put8(d, unsigned(s.size()));
    put8(d, 0x01);
    for (QChar ch : s) put16(d, ch.unicode());
    return d;
}

QByteArray font() {
    QByteArray d;
    put16(d, 200);     // height in twentieths of a point
    put16(d, 0);       // attributes
    put16(d, 0x7FFF);  // automatic colour
    put16(d, 400);     // normal weight
    put16(d, 0);       // no super- or subscript
    put8(d, 0);        // no underline
    put8(d, 0);        // family
    put8(d, 0);        // character set
    put8(d, 0);
    d += shortString("Arial");
    return d;
}

QByteArray xf(bool style) {
    QByteArray d;
    put16(d, 0);                        // font
    put16(d, 0);                        // number format: General
    put16(d, style ? 0xFFF5 : 0x0001);  // style XF (parent none) or cell XF of style 0; locked
    put8(d, 0x20);                      // aligned to the bottom
    put8(d, 0);                         // rotation
    put8(d, 0);                         // indent
    put8(d, style ? 0xF4 : 0x00);       // attributes used
    put32(d, 0);                        // borders
    put32(d, 0);                        // border colours
    put16(d, 0x20C0);                   // pattern colours: automatic
    return d;
}

// The shared string table and its index, split into CONTINUE records where a record is full.
// A string's header (length and flags) never splits; its characters may, and the CONTINUE
// record then begins with the flags byte again.
void sharedStrings(QByteArray& stream, const std::vector<const QString*>& strings,
                   quint32 totalRefs) {
    std::vector<QByteArray> records(1);
    put32(records[0], totalRefs);
    put32(records[0], quint32(strings.size()));
    // Stream offset where each record starts: known once the earlier ones are final.
    struct Mark {
        std::size_t record;
        qsizetype offset;  // within the record's data
    };
    std::vector<Mark> marks;
    marks.reserve(strings.size());
    for (const QString* s : strings) {
        // A string that would fill a whole CONTINUE record starts a record of its own: FreeXL
        // (1.0.6) can't read a string spread over more than two records.
        const qsizetype roomChars = (maxRecordData - records.back().size() - 3) / 2;
        if (roomChars < 1 || s->size() > roomChars + continuedChars) records.emplace_back();
        marks.push_back({records.size() - 1, records.back().size()});
        put16(records.back(), unsigned(s->size()));
        put8(records.back(), 0x01);
        qsizetype i = 0;
        while (i < s->size()) {
            if (records.back().size() + 2 > maxRecordData) {
                records.emplace_back();
                put8(records.back(), 0x01);
            }
            const qsizetype room = (maxRecordData - records.back().size()) / 2;
            const qsizetype take = std::min(room, s->size() - i);
            for (qsizetype k = 0; k < take; ++k) put16(records.back(), (*s)[i + k].unicode());
            i += take;
        }
    }
    std::vector<qsizetype> starts;
    for (std::size_t k = 0; k < records.size(); ++k) {
        starts.push_back(stream.size());
        record(stream, k == 0 ? 0x00FC : 0x003C, records[k]);
    }
    // EXTSST: the position of every dsst-th string, at most 1027 buckets in one record.
    const quint32 n = quint32(strings.size());
    const quint32 dsst = std::max<quint32>(8, (n + 1026) / 1027);
    QByteArray ext;
    put16(ext, dsst);
    for (quint32 k = 0; k < n; k += dsst) {
        const Mark& m = marks[k];
        put32(ext, quint32(starts[m.record] + 4 + m.offset));
        put16(ext, unsigned(4 + m.offset));
        put16(ext, 0);
    }
    record(stream, 0x00FF, ext);
}

}  // namespace

XlsWriteResult writeXlsWorkbook(const XlsSheet& sheet, int rows, int cols,
                                const QString& sheetName) {
    XlsWriteResult result;
    if (rows > maxXlsRows || cols > maxXlsColumns) {
        result.error = QString(
                           "The table is too large for an Excel workbook (at most %1 rows "
                           "and %2 columns)")
                           .arg(maxXlsRows)
                           .arg(maxXlsColumns);
        return result;
    }
    // Shared strings, each distinct text once.
    std::vector<const QString*> strings;
    QHash<QString, quint32> index;
    quint32 refs = 0;
    for (int r = 0; r < rows && r < int(sheet.size()); ++r)
        for (int c = 0; c < cols && c < int(sheet[std::size_t(r)].size()); ++c) {
            const XlsCell& cell = sheet[std::size_t(r)][std::size_t(c)];
            if (cell.kind != XlsCell::Text) continue;
            if (cell.text.size() > maxXlsTextLength) {
                result.error =
                    QString("A cell holds more than %1 characters, too many for an Excel cell")
                        .arg(maxXlsTextLength);
                return result;
            }
            ++refs;
            if (!index.contains(cell.text)) {
                index.insert(cell.text, quint32(strings.size()));
                strings.push_back(&cell.text);
            }
        }

    QByteArray s;
    record(s, 0x0809, bof(0x0005));
    {
        QByteArray d;
        put16(d, 1200);  // code page: UTF-16
        record(s, 0x0042, d);
    }
    {
        QByteArray d;  // WINDOW1
        put16(d, 0);
        put16(d, 0);
        put16(d, 0x4000);
        put16(d, 0x2000);
        put16(d, 0x0038);
        put16(d, 0);
        put16(d, 0);
        put16(d, 1);
        put16(d, 600);
        record(s, 0x003D, d);
    }
    for (int i = 0; i < 4; ++i) record(s, 0x0031, font());
    for (int i = 0; i < 15; ++i) record(s, 0x00E0, xf(true));
    record(s, 0x00E0, xf(false));
    {
        QByteArray d;  // STYLE: the built-in Normal style on XF 0
        put16(d, 0x8000);
        put8(d, 0);
        put8(d, 0xFF);
        record(s, 0x0293, d);
    }
    qsizetype sheetOffsetAt = 0;
    {
        QByteArray d;  // BOUNDSHEET; the worksheet's position is set below
        put32(d, 0);
        put16(d, 0);
        d += shortString(sheetName.left(31));
        sheetOffsetAt = s.size() + 4;
        record(s, 0x0085, d);
    }
    sharedStrings(s, strings, refs);
    record(s, 0x000A, QByteArray());

    set32(s, sheetOffsetAt, quint32(s.size()));
    record(s, 0x0809, bof(0x0010));
    {
        QByteArray d;  // DIMENSIONS: first row, last row + 1, first column, last column + 1
        put32(d, 0);
        put32(d, quint32(rows));
        put16(d, 0);
        put16(d, unsigned(cols));
        put16(d, 0);
        record(s, 0x0200, d);
    }
    {
        QByteArray d;  // WINDOW2
        put16(d, 0x06B6);
        put16(d, 0);
        put16(d, 0);
        put16(d, 64);
        put16(d, 0);
        put16(d, 0);
        put16(d, 0);
        put32(d, 0);
        record(s, 0x023E, d);
    }
    constexpr unsigned cellXf = 15;
    for (int r = 0; r < rows && r < int(sheet.size()); ++r)
        for (int c = 0; c < cols && c < int(sheet[std::size_t(r)].size()); ++c) {
            const XlsCell& cell = sheet[std::size_t(r)][std::size_t(c)];
            if (cell.kind == XlsCell::Empty) continue;
            QByteArray d;
            put16(d, unsigned(r));
            put16(d, unsigned(c));
            put16(d, cellXf);
            if (cell.kind == XlsCell::Number) {
                putDouble(d, cell.number);
                record(s, 0x0203, d);
            } else {
                put32(d, index.value(cell.text));
                record(s, 0x00FD, d);
            }
        }
    record(s, 0x000A, QByteArray());
    result.bytes = compoundFile(s);
    return result;
}

QByteArray compoundFile(QByteArray workbook) {
    constexpr quint32 freeSect = 0xFFFFFFFF, endOfChain = 0xFFFFFFFE, fatSect = 0xFFFFFFFD,
                      difSect = 0xFFFFFFFC, noStream = 0xFFFFFFFF;
    constexpr qsizetype sector = 512;
    // Streams below 4096 bytes would belong in the mini stream: pad the workbook instead.
    if (workbook.size() < 4096) workbook.append(4096 - workbook.size(), '\0');
    const quint32 nWorkbook = quint32((workbook.size() + sector - 1) / sector);
    workbook.append(qsizetype(nWorkbook) * sector - workbook.size(), '\0');
    const quint32 nDir = 1;
    quint32 nFat = 1, nDifat = 0;
    while (true) {
        nDifat = nFat > 109 ? (nFat - 109 + 126) / 127 : 0;
        if (nWorkbook + nDir + nFat + nDifat <= nFat * 128) break;
        ++nFat;
    }
    const quint32 dirStart = nWorkbook, fatStart = dirStart + nDir, difatStart = fatStart + nFat;

    std::vector<quint32> fat(std::size_t(nFat) * 128, freeSect);
    for (quint32 i = 0; i < nWorkbook; ++i) fat[i] = i + 1 < nWorkbook ? i + 1 : endOfChain;
    fat[dirStart] = endOfChain;
    for (quint32 i = 0; i < nFat; ++i) fat[fatStart + i] = fatSect;
    for (quint32 i = 0; i < nDifat; ++i) fat[difatStart + i] = difSect;

    QByteArray out;
    out.reserve(sector * (1 + nWorkbook + nDir + nFat + nDifat));
    // Header.
    out += QByteArray::fromHex("D0CF11E0A1B11AE1");
    out.append(16, '\0');  // class id
    put16(out, 0x003E);    // minor version
    put16(out, 0x0003);    // major version 3
    put16(out, 0xFFFE);    // little-endian
    put16(out, 9);         // sector size 2^9
    put16(out, 6);         // mini sector size 2^6
    out.append(6, '\0');
    put32(out, 0);  // directory sectors (0 in version 3)
    put32(out, nFat);
    put32(out, dirStart);
    put32(out, 0);           // transaction signature
    put32(out, 4096);        // mini stream cutoff
    put32(out, endOfChain);  // no mini FAT
    put32(out, 0);
    put32(out, nDifat ? difatStart : endOfChain);
    put32(out, nDifat);
    for (quint32 i = 0; i < 109; ++i) put32(out, i < nFat ? fatStart + i : freeSect);

    out += workbook;

    // Directory: the root, the workbook stream and two unused entries.
    auto entry = [&out](const QString& name, unsigned type, quint32 child, quint32 start,
                        quint32 size) {
        QByteArray e;
        for (QChar ch : name) put16(e, ch.unicode());
        e.append(64 - e.size(), '\0');
        put16(e, name.isEmpty() ? 0 : unsigned(2 * (name.size() + 1)));
        put8(e, type);
        put8(e, type ? 1 : 0);  // black
        put32(e, noStream);     // left sibling
        put32(e, noStream);     // right sibling
        put32(e, child);
        e.append(16 + 4 + 8 + 8, '\0');  // class id, state, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        out += e;
    };
    entry("Root Entry", 5, 1, endOfChain, 0);
    entry("Workbook", 2, noStream, 0, quint32(workbook.size()));
    entry(QString(), 0, noStream, 0, 0);
    entry(QString(), 0, noStream, 0, 0);

    for (quint32 v : fat) put32(out, v);
    // DIFAT sectors: 127 FAT sector numbers each and the next DIFAT sector.
    for (quint32 k = 0; k < nDifat; ++k) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 f = 109 + k * 127 + i;
            put32(out, f < nFat ? fatStart + f : freeSect);
        }
        put32(out, k + 1 < nDifat ? difatStart + k + 1 : endOfChain);
    }
    return out;
}

}  // namespace formats
