/*
 * Builds a grid from the lines of a plain text table. importText first fills the name, symbol,
 * colour and type cells with defaults, then splits each line and writes its fields over them,
 * adding columns as longer lines turn up. The grid limits are checked along the way, and passing
 * one gives a failure instead of a partial grid.
 */
#include "main/formats/textimport.h"
#include "main/formats/textcodec.h"

#include "main/formats/textcodec.h"

namespace formats {

QStringList splitImportLine(const QString& line, Separator separator) {
    QStringList fields;
    const qsizetype n = line.size();
    if (separator == Separator::Whitespace) {
        qsizetype i = 0;
        while (true) {
            while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i >= n) break;
            qsizetype e = i;
            while (e < n && line[e] != ' ' && line[e] != '\t') ++e;
            fields << line.mid(i, e - i);
            i = e;
        }
        return fields;
    }
    const QChar sep = separator == Separator::Tab ? QChar('\t') : QChar(',');
    qsizetype start = 0;
    // "a,,b" gives "a", "" and "b"; for "a," start reaches n after the first field, so no empty
    // one follows.
    while (start < n) {
        qsizetype e = line.indexOf(sep, start);
        if (e < 0) e = n;
        fields << trimRight(line.mid(start, e - start));
        start = e + 1;
    }
    return fields;
}

ReadResult importText(const QStringList& lines, const ImportLayout& layout) {
    const int c0 = std::clamp(layout.firstCol, 1, 4);
    const int r0 = std::clamp(layout.firstRow, 1, 3);
    // Row 0 is the header, so 10 lines from row 2 fill rows 2..11 and need 12 rows.
    const long long wanted = (long long)lines.size() + r0;
    if (wanted > maxGridRows) return readFailure(tooLargeFor(SizeLimit::Rows));
    ReadResult result;
    GridContent& g = result.content;
    const int rows = std::max(int(wanted), 4);
    g = resetContent(rows, 30);
    for (int r = 3; r < rows; ++r) {
        g.set(1, r, "Black");
        g.set(2, r, "Dot");
        g.set(3, r, QString::number(r - 2));
        // The data cells of the emptied grid are empty already.
    }
    for (int c = 4; c < g.cols; ++c) {
        g.set(c, 1, "-");
        g.set(c, 2, QString::number(c - 3));
    }
    long long cells = 0;
    for (int k = 1; k <= lines.size(); ++k) {
        const int r = k + r0 - 1;
        const QStringList fields = splitImportLine(lines[k - 1], layout.separator);
        int c = c0;
        for (const QString& field : fields) {
            // Only fields landing in the data block count towards the cell limit; names, symbols,
            // colours and types do not.
            if (r >= 3 && c >= 4 && ++cells > maxGridCells)
                return readFailure(tooLargeFor(SizeLimit::Cells));
            if (c >= g.cols) {
                if (c >= maxGridColumns) return readFailure(tooLargeFor(SizeLimit::Columns));
                // A new column needs its default type and name here, since the loop above covered
                // only the initial columns.
                g.growTo(0, c + 1);
                g.set(c, 1, "-");
                g.set(c, 2, QString::number(c - 3));
            }
            g.set(c, r, field);
            ++c;
        }
    }
    g.set(0, 0, QString());
    return result;
}

}  // namespace formats
