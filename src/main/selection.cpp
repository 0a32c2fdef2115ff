// Hands the grid's selection to the analyses as a rectangular Tmyarray or as Tcolumns.
#include <QHash>

#include "core/colors.h"
#include "core/numtext.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {
// Data cells begin at row 3 and column 4. Above and left of them this code finds the column type
// (row 1), the column name (row 2), and the colour, symbol and name of a row (columns 1 to 3).
constexpr int firstDataRow = 3;
constexpr int firstDataCol = 4;

bool isGroupColumn(const TGrid& g, int c) {
    return g.Cells(c, 1) == "Group";
}

// Numbers group labels in order of first appearance, ignoring letter case; "?" is missing.
class LabelNumbering {
public:
    explicit LabelNumbering(QStringList& names) : names_(names) {}
    // Returns the 1-based position of the label in names_, which keeps the spelling met first.
    // "Red", "blue", "RED", "?" give 1, 2, 1 and missinggroup, with names_ holding "Red" and
    // "blue". An empty text is a label like any other. The number is the list's size after the
    // append, so names_ must be empty at the start.
    int code(const QString& label) {
        if (label == "?") return missinggroup;
        const QString key = label.toLower();
        const auto it = index_.constFind(key);
        if (it != index_.constEnd()) return it.value();
        names_ << label;
        const int n = int(names_.size());
        index_.insert(key, n);
        return n;
    }

private:
    QStringList& names_;
    QHash<QString, int> index_;
};

// A cell's text fit for a message: characters that do not print as
// "\xNN" or "\uNNNN", and at most 100 characters with an ellipsis after them.
QString quotedcell(const QString& text) {
    constexpr int limit = 100;
    QString out;
    int length = 0;  // in characters; a pair of surrogates is one
    for (int i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        int units = 1;
        // A surrogate pair is judged and counted as one character. A lone half falls through with
        // its own code, is not printable and comes out as an escape.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            units = 2;
        }
        QString piece;
        int pieceLength = 1;
        // The plain space is the one space shown as it is. Tabs and no-break spaces become
        // escapes, since a user could not tell them apart in the message.
        if (code == u' ' || (QChar::isPrint(code) && !QChar::isSpace(code))) {
            piece = text.mid(i, units);
        } else {
            const int digits = code < 0x100 ? 2 : code < 0x10000 ? 4 : 8;
            const char* prefix = digits == 2 ? "\\x" : digits == 4 ? "\\u" : "\\U";
            piece = QLatin1String(prefix) +
                    QString::number(uint(code), 16).toUpper().rightJustified(digits, '0');
            pieceLength = int(piece.size());
        }
        // Tested before the piece is added, so an escape is never cut in half: after 98 characters
        // a four-character \x0A would make 102, and the text ends at 98 plus the ellipsis. Exactly
        // 100 characters pass without one.
        if (length + pieceLength > limit) return out + QChar(0x2026);
        out += piece;
        length += pieceLength;
        // Steps over the low half of a pair, which the piece already contains.
        i += units - 1;
    }
    return out;
}

// The box quotes the text as it was read (changecommas: trimmed, upper-cased, the decimal mark
// the locale's), so that the user sees what failed to read as a number.
void showInvalidValue(const QString& cell, const QString& rowName, const QString& colName) {
    QString s = cell;
    TmainForm::changecommas(s);
    refuse("Invalid value \"" + quotedcell(s) + "\" in row " + rowName + " column " + colName);
}

// Reads a normalised cell text: missing for empty or "?", else the number; false when the
// text is no number.
bool readValue(const QString& s, double& v, QChar decimalPoint) {
    if (s.isEmpty() || s == "?") {
        v = missing;
        return true;
    }
    return tryStrToFloat(s, v, decimalPoint);
}

// Reads a cell's text: a number as the locale writes it at once, else the text normalised
// as changecommas does (another separator, letters, a one-letter base) and read by readValue.
bool readCell(const QString& s, double& v, QChar decimalPoint) {
    if (s.isEmpty()) {
        v = missing;
        return true;
    }
    // The text is tried as it stands first, so that a cell in the locale's own form needs no copy
    // and no normalising.
    if (tryStrToFloat(s, v, decimalPoint)) return true;
    QString t = s;
    ::changecommas(t, decimalPoint);
    return readValue(t, v, decimalPoint);
}

// Names, symbols and colours of grid rows r0..r1 (colours from index 1).
void readRowAttributes(const TGrid& g, int r0, int r1, QStringList& names, QStringList& symbols,
                       TarrayCol& colors) {
    for (int r = r0; r <= r1; ++r) {
        names << g.Cells(3, r);
        symbols << TmainForm::validsymbol(g.Cells(2, r));
        // The colours are 1-based and written in place, so the caller must have sized the vector
        // to r1 - r0 + 2 beforehand. The names and symbols are appended, which puts row r at index
        // r - r0 in those lists.
        colors[std::size_t(r - r0 + 1)] = colorOrBlack(g.Cells(1, r));
    }
}

// Stands in for an absent group column: one group named "All" with each row in it. Slot 0 is
// unused, as in the other row vectors.
void setAllGroup(QStringList& names, TarrayI& nums, int numrows, int& count) {
    names = QStringList{"All"};
    count = 1;
    nums.assign(std::size_t(numrows) + 1, 1);
    nums[0] = 0;
}
}  // namespace

void TmainForm::changecommas(QString& s) {
    ::changecommas(s, localeDecimalPoint());
}

QString TmainForm::validsymbol(const QString& s) {
    return symbolNames().contains(s) ? s : QString("Dot");
}

// Works in passes: find the filled extent of the selection, read the data columns into a matrix,
// then number the labels of the group columns. The record is built in a local pointer and handed
// over at the end, so after a refusal arr is null.
bool TmainForm::getarray(TmyarrayP& arr) {
    arr.reset();
    const TGrid& g = *MainGrid;
    const TGridRect sel = g.Selection();
    const bool columnMode = g.selectionMode() == TGridSelectionMode::WholeColumns;
    // Start values that the first filled cell replaces through min and max.
    int r0 = INT_MAX, r1 = -1, c0 = INT_MAX, c1 = -1;
    std::vector<char> taken(std::size_t(std::max(0, g.ColumnCount())), 0);
    bool anyTaken = false;
    if (!sel.isEmpty()) {
        const int top = std::max(sel.top, firstDataRow);
        const int bottom = std::min(sel.bottom, g.RowCount() - 1);
        const int left = std::max(sel.left, firstDataCol);
        const int right = std::min(sel.right, g.ColumnCount() - 1);
        // Whole-column selection can leave gaps between the marked columns, so the marks decide
        // there. In the other modes each column of the rectangle counts as marked.
        std::vector<char> marked(taken.size(), columnMode ? 0 : 1);
        if (columnMode)
            for (int c : g.markedColumns()) marked[std::size_t(c)] = 1;
        // Row by row, as the grid holds its cells.
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right; ++c) {
                // Empty cells do not stretch the extent: a selection of rows 3 to 50 with data in
                // rows 5 to 12 gives firstrow 5 and numrows 8. The extent is updated before the
                // mark is tested, so a filled cell in an unmarked column between the selection's
                // edges widens it too, though its column is not taken.
                if (g.storedText(c, r).isEmpty()) continue;
                r0 = std::min(r0, r);
                r1 = std::max(r1, r);
                c0 = std::min(c0, c);
                c1 = std::max(c1, c);
                if (marked[std::size_t(c)]) {
                    taken[std::size_t(c)] = 1;
                    anyTaken = true;
                }
            }
        }
    }
    if (!anyTaken) {
        refuse("No data selected");
        return false;
    }
    auto a = std::make_unique<Tmyarray>();
    a->firstrow = r0;
    a->firstcol = c0;
    a->numrows = r1 - r0 + 1;
    // The six group vectors all get their full length here, so those without a group column hold
    // zeros rather than being empty.
    for (int k = 1; k <= 6; ++k) a->groupnums(k).assign(std::size_t(a->numrows) + 1, 0);
    a->rowcolors.assign(std::size_t(a->numrows) + 1, 0);
    readRowAttributes(g, r0, r1, a->rownames, a->rowsymbols, a->rowcolors);
    // The data columns, then their values read once: the first cell that is no number, column
    // by column, stops the read with its message.
    std::vector<int> datacols;
    for (int c = c0; c <= c1; ++c) {
        if (!taken[std::size_t(c)] || isGroupColumn(g, c)) continue;
        datacols.push_back(c);
        a->colnames << g.Cells(c, 2);
        a->datatypes << g.Cells(c, 1);
    }
    a->numcolumns = int(datacols.size());
    // Maps the 1-based column j of the matrix to its grid column. The names and types are 0-based
    // lists, with column j at j - 1.
    a->datacolnums.assign(std::size_t(a->numcolumns) + 1, 0);
    a->arr = newMatrix(a->numrows, a->numcolumns);
    int valid = 0;
    const QChar point = localeDecimalPoint();
    for (int j = 1; j <= a->numcolumns; ++j)
        a->datacolnums[std::size_t(j)] = datacols[std::size_t(j - 1)];
    // Read row by row, as the grid holds its cells; of the cells that are no number the one
    // in the first column, and there in the first row, is the one reported.
    int badColumn = 0, badRow = 0;
    for (int r = r0; r <= r1; ++r) {
        double* row = a->arr[std::size_t(r - r0 + 1)].data();
        // Once a bad cell is known, later rows are read only to the left of it. With one in column
        // 4 of row 5, row 6 onwards covers columns 1 to 3, and a bad cell in column 2 of row 9
        // then replaces it. A lower row in the same column cannot.
        const int columns = badColumn > 0 ? badColumn - 1 : a->numcolumns;
        for (int j = 1; j <= columns; ++j) {
            const int c = datacols[std::size_t(j - 1)];
            double v = missing;
            if (!readCell(g.storedText(c, r), v, point)) {
                badColumn = j;
                badRow = r;
                break;
            }
            if (v != missing) ++valid;
            row[j] = v;
        }
    }
    if (badColumn > 0) {
        const int c = datacols[std::size_t(badColumn - 1)];
        showInvalidValue(g.Cells(c, badRow), g.Cells(3, badRow), g.Cells(c, 2));
        return false;
    }
    // Also reached when the selection holds group columns alone, since the matrix then has no
    // columns.
    if (valid == 0) {
        refuse("No valid data in array");
        return false;
    }
    // Group pass.
    int gcount = 0;
    for (int c = c0; c <= c1; ++c) {
        if (!taken[std::size_t(c)] || !isGroupColumn(g, c)) continue;
        // Counted before the test, so the seventh group column is refused before any of its fields
        // are touched.
        if (++gcount == 7) {
            refuse("Maximum six group columns allowed");
            return false;
        }
        a->groupname(gcount) = g.Cells(c, 2);
        // A fresh numbering for each column, so its codes start at 1 and index its own list of
        // names.
        LabelNumbering numbering(a->groupnames(gcount));
        TarrayI& nums = a->groupnums(gcount);
        for (int r = r0; r <= r1; ++r)
            nums[std::size_t(r - r0 + 1)] = numbering.code(g.Cells(c, r));
        // The number of different labels; rows marked "?" add nothing to it.
        a->numgroupsof(gcount) = int(a->groupnames(gcount).size());
    }
    // Groups 1 and 2 are filled in any case, so a reader of either finds valid codes. numgroups
    // below still tells the number of real group columns: 0 when both are the "All" group.
    if (gcount < 1) setAllGroup(a->group1names, a->group1nums, a->numrows, a->numgroups1);
    if (gcount < 2) setAllGroup(a->group2names, a->group2nums, a->numrows, a->numgroups2);
    a->numgroups = gcount;
    arr = std::move(a);
    return true;
}

// Unlike getarray, each column keeps its own row range, and a column without a single number
// refuses the whole selection. A selection of group columns alone succeeds with an empty
// columnlist. On refusal columns stays null.
bool TmainForm::getcolumns(TcolumnsP& columns) {
    columns.reset();
    const TGrid& g = *MainGrid;
    const TGridRect sel = g.Selection();
    const bool columnMode = g.selectionMode() == TGridSelectionMode::WholeColumns;
    const int ncols = g.ColumnCount();
    // Per column: first and last counting row.
    std::vector<int> first(std::size_t(std::max(0, ncols)), -1), last(first);
    int r0 = INT_MAX, r1 = -1, c0 = INT_MAX, counted = 0;
    if (!sel.isEmpty()) {
        const int top = std::max(sel.top, firstDataRow);
        const int bottom = std::min(sel.bottom, g.RowCount() - 1);
        std::vector<char> marked(first.size(), 0);
        if (columnMode)
            for (int c : g.markedColumns()) marked[std::size_t(c)] = 1;
        // In whole-column mode the marks alone choose the columns; otherwise the left and right
        // edges of the selection do. Just the rows are bounded by the selection in both modes.
        for (int c = firstDataCol; c < ncols; ++c) {
            const bool selected =
                columnMode ? marked[std::size_t(c)] != 0 : (c >= sel.left && c <= sel.right);
            if (!selected) continue;
            for (int r = top; r <= bottom; ++r) {
                if (g.storedText(c, r).isEmpty()) continue;
                // The first filled row is set once and the last one moves down with each filled
                // cell, so gaps between them belong to the column.
                if (first[std::size_t(c)] < 0) first[std::size_t(c)] = r;
                last[std::size_t(c)] = r;
            }
            if (first[std::size_t(c)] < 0) continue;
            ++counted;
            // The record's rows are the union of the column ranges, group columns included: ranges
            // 5 to 9 and 7 to 12 give rows 5 to 12.
            r0 = std::min(r0, first[std::size_t(c)]);
            r1 = std::max(r1, last[std::size_t(c)]);
            c0 = std::min(c0, c);
        }
    }
    if (counted == 0) {
        refuse("No data columns selected");
        return false;
    }
    auto cs = std::make_unique<Tcolumns>();
    cs->firstrow = r0;
    cs->firstcol = c0;
    cs->numrows = r1 - r0 + 1;
    cs->group1nums.assign(std::size_t(cs->numrows) + 1, 0);
    cs->group2nums.assign(std::size_t(cs->numrows) + 1, 0);
    cs->rowcolors.assign(std::size_t(cs->numrows) + 1, 0);
    readRowAttributes(g, r0, r1, cs->rownames, cs->rowsymbols, cs->rowcolors);
    const QChar point = localeDecimalPoint();
    for (int c = firstDataCol; c < ncols; ++c) {
        if (first[std::size_t(c)] < 0 || isGroupColumn(g, c)) continue;
        auto col = std::make_unique<Tcolumn>();
        col->name = g.Cells(c, 2);
        col->datatype = g.Cells(c, 1);
        col->colnum = c;
        col->firstrow = first[std::size_t(c)];
        // nall counts the rows of the range and n the numbers in it. With data in rows 5 to 9 and
        // row 7 empty, nall is 5, n is 4 and vec[3] is missing.
        col->nall = last[std::size_t(c)] - col->firstrow + 1;
        col->vec.assign(std::size_t(col->nall) + 1, 0.0);
        for (int r = col->firstrow; r <= last[std::size_t(c)]; ++r) {
            double v = missing;
            if (!readCell(g.storedText(c, r), v, point)) {
                showInvalidValue(g.Cells(c, r), g.Cells(3, r), col->name);
                return false;
            }
            col->vec[std::size_t(r - col->firstrow + 1)] = v;
            if (v != missing) ++col->n;
        }
        if (col->n == 0) {
            refuse("No valid data in column " + col->name);
            return false;
        }
        cs->columnlist.push_back(std::move(col));
    }
    cs->numcolumns = int(cs->columnlist.size());
    int gcount = 0;
    for (int c = firstDataCol; c < ncols; ++c) {
        if (first[std::size_t(c)] < 0 || !isGroupColumn(g, c)) continue;
        if (++gcount == 3) {
            refuse("Maximum two group columns allowed");
            return false;
        }
        QStringList& names = gcount == 1 ? cs->group1names : cs->group2names;
        TarrayI& nums = gcount == 1 ? cs->group1nums : cs->group2nums;
        LabelNumbering numbering(names);
        // Labels are read over the rows of the record, not of the group column, so that the codes
        // share their index with rownames and rowcolors.
        for (int r = r0; r <= r1; ++r)
            nums[std::size_t(r - r0 + 1)] = numbering.code(g.Cells(c, r));
        (gcount == 1 ? cs->numgroups1 : cs->numgroups2) = int(names.size());
    }
    if (gcount < 1) setAllGroup(cs->group1names, cs->group1nums, cs->numrows, cs->numgroups1);
    if (gcount < 2) setAllGroup(cs->group2names, cs->group2nums, cs->numrows, cs->numgroups2);
    cs->numgroups = gcount;
    columns = std::move(cs);
    return true;
}

// Splits the first data column by the first group variable into one column per label; further data
// columns are ignored. destcols is replaced last, after the final read of srcols.
void TmainForm::getgroups_ascolumns(TcolumnsP& srcols, TcolumnsP& destcols) {
    auto d = std::make_unique<Tcolumns>();
    d->firstrow = srcols->firstrow;
    d->firstcol = srcols->firstcol;
    d->numrows = srcols->numrows;
    d->rowcolors.assign(std::size_t(d->numrows) + 1, 0);
    // Without a data column there is nothing to split: an empty record, for the caller to
    // report.
    if (srcols->columnlist.empty()) {
        destcols = std::move(d);
        return;
    }
    const Tcolumn& col = *srcols->columnlist.front();
    // Shifts an index of the column to one of the record. If the record starts at row 5 and the
    // column at row 7, off is 2 and vec[1] belongs to group1nums[3].
    const int off = col.firstrow - srcols->firstrow;
    for (int q = 1; q <= srcols->numgroups1; ++q) {
        auto out = std::make_unique<Tcolumn>();
        out->name = srcols->group1names.value(q - 1);
        out->datatype = "-";
        out->colnum = q;
        out->firstrow = srcols->firstrow;
        // Slot 0 is a filler that keeps the values 1-based; nall below subtracts it again.
        out->vec.assign(1, 0.0);
        for (int j = 1; j <= col.nall; ++j) {
            const std::size_t row = std::size_t(j + off);
            if (row >= srcols->group1nums.size() || srcols->group1nums[row] != q) continue;
            const double v = col.vec[std::size_t(j)];
            // Values are packed one after another, so their place no longer tells the grid row.
            // Missing ones are kept and count in nall but not in n.
            out->vec.push_back(v);
            if (v != missing) ++out->n;
        }
        out->nall = int(out->vec.size()) - 1;
        d->columnlist.push_back(std::move(out));
    }
    d->numcolumns = int(d->columnlist.size());
    destcols = std::move(d);
}
