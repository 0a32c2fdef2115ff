// Selections for the time-series calculation tests: columns built as the main window builds
// them, NAN standing for an empty cell.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/arrays.h"

namespace tsfixture {

// A column of the given cells (its first and last cells are taken as known).
inline TcolumnP column(const std::vector<double>& cells, const QString& name = "x") {
    auto c = std::make_unique<Tcolumn>();
    c->name = name;
    c->nall = int(cells.size());
    c->vec.assign(1, 0.0);
    for (double v : cells) {
        c->vec.push_back(std::isnan(v) ? missing : v);
        if (!std::isnan(v)) ++c->n;
    }
    return c;
}

inline TcolumnsP columns(std::initializer_list<std::vector<double>> list) {
    auto cs = std::make_unique<Tcolumns>();
    for (const std::vector<double>& cells : list) {
        cs->columnlist.push_back(column(cells, QString(QChar('A' + cs->numcolumns))));
        ++cs->numcolumns;
        cs->numrows = std::max(cs->numrows, int(cells.size()));
    }
    return cs;
}

// A 1-based vector of the values.
inline TarrayD vec(const std::vector<double>& values) {
    TarrayD v{0.0};
    for (double x : values) v.push_back(std::isnan(x) ? missing : x);
    return v;
}

}  // namespace tsfixture
