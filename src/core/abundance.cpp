#include "core/abundance.h"

bool anyNegative(const TarrayDD& a, int rows, int cols) {
    for (int i = 1; i <= rows; ++i)
        if (anyNegative(a[std::size_t(i)], cols)) return true;
    return false;
}

bool anyNegative(const TarrayD& v, int n) {
    for (int i = 1; i <= n; ++i)
        if (v[std::size_t(i)] < 0 && !isMissing(v[std::size_t(i)])) return true;
    return false;
}

namespace {
// Whether the known counts above 0 add up to more than 0 but less than minCountTotal; at(i)
// gives count i of 1..n.
template <class At>
bool tinyPositiveTotal(int n, At at) {
    double total = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double v = at(i);
        if (v > 0 && !isMissing(v)) total += v;
    }
    return total > 0 && total < minCountTotal;
}
}  // namespace

bool tinyTotal(const TarrayD& v, int n) {
    return tinyPositiveTotal(n, [&v](int i) { return v[std::size_t(i)]; });
}

bool anyTinyColumnTotal(const TarrayDD& a, int rows, int cols) {
    for (int j = 1; j <= cols; ++j)
        if (tinyPositiveTotal(rows, [&a, j](int i) { return a[std::size_t(i)][std::size_t(j)]; }))
            return true;
    return false;
}
