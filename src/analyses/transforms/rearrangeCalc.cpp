/*
 * Reshapes tables of cell texts, counts value pairs and works out row orders, each into a new
 * object that leaves the input untouched. The two counting functions give a value the position of
 * its first appearance through a hash index, keep the pairs as positions and allocate the matrix
 * once sizelimits::checkCells accepts its size. Text tables count from 0, while Tmyarray records
 * are read from row 1 and column 1.
 */
#include "analyses/transforms/rearrangeCalc.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/numtext.h"
#include "core/sizelimits.h"

namespace rearrange {

// The first row sets the width; QStringList::value gives an empty text where a later row is
// shorter. An empty table stays empty.
TextTable transposed(const TextTable& t) {
    const int rows = int(t.size());
    const int cols = rows > 0 ? int(t[0].size()) : 0;
    TextTable out(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) {
        QStringList& line = out[std::size_t(c)];
        line.reserve(rows);
        for (int r = 0; r < rows; ++r) line << t[std::size_t(r)].value(c);
    }
    return out;
}

TextTable groupedColumnsToRows(const TextTable& block, int a) {
    TextTable out;
    if (a < 1) return out;
    const int R = int(block.size());
    const int C = R > 0 ? int(block[0].size()) : 0;
    // Whole division drops the leftover columns: 5 columns with a = 2 give G = 2, and the fifth is
    // not read. The text at row b, offset k of its group lands at b * a + k.
    const int G = C / a;
    for (int g = 0; g < G; ++g) {
        QStringList line;
        line.reserve(R * a);
        for (int b = 0; b < R; ++b)
            for (int k = 0; k < a; ++k) line << block[std::size_t(b)].value(a * g + k);
        out.push_back(std::move(line));
    }
    return out;
}

TextTable groupedRowsToRows(const TextTable& block, int n) {
    TextTable out;
    if (n < 1) return out;
    const int R = int(block.size());
    const int C = R > 0 ? int(block[0].size()) : 0;
    // With 5 rows of 3 columns and n = 2 this gives two rows of 6 texts; the text at row i of its
    // group, column a, lands at i * C + a.
    const int G = R / n;
    for (int g = 0; g < G; ++g) {
        QStringList line;
        line.reserve(C * n);
        for (int i = 0; i < n; ++i)
            for (int a = 0; a < C; ++a) line << block[std::size_t(n * g + i)].value(a);
        out.push_back(std::move(line));
    }
    return out;
}

namespace {
// Position of a text in a list of distinct texts, appended when new.
int indexOfText(QStringList& list, QHash<QString, int>& index, const QString& s) {
    // The list and the index must grow together: the index holds each text's position in the list.
    const auto it = index.constFind(s);
    if (it != index.constEnd()) return it.value();
    list << s;
    index.insert(s, int(list.size()) - 1);
    return int(list.size()) - 1;
}

// Position of a number in a list of distinct numbers (equal numbers are one), appended when
// new; found through a hash index, so that n values take time that grows with n.
int indexOfValue(std::vector<double>& list, std::unordered_map<double, int>& index, double v) {
    if (v == 0) v = 0;  // -0 and 0 are one number
    // The list size is taken before push_back, so it is the position the new value is about to
    // fill.
    const auto [it, added] = index.try_emplace(v, int(list.size()));
    if (added) list.push_back(v);
    return it->second;
}
}  // namespace

// For first = a, b, a and second = x, x, y the columns are a, b, the rows x, y and the counts {1,
// 1}, {1, 0}.
PairCounts valuePairsToMatrix(const QStringList& first, const QStringList& second) {
    PairCounts p;
    QHash<QString, int> colIndex, rowIndex;
    std::vector<std::pair<int, int>> pairs;
    const int n = int(std::min(first.size(), second.size()));
    pairs.reserve(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        const int j = indexOfText(p.columns, colIndex, first[k]);
        const int i = indexOfText(p.rows, rowIndex, second[k]);
        pairs.emplace_back(i, j);
    }
    // On a refusal the column and row texts are already filled, so callers must test error and not
    // the lists.
    p.error = sizelimits::checkCells(p.rows.size(), p.columns.size());
    if (!p.error.isEmpty()) return p;
    p.counts.assign(std::size_t(p.rows.size()), std::vector<int>(std::size_t(p.columns.size()), 0));
    for (const auto& [i, j] : pairs) ++p.counts[std::size_t(i)][std::size_t(j)];
    return p;
}

Contingency observationsToContingency(const Tmyarray& a) {
    Contingency t;
    // The size first, from sorted copies (no index is built for a table that is refused).
    std::vector<double> xs, ys;
    for (int r = 1; r <= a.numrows; ++r) {
        const double x = a.arr[r][1], y = a.arr[r][2];
        if (isMissing(x) || isMissing(y)) continue;
        xs.push_back(x == 0 ? 0 : x);
        ys.push_back(y == 0 ? 0 : y);
    }
    // Sorts in place because std::unique only merges neighbours: 3, 1, 3 becomes 1, 3, 3 and
    // counts 2. This breaks the pairing of xs with ys, so the second pass reads the record again,
    // with the same test for missing values.
    const auto distinct = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return qint64(std::unique(v.begin(), v.end()) - v.begin());
    };
    t.error = sizelimits::checkCells(distinct(xs), distinct(ys));
    if (!t.error.isEmpty()) return t;
    std::vector<std::pair<int, int>> pairs;
    std::unordered_map<double, int> rowIndex, columnIndex;
    for (int r = 1; r <= a.numrows; ++r) {
        const double x = a.arr[r][1], y = a.arr[r][2];
        if (isMissing(x) || isMissing(y)) continue;
        pairs.emplace_back(indexOfValue(t.rowValues, rowIndex, x),
                           indexOfValue(t.columnValues, columnIndex, y));
    }
    t.counts.assign(t.rowValues.size(), std::vector<int>(t.columnValues.size(), 0));
    for (const auto& [i, j] : pairs) ++t.counts[std::size_t(i)][std::size_t(j)];
    return t;
}

// With C = 2 and row groups 1, 2, 1, row 2 goes to data row 1, columns 3 and 4, and row 3 to data
// row 2, columns 1 and 2. Missing values in a placed row are passed on as they are.
std::vector<Placement> stackGroupedRows(const Tmyarray& a) {
    std::vector<Placement> out;
    const int C = a.numcolumns;
    std::vector<int> seen(std::size_t(a.numgroups1) + 1, 0);
    for (int q = 1; q <= a.numrows; ++q) {
        const int g = a.group1nums[std::size_t(q)];
        if (g < 1 || g > a.numgroups1) continue;
        const int t = ++seen[std::size_t(g)];
        for (int j = 1; j <= C; ++j) out.push_back({t, (g - 1) * C + j, a.arr[q][j]});
    }
    return out;
}

// Must keep the same group test as stackGroupedRows, since the caller sizes the grid by this count
// before placing. Gives 0 when no row has a valid group.
int largestGroup(const Tmyarray& a) {
    std::vector<int> seen(std::size_t(a.numgroups1) + 1, 0);
    int most = 0;
    for (int q = 1; q <= a.numrows; ++q) {
        const int g = a.group1nums[std::size_t(q)];
        if (g >= 1 && g <= a.numgroups1) most = std::max(most, ++seen[std::size_t(g)]);
    }
    return most;
}

// Entry k of the result is the old index of the row that moves to place k. Keys 10, b, empty, 9, A
// give 3, 0, 4, 1, 2 ascending and 1, 4, 0, 3, 2 descending, where texts come before numbers.
std::vector<int> sortOrder(const QStringList& keys, bool descending) {
    struct Key {
        int kind;  // 0 number, 1 text, 2 empty
        double number;
        QString folded;
        const QString* text;
    };
    std::vector<Key> k(std::size_t(keys.size()));
    for (int i = 0; i < keys.size(); ++i) {
        Key& key = k[std::size_t(i)];
        key.text = &keys[i];
        key.number = 0;
        if (keys[i].isEmpty()) {
            key.kind = 2;
        } else if (tryStrToFloat(keys[i], key.number)) {
            key.kind = 0;
        } else {
            key.kind = 1;
            key.folded = keys[i].toCaseFolded();
        }
    }
    // -1, 0, 1 for the ascending order of two non-empty keys.
    auto compare = [](const Key& a, const Key& b) {
        if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
        if (a.kind == 0) return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
        // Texts that differ only in case are ordered by their exact characters, so only identical
        // texts tie here.
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c : a.text->compare(*b.text);
    };
    std::vector<int> order(std::size_t(keys.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const Key& a = k[std::size_t(x)];
        const Key& b = k[std::size_t(y)];
        // Settled before the direction is applied, which keeps empty keys last both ways. Two
        // empty keys compare as equal, as a strict ordering requires.
        if (a.kind == 2 || b.kind == 2) return a.kind != 2 && b.kind == 2;
        const int c = compare(a, b);
        // Testing the sign, rather than reversing a finished ascending order, keeps rows with
        // equal keys in their old order when descending too.
        return descending ? c > 0 : c < 0;
    });
    return order;
}

}  // namespace rearrange
