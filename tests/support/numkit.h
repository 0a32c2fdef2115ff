// Helpers of the numerical tests: 1-based vectors from lists and from the test data's tables, and
// the check of a Monte Carlo p value against the exact one within its sampling error.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/arrays.h"

namespace numkit {

// A 1-based vector (element 0 unused) holding the values in order.
inline TarrayD vec(std::initializer_list<double> values) {
    TarrayD v(1, 0.0);
    v.insert(v.end(), values);
    return v;
}

// A 1-based vector of f(1), ..., f(n).
template <class F>
TarrayD vecOf(int n, F f) {
    TarrayD v(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) v[std::size_t(i)] = f(i);
    return v;
}

// A 1-based vector of the values in cell `cell` (0: the row names) of every row below the header
// of the tab-separated table `name` in tests/data.
inline TarrayD dataColumn(const QString& name, int cell) {
    TarrayD v(1, 0.0);
    QFile f(QStringLiteral(VORN_TEST_DATA "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() > cell) v.push_back(cells[cell].toDouble());
    }
    return v;
}

// A Monte Carlo p from count replicates lies within four standard errors of the exact p (the
// error of a p near 0 or 1 taken as that of 0.0001, and one replicate's step allowed for the
// "+1" of the estimate).
inline void expectWithinMonteCarloError(double pMonteCarlo, double pExact, long long count) {
    const double se = std::sqrt(std::max(pExact * (1.0 - pExact), 1e-4) / double(count));
    EXPECT_NEAR(pMonteCarlo, pExact, 4.0 * se + 1.0 / double(count));
}

}  // namespace numkit
