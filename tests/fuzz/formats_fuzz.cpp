// libFuzzer target of the data-file readers: any bytes go through the text decoding, the own
// format and its older form, the text import with every layout and the readers of the
// exchange formats (Nexus, Phylip, FASTA, TPS, NTSYS, RASC, DATUM, Arlequin) and, for a compound
// file, the Excel workbook reader (our checks, then the FreeXL library); none may crash,
// hang or grow without bound, and each either fills a grid within the limits, refuses the file
// with a message, or hands it on to the text import. What the own-format reader reads is
// written again and must read back to the same cells; what the exchange readers read goes
// through the writers of the same format.
//
// Built and run by tests/fuzz/run.sh (clang with -fsanitize=fuzzer,address,undefined).
#include <sys/mman.h>
#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "main/formats/arlequinfile.h"
#include "main/formats/gridcontent.h"
#include "main/formats/morphometricfiles.h"
#include "main/formats/sequencefiles.h"
#include "main/formats/stratigraphyfiles.h"
#include "main/formats/textcodec.h"
#include "main/formats/textimport.h"
#include "main/formats/vornformat.h"
#include "main/formats/xlsguard.h"
#include "main/formats/xlsreader.h"
#include "main/formats/xlswriter.h"

using namespace formats;

namespace {

void fuzzRequire(bool ok) {
    if (!ok) std::abort();
}

bool allTextValid(const GridContent& g) {
    for (const auto& line : g.cells)
        for (const QString& s : line)
            if (!QStringView(s).isValidUtf16()) return false;
    for (const QString& s : g.imageNames)
        if (!QStringView(s).isValidUtf16()) return false;
    return true;
}

// Writing what was read and reading it again gives the same cells (texts that UTF-8 cannot
// carry, lone surrogates of a UTF-16 file, are left out of the comparison).
void checkOwnFormatRoundTrip(const GridContent& first) {
    if (!allTextValid(first)) return;
    const ReadResult again = readVorn(writeVornBytes(first, first.imageNames));
    fuzzRequire(again.ok());
    int maxrow = 0, maxcol = 0;
    first.bound(maxrow, maxcol);
    for (int r = 1; r <= maxrow; ++r)
        for (int c = 1; c <= maxcol; ++c) {
            if ((r == 1 && c <= 3) || first.at(c, r).isEmpty()) continue;
            fuzzRequire(again.content.at(c, r) == first.at(c, r));
        }
    for (std::size_t k = 1; k <= 8; ++k)
        if (!first.imageNames[k].isEmpty())
            fuzzRequire(again.content.imageNames[k] == first.imageNames[k]);
}

// A reader's outcome: a grid within the limits, or a message, or the file handed on (with no
// message).
void checkExchangeResult(const ReadResult& r) {
    if (r.ok()) {
        fuzzRequire(!r.notTaken);
        fuzzRequire(r.content.rows >= 4 && r.content.rows <= maxGridRows);
        fuzzRequire(r.content.cols >= 5 && r.content.cols <= maxGridColumns);
        fuzzRequire(int(r.content.cells.size()) <= r.content.rows);
        for (const auto& line : r.content.cells) fuzzRequire(int(line.size()) <= r.content.cols);
        // The data cells within the limit, besides the attributes of each row and column.
        fuzzRequire(r.content.storedCells() <=
                    maxGridCells + 5LL * r.content.rows + 3LL * r.content.cols);
    } else {
        fuzzRequire(r.notTaken ? r.error.isEmpty() : !r.error.isEmpty());
    }
}

// The exchange readers; the RASC set's three files are the parts of the input between form
// feeds (data, dictionary, depths).
void fuzzExchangeFormats(const QByteArray& bytes) {
    isnexusFile(bytes);
    isTpsFile(bytes);
    isbgdatumFile(bytes);
    israscFile(bytes);
    isfastafile(bytes);
    isarlequinFile(bytes);

    const ReadResult nexus = readNexus(bytes);
    checkExchangeResult(nexus);
    if (nexus.ok()) checkExchangeResult(readNexus(writeNexusBytes(nexus.content)));
    checkExchangeResult(readPhylip(bytes));
    const ReadResult fasta = readFasta(bytes);
    checkExchangeResult(fasta);
    if (fasta.ok()) checkExchangeResult(readFasta(writeFastaBytes(fasta.content)));
    checkExchangeResult(readTps(bytes, '.'));
    checkExchangeResult(readTps(bytes, ','));
    checkExchangeResult(readNtsys(bytes));
    const QList<QByteArray> set = bytes.split('\f');
    const ReadResult rasc = readRasc(set.value(0), set.value(1), set.value(2, set.value(0)), '.');
    checkExchangeResult(rasc);
    if (rasc.ok()) {
        const RascFiles files = writeRascFiles(rasc.content);
        if (files.error.isEmpty())
            checkExchangeResult(readRasc(files.dat, files.dic, files.dep, '.'));
    }
    const ReadResult datum = readBgDatum(bytes);
    checkExchangeResult(datum);
    if (datum.ok()) checkExchangeResult(readRasc(writeRascFiles(datum.content).dat, {}, {}, '.'));
    const DatumDictionary dictionary = readBgDictionary(bytes);
    fuzzRequire(dictionary.codes.size() == dictionary.names.size() &&
                dictionary.codes.size() <= maxDictionaryEntries);
    checkExchangeResult(readArlequin(bytes));
}

// The workbook reader takes a path: the bytes go to an in-memory file. A workbook is read
// within the sheet's limits or refused with a message.
void fuzzWorkbook(const QByteArray& bytes) {
    if (!isCompoundFile(bytes)) return;
    const int fd = memfd_create("workbook", 0);
    if (fd < 0) return;
    if (write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size()) {
        const XlsTable t = readXlsFile(QString("/proc/self/fd/%1").arg(fd));
        if (t.error.isEmpty()) {
            fuzzRequire(t.rows <= maxXlsRows && t.cols <= maxXlsColumns);
            fuzzRequire(int(t.cells.size()) == t.rows);
            for (const auto& line : t.cells) fuzzRequire(int(line.size()) <= t.cols);
        } else {
            fuzzRequire(!t.error.isEmpty());
        }
    }
    close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    fuzzExchangeFormats(bytes);
    fuzzWorkbook(bytes);

    const ReadResult own = readVorn(bytes);
    if (own.ok()) {
        fuzzRequire(own.content.rows >= 40 && own.content.rows <= maxGridRows);
        fuzzRequire(own.content.cols >= 30 && own.content.cols <= maxGridColumns);
        checkOwnFormatRoundTrip(own.content);
    } else {
        fuzzRequire(!own.error.isEmpty());
    }

    const ReadResult old = readOldVorn(bytes);
    fuzzRequire(old.ok() || !old.error.isEmpty());

    const TextLines text = loadTextLines(bytes);
    if (text.error.isEmpty()) {
        // The first byte chooses the layout, so the corpus explores them all.
        const unsigned char choice = size ? data[0] : 0;
        ImportLayout layout;
        layout.firstCol = 1 + choice % 4;
        layout.firstRow = 1 + (choice / 4) % 3;
        layout.separator = static_cast<Separator>((choice / 12) % 3);
        const ReadResult imported = importText(text.lines, layout);
        if (imported.ok())
            fuzzRequire(imported.content.rows ==
                        std::max<int>(text.lines.size() + layout.firstRow, 4));
    }
    return 0;
}
