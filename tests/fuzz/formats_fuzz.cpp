// libFuzzer target of the data-file readers: any bytes go through the text decoding, the own
// format and its older form and the text import with every layout; none may crash, hang or
// grow without bound. What the own-format reader reads is written again and must read back
// to the same cells.
//
// Built and run by tests/fuzz/run.sh (clang with -fsanitize=fuzzer,address,undefined).
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "main/formats/gridcontent.h"
#include "main/formats/textcodec.h"
#include "main/formats/textimport.h"
#include "main/formats/vornformat.h"

using namespace formats;

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

bool validText(const GridContent& g) {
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
    if (!validText(first)) return;
    const ReadResult again = readVorn(writeVornBytes(first, first.imageNames));
    check(again.ok);
    int maxrow = 0, maxcol = 0;
    first.bound(maxrow, maxcol);
    for (int r = 1; r <= maxrow; ++r)
        for (int c = 1; c <= maxcol; ++c) {
            if ((r == 1 && c <= 3) || first.at(c, r).isEmpty()) continue;
            check(again.content.at(c, r) == first.at(c, r));
        }
    for (std::size_t k = 1; k <= 8; ++k)
        if (!first.imageNames[k].isEmpty())
            check(again.content.imageNames[k] == first.imageNames[k]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const ReadResult own = readVorn(bytes);
    if (own.ok) {
        check(own.content.rows >= 40 && own.content.rows <= maxGridRows);
        check(own.content.cols >= 30 && own.content.cols <= maxGridColumns);
        checkOwnFormatRoundTrip(own.content);
    } else {
        check(!own.error.isEmpty());
    }

    const ReadResult old = readOldVorn(bytes);
    check(old.ok || !old.error.isEmpty());

    const TextLines text = loadTextLines(bytes);
    if (text.ok) {
        // The first byte chooses the layout, so the corpus explores them all.
        const unsigned char choice = size ? data[0] : 0;
        ImportLayout layout;
        layout.firstCol = 1 + choice % 4;
        layout.firstRow = 1 + (choice / 4) % 3;
        layout.separator = static_cast<Separator>((choice / 12) % 3);
        const ReadResult imported = importText(text.lines, layout);
        if (imported.ok)
            check(imported.content.rows == std::max<int>(text.lines.size() + layout.firstRow, 4));
    }
    return 0;
}
