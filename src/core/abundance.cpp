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

bool tinyTotal(const TarrayD& v, int n) {
    double total = 0.0;
    for (int i = 1; i <= n; ++i)
        if (v[std::size_t(i)] > 0 && !isMissing(v[std::size_t(i)])) total += v[std::size_t(i)];
    return total > 0 && total < minCountTotal;
}

bool anyTinyColumnTotal(const TarrayDD& a, int rows, int cols) {
    for (int j = 1; j <= cols; ++j) {
        double total = 0.0;
        for (int i = 1; i <= rows; ++i) {
            const double v = a[std::size_t(i)][std::size_t(j)];
            if (v > 0 && !isMissing(v)) total += v;
        }
        if (total > 0 && total < minCountTotal) return true;
    }
    return false;
}
