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
