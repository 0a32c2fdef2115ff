/*
 * Checks a two-column selection step by step and returns either its complete pairs or the text of
 * the first refusal, in which case x and y hold only their unused slot 0.
 */
#include "kit/columnpairs.h"

#include <algorithm>

#include "core/pairs.h"

namespace kit {

ColumnPairs twoColumnPairs(const Tcolumns& columns, int minPairs) {
    ColumnPairs r;
    if (columns.numcolumns != 2) {
        r.error = "Two columns not selected";
        return r;
    }
    const Tcolumn& cx = *columns.columnlist[0];
    const Tcolumn& cy = *columns.columnlist[1];
    if (cx.nall != cy.nall) {
        r.error = "Column counts must be equal";
        return r;
    }
    KnownPairs p = knownPairs(cx.vec, cy.vec, cx.nall);
    // This test must come before the x comparison, which reads p.x[1] and starts at the second
    // pair. A single pair leaves nothing to compare and is refused as identical.
    if (p.n() < minPairs) {
        r.error = QString("At least %1 value pairs must be given").arg(minPairs);
        return r;
    }
    // Compared exactly: a standard deviation of equal values may come out a rounding above 0.
    if (std::all_of(p.x.begin() + 2, p.x.end(), [&](double v) { return v == p.x[1]; })) {
        r.error = "All x values identical";
        return r;
    }
    r.x = std::move(p.x);
    r.y = std::move(p.y);
    return r;
}

}  // namespace kit
