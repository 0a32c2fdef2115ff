/*
 * Turns grid content into two kinds of output bytes, a padded text table and an RTF table. The
 * text export passes over the grid twice, since the column widths must be known before the first
 * line is written. The RTF export needs one pass, with the same row definition repeated before
 * each row. Both clean the cell text first, so that TABs and line breaks cannot break the table.
 */
#include "main/formats/exports.h"

#include <QString>
#include <vector>

namespace formats {

namespace {

// Swaps one character for one blank, so the length stays the same and widths measured on the raw
// text still fit.
QString oneLine(const QString& s) {
    QString t = s;
    for (QChar& ch : t)
        if (ch == '\t' || ch == '\r' || ch == '\n') ch = ' ';
    return t;
}

// RTF text of a cell: the control characters escaped, a TAB as \tab, a line break as \line,
// every character beyond ASCII as \uN? (N the signed 16-bit code unit).
QByteArray rtfText(const QString& s) {
    QByteArray out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == '\r' || u == '\n') {
            // A CR LF pair counts as one line break; without the skip it would give two.
            if (u == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // Other control characters have no place in a table cell.
        } else {
            out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
        }
    }
    return out;
}

}  // namespace

QByteArray writeFixedWidthText(const GridContent& grid) {
    std::vector<qsizetype> width(std::size_t(std::max(grid.cols, 0)), 0);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.cols; ++c)
            width[std::size_t(c)] = std::max(width[std::size_t(c)], grid.at(c, r).size());
    QString out;
    out += QChar(0xFEFF);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.cols; ++c)
            out += oneLine(grid.at(c, r)).leftJustified(width[std::size_t(c)] + 1, ' ');
        out += "\r\n";
    }
    return out.toUtf8();
}

QByteArray writeRtfTable(const GridContent& grid, int firstCol, int firstRow, int lastCol,
                         int lastRow) {
    constexpr int cellWidth = 1400;  // twips
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20\r\n";
    QByteArray rowStart = "\\trowd\\trgaph70";
    for (int c = firstCol; c <= lastCol; ++c) {
        // \cellx gives a cell's right edge, not its width, so the values add up: 1400, 2800, 4200.
        rowStart += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                    QByteArray::number((c - firstCol + 1) * cellWidth);
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        out += rowStart + "\r\n";
        for (int c = firstCol; c <= lastCol; ++c)
            out += "\\pard\\intbl " + rtfText(grid.at(c, r)) + "\\cell\r\n";
        out += "\\row\r\n";
    }
    out += "\\pard\\par}\r\n";
    return out;
}

}  // namespace formats
