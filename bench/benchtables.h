// Generated tables shared by the benchmarks.
#pragma once

#include <cmath>

#include "core/arrays.h"

// Count-like tables, row by row from the minimal standard generator x <- 16807 x mod (2^31 - 1)
// (exact in doubles, so the R scripts beside the benchmarks build the same tables): a count
// floor(m u^2) for u = x / (2^31 - 1), skewed towards 0.
inline Tmyarray countTable(int rows, int cols, int m) {
    Tmyarray t;
    t.numrows = rows;
    t.numcolumns = cols;
    t.arr.assign(std::size_t(rows) + 1, TarrayD(std::size_t(cols) + 1, 0.0));
    long long x = 12345;
    for (int i = 1; i <= rows; ++i) {
        t.rownames << QString::number(i);
        for (int j = 1; j <= cols; ++j) {
            x = 16807 * x % 2147483647;
            const double u = double(x) / 2147483647.0;
            t.arr[std::size_t(i)][std::size_t(j)] = std::floor(m * (u * u));
        }
    }
    for (int j = 1; j <= cols; ++j) t.datatypes << "-";
    return t;
}
