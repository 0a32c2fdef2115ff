/*
 * Both overloads pass a cell accessor to one shared scan, which keeps the rows where neither value
 * is missing.
 */
#include "core/pairs.h"

namespace {

template <typename Value>
KnownPairs gatherKnown(int n, Value value) {
    // The vectors start with a filler element 0, so the first push_back lands at index 1.
    KnownPairs p;
    for (int i = 1; i <= n; ++i) {
        const double u = value(i, 0), v = value(i, 1);
        if (isMissing(u) || isMissing(v)) continue;
        p.x.push_back(u);
        p.y.push_back(v);
        // With row 2 of 3 missing, rows[1..2] holds 1, 3.
        p.rows.push_back(i);
    }
    return p;
}

}  // namespace

KnownPairs knownPairs(const TarrayD& a, const TarrayD& b, int n) {
    // Reads indices 1..n, so both vectors need n + 1 elements.
    return gatherKnown(n, [&](int i, int side) { return (side == 0 ? a : b)[std::size_t(i)]; });
}

KnownPairs knownPairs(const TarrayDD& m, int n, int a, int b) {
    return gatherKnown(
        n, [&](int i, int side) { return m[std::size_t(i)][std::size_t(side == 0 ? a : b)]; });
}
