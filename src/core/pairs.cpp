#include "core/pairs.h"

KnownPairs knownPairs(const TarrayD& a, const TarrayD& b, int n) {
    KnownPairs p;
    for (int i = 1; i <= n; ++i) {
        const double u = a[std::size_t(i)], v = b[std::size_t(i)];
        if (isMissing(u) || isMissing(v)) continue;
        p.x.push_back(u);
        p.y.push_back(v);
        p.rows.push_back(i);
    }
    return p;
}
