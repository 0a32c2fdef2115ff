// A selection built from rows of values: the fixture of the tests that run a window's
// computation on a small table, in whatever written form the test gives its cells.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace tablekit {

// rows[i][j] through cell(v) (the form in which the test writes the value), numeric column
// types and row names 1..n.
template <class T, class Cell>
Tmyarray table(const std::vector<std::vector<T>>& rows, Cell cell) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = rows.empty() ? 0 : int(rows[0].size());
    a.arr = newMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[i][j] = cell(rows[std::size_t(i - 1)][std::size_t(j - 1)]);
    for (int j = 1; j <= a.numcolumns; ++j) a.datatypes << "-";
    for (int i = 1; i <= a.numrows; ++i) a.rownames << QString::number(i);
    return a;
}

// The rows as they are.
inline Tmyarray table(const std::vector<std::vector<double>>& rows) {
    return table(rows, [](double v) { return v; });
}

}  // namespace tablekit
