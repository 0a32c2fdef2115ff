#include "main/formats/xlsguard.h"

#include <cstdint>
#include <vector>

namespace formats {

namespace {

// Compound file (Microsoft's "Compound File Binary Format", version 3 or 4).
constexpr char compoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr qsizetype headerSize = 512;
constexpr qsizetype directoryEntrySize = 128;
constexpr std::uint32_t miniStreamCutoff = 4096;
constexpr qsizetype miniSectorSize = 64;
// The longest record body of BIFF8 (8224 bytes); BIFF5's is shorter.
constexpr qsizetype maxRecordLength = 8224;

std::uint32_t u16(const QByteArray& b, qsizetype at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t u32(const QByteArray& b, qsizetype at) {
    return u16(b, at) | u16(b, at + 2) << 16;
}

struct Failure {
    QString reason;
};

class Container {
public:
    explicit Container(const QByteArray& file) : f_(file) {}

    // The workbook stream, or a Failure thrown.
    QByteArray workbook() {
        readHeader();
        readFat();
        const std::vector<std::uint32_t> dir = chain(u32(f_, 48), fat_, sectors_);
        const QByteArray entries = gather(dir);
        const qsizetype count = entries.size() / directoryEntrySize;
        if (count < 1) fail("it has no directory");
        if (std::uint8_t(entries[66]) != 5) fail("its directory has no root entry");
        int book = -1;
        for (qsizetype e = 0; e < count; ++e) {
            const qsizetype at = e * directoryEntrySize;
            // The library converts the name of every entry, unused ones too, through a buffer
            // of 64 bytes.
            const std::uint32_t nameBytes = u16(entries, at + 64);
            if (nameBytes > 64 || nameBytes % 2 != 0) fail("a directory name is too long");
            const std::uint8_t type = std::uint8_t(entries[at + 66]);
            if (type == 0) continue;
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(entries.constData() + at),
                                   qsizetype(nameBytes / 2) - (nameBytes > 0 ? 1 : 0));
            if (type == 2 && book < 0 && (name == "Workbook" || name == "Book")) book = int(e);
        }
        if (book < 0) return QByteArray();  // the library says it finds no workbook
        const qsizetype at = qsizetype(book) * directoryEntrySize;
        const std::uint32_t start = u32(entries, at + 116);
        const std::uint32_t size = u32(entries, at + 120);
        if (major_ == 4 && u32(entries, at + 124) != 0) fail("its workbook stream is too large");
        if (size > std::uint32_t(f_.size())) fail("its workbook stream is larger than the file");
        if (size >= miniStreamCutoff) {
            const QByteArray stream = gather(chain(start, fat_, sectors_));
            if (stream.size() < qsizetype(size))
                fail("its workbook stream is shorter than it says");
            return stream.left(size);
        }
        return miniStream(entries, start, size);
    }

private:
    [[noreturn]] static void fail(const QString& why) { throw Failure{why}; }

    void readHeader() {
        if (f_.size() < headerSize || !isCompoundFile(f_)) fail("it is no compound file");
        major_ = u16(f_, 26);
        const std::uint32_t shift = u16(f_, 30);
        if (u16(f_, 28) != 0xFFFE || !((major_ == 3 && shift == 9) || (major_ == 4 && shift == 12)))
            fail("its header is damaged");
        if (u16(f_, 32) != 6 || u32(f_, 56) != miniStreamCutoff) fail("its header is damaged");
        sectorSize_ = qsizetype(1) << shift;
        // Only whole sectors after the header sector can be read.
        sectors_ = std::uint32_t(f_.size() / sectorSize_ - 1);
    }

    qsizetype offsetOf(std::uint32_t sector) const { return (qsizetype(sector) + 1) * sectorSize_; }

    void readFat() {
        const std::uint32_t fatSectors = u32(f_, 44);
        if (fatSectors > sectors_) fail("its allocation table is larger than the file");
        std::vector<std::uint32_t> list;
        for (std::uint32_t k = 0; k < 109 && list.size() < fatSectors; ++k)
            list.push_back(u32(f_, 76 + 4 * qsizetype(k)));
        std::uint32_t difat = u32(f_, 68);
        const std::uint32_t perDifat = std::uint32_t(sectorSize_ / 4 - 1);
        for (std::uint32_t hops = 0; list.size() < fatSectors; ++hops) {
            if (difat >= sectors_ || hops > sectors_) fail("its allocation table is damaged");
            const qsizetype at = offsetOf(difat);
            for (std::uint32_t k = 0; k < perDifat && list.size() < fatSectors; ++k)
                list.push_back(u32(f_, at + 4 * qsizetype(k)));
            difat = u32(f_, at + 4 * qsizetype(perDifat));
        }
        for (std::uint32_t s : list) {
            if (s >= sectors_) fail("its allocation table is damaged");
            const qsizetype at = offsetOf(s);
            for (qsizetype k = 0; k < sectorSize_; k += 4) fat_.push_back(u32(f_, at + k));
        }
    }

    // The sectors of a chain, each within the file and the table, without a loop.
    static std::vector<std::uint32_t> chain(std::uint32_t start,
                                            const std::vector<std::uint32_t>& table,
                                            std::uint32_t limit) {
        std::vector<std::uint32_t> out;
        std::vector<bool> seen(table.size(), false);
        for (std::uint32_t s = start; s != endOfChain; s = table[s]) {
            if (s >= limit || s >= table.size() || seen[s]) fail("a chain of sectors is damaged");
            seen[s] = true;
            out.push_back(s);
        }
        return out;
    }

    QByteArray gather(const std::vector<std::uint32_t>& sectors) const {
        QByteArray out;
        out.reserve(qsizetype(sectors.size()) * sectorSize_);
        for (std::uint32_t s : sectors) out.append(f_.constData() + offsetOf(s), sectorSize_);
        return out;
    }

    QByteArray miniStream(const QByteArray& entries, std::uint32_t start, std::uint32_t size) {
        // The mini sectors live in the root entry's stream; their table has a chain of its own.
        const QByteArray container = gather(chain(u32(entries, 116), fat_, sectors_));
        if (u32(entries, 120) > std::uint32_t(container.size()))
            fail("its mini stream is larger than its sectors");
        const QByteArray miniTable = gather(chain(u32(f_, 60), fat_, sectors_));
        std::vector<std::uint32_t> minifat;
        for (qsizetype k = 0; k + 4 <= miniTable.size(); k += 4)
            minifat.push_back(u32(miniTable, k));
        const std::uint32_t miniSectors = std::uint32_t(
            std::min<qsizetype>(container.size(), u32(entries, 120)) / miniSectorSize);
        QByteArray out;
        for (std::uint32_t s : chain(start, minifat, miniSectors))
            out.append(container.constData() + qsizetype(s) * miniSectorSize, miniSectorSize);
        if (out.size() < qsizetype(size)) fail("its workbook stream is shorter than it says");
        return out.left(size);
    }

    const QByteArray& f_;
    std::uint32_t major_ = 0;
    qsizetype sectorSize_ = 512;
    std::uint32_t sectors_ = 0;
    std::vector<std::uint32_t> fat_;
};

// The records of a workbook stream.
struct Record {
    std::uint32_t type = 0;
    qsizetype at = 0;  // of the body
    qsizetype length = 0;
};

std::vector<Record> records(const QByteArray& s) {
    std::vector<Record> out;
    qsizetype pos = 0;
    while (pos + 4 <= s.size()) {
        Record r{u16(s, pos), pos + 4, qsizetype(u16(s, pos + 2))};
        if (r.length > maxRecordLength || r.at + r.length > s.size())
            throw Failure{"a record runs past the end of the workbook"};
        out.push_back(r);
        pos = r.at + r.length;
    }
    return out;
}

// A string of BIFF8: a character count, a flags byte, and the optional lengths of its rich-text
// runs and its extension, as it lies in a record body from offset at (the count of countBytes
// bytes); false when it does not fit.
bool biff8StringFits(const QByteArray& s, const Record& r, qsizetype at, int countBytes) {
    const qsizetype end = r.at + r.length;
    if (at + countBytes + 1 > end) return false;
    const qsizetype cch = countBytes == 1 ? std::uint8_t(s[at]) : qsizetype(u16(s, at));
    const std::uint8_t flags = std::uint8_t(s[at + countBytes]);
    qsizetype pos = at + countBytes + 1;
    qsizetype runs = 0, ext = 0;
    if (flags & 0x08) {
        if (pos + 2 > end) return false;
        runs = u16(s, pos);
        pos += 2;
    }
    if (flags & 0x04) {
        if (pos + 4 > end) return false;
        ext = u32(s, pos);
        pos += 4;
    }
    return pos + cch * ((flags & 0x01) ? 2 : 1) + 4 * runs + ext <= end;
}

// The shared string table: unique strings that run on from the SST record into the CONTINUE
// records after it, a string's characters starting each continuation with a new flags byte.
class SharedStrings {
public:
    SharedStrings(const QByteArray& s, const std::vector<Record>& recs, std::size_t first) : s_(s) {
        segments_.push_back(recs[first]);
        for (std::size_t k = first + 1; k < recs.size() && recs[k].type == 0x003C; ++k)
            segments_.push_back(recs[k]);
    }

    // The number of unique strings, every one checked.
    std::uint32_t check() {
        if (segments_[0].length < 8) bad();
        pos_ = segments_[0].at + 8;
        const std::uint32_t unique = u32(s_, segments_[0].at + 4);
        for (std::uint32_t k = 0; k < unique; ++k) {
            const qsizetype cch = qsizetype(take(2));
            const std::uint32_t flags = take(1);
            const qsizetype runs = (flags & 0x08) ? qsizetype(take(2)) : 0;
            const qsizetype ext = (flags & 0x04) ? qsizetype(take(4)) : 0;
            bool wide = flags & 0x01;
            for (qsizetype left = cch; left > 0;) {
                if (pos_ == end()) {
                    next();
                    wide = take(1) & 0x01;
                }
                const qsizetype width = wide ? 2 : 1;
                const qsizetype here = std::min(left, (end() - pos_) / width);
                if (here == 0) bad();
                pos_ += here * width;
                left -= here;
            }
            skip(4 * runs + ext);
        }
        return unique;
    }

private:
    [[noreturn]] static void bad() { throw Failure{"its shared strings are damaged"}; }
    qsizetype end() const { return segments_[seg_].at + segments_[seg_].length; }
    void next() {
        if (++seg_ >= segments_.size()) bad();
        pos_ = segments_[seg_].at;
    }
    // A little-endian number of n bytes, not split over two records.
    std::uint32_t take(int n) {
        if (pos_ == end()) next();
        if (pos_ + n > end()) bad();
        const std::uint32_t v = n == 1   ? std::uint8_t(s_[pos_])
                                : n == 2 ? u16(s_, pos_)
                                         : u32(s_, pos_);
        pos_ += n;
        return v;
    }
    void skip(qsizetype n) {
        while (n > 0) {
            if (pos_ == end()) next();
            const qsizetype here = std::min(n, end() - pos_);
            pos_ += here;
            n -= here;
        }
    }

    const QByteArray& s_;
    std::vector<Record> segments_;
    std::size_t seg_ = 0;
    qsizetype pos_ = 0;
};

void checkRecords(const QByteArray& stream) {
    const std::vector<Record> recs = records(stream);
    if (recs.empty()) return;
    bool biff8 = false, biff5 = false;
    std::uint32_t sharedStrings = 0;
    bool haveShared = false;
    const auto fits = [&](bool ok) {
        if (!ok) throw Failure{"a text runs past the end of its record"};
    };
    for (std::size_t k = 0; k < recs.size(); ++k) {
        const Record& r = recs[k];
        switch (r.type) {
            case 0x0809:  // BOF of BIFF5 or BIFF8: the version of what follows
                if (r.length >= 2) {
                    biff8 = u16(stream, r.at) == 0x0600;
                    biff5 = u16(stream, r.at) == 0x0500;
                }
                break;
            case 0x0085:  // BOUNDSHEET: a sheet's name
                if (biff8) fits(biff8StringFits(stream, r, r.at + 6, 1));
                if (biff5) fits(r.length >= 7 && 7 + std::uint8_t(stream[r.at + 6]) <= r.length);
                break;
            case 0x041E:  // FORMAT
                if (biff8) fits(biff8StringFits(stream, r, r.at + 2, 2));
                if (biff5) fits(r.length >= 3 && 3 + std::uint8_t(stream[r.at + 2]) <= r.length);
                break;
            case 0x0204:  // LABEL: a cell's text
                if (biff8) fits(biff8StringFits(stream, r, r.at + 6, 2));
                if (biff5) fits(r.length >= 8 && 8 + qsizetype(u16(stream, r.at + 6)) <= r.length);
                break;
            case 0x00FC:  // SST
                if (biff8) {
                    sharedStrings = SharedStrings(stream, recs, k).check();
                    haveShared = true;
                }
                break;
            case 0x00FD:  // LABELSST: a cell's text from the shared strings
                fits(r.length >= 10);
                if (!haveShared || u32(stream, r.at + 6) >= sharedStrings)
                    throw Failure{"a cell refers to a shared string that is not there"};
                break;
            default:
                break;
        }
    }
}

}  // namespace

bool isCompoundFile(const QByteArray& file) {
    return file.startsWith(QByteArray(compoundSignature, 8));
}

QString xlsStructureError(const QByteArray& file) {
    try {
        Container c(file);
        const QByteArray stream = c.workbook();
        checkRecords(stream);
        return QString();
    } catch (const Failure& f) {
        return f.reason;
    }
}

}  // namespace formats
