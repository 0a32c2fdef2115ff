// Permutation test of the diversities of two samples: eleven quantities of each column of taxon
// counts, and for each the probability that two samples drawn at random from the pooled
// individuals differ at least as much, from random tables with the observed margins
// (Patefield's algorithm).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace divcompare {

inline constexpr int nrows = 11;  // quantities, grid rows 1..11

// The observed quantities of one column, in grid rows 1..11 (index 0 unused): S, N, dominance,
// Shannon H, e^H/S, Simpson 1 - D, Menhinick, Margalef, equitability J, Fisher's alpha,
// Berger-Parker. NaN where the grid leaves the cell empty.
struct Column {
    int S = 0;
    long long N = 0;
    std::array<double, nrows + 1> value{};
};

// The quantities of the known values of x[1..n] (missing cells skipped).
Column observe(const TarrayD& x);

struct Result {
    Column column[2];
    bool stopped = false;  // a column has no individuals: nothing after its S and N
    QString error;         // the error box of the random tables; empty when they ran
    // Grid rows 1..11 of the p-value column: NaN where the cell stays empty; row 2 holds 1 when
    // the two N are equal, else 0.
    std::array<double, nrows + 1> p{};
};

// The test of x1 and x2 over rep random tables. The table holds the whole parts of the cells;
// missing and negative cells count as no individuals. A random difference counts when it is at
// least the observed one or tied with it (core/resampling.h); a random column whose Fisher's
// alpha has no root in the search range counts with alpha 0.
Result divcompare(const TarrayD& x1, const TarrayD& x2, int rep, const Progress& progress = {});

// The grid's rows: headers, names, observed values and p-values.
QList<QStringList> divcompareRows(const QString& name1, const QString& name2, const Result& r);

}  // namespace divcompare
