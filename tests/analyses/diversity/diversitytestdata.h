// Shared by the diversity tests: vegan's BCI data (Condit et al. 2002: trees of 50 one-hectare
// plots on Barro Colorado Island, 225 species) as tests/data/bci.tsv holds it, species in rows
// and plots P1..P50 in columns; and a check of a value to a relative tolerance.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <string>

#include "core/arrays.h"

namespace divtestdata {

// The counts of plot k (1..50) as a vector [1..225] in species order.
inline TarrayD bciPlot(int k) {
    QFile f(VORN_TEST_DATA "/bci.tsv");
    TarrayD v{0.0};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return v;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() > k) v.push_back(cells[k].toDouble());
    }
    return v;
}

// vegan's dune data (Jongman et al. 1987: cover classes of 30 plant species in 20 meadow plots)
// as tests/data/dune_taxa.tsv holds t(dune): species in rows, plots S1..S20 in columns. The
// table [1..30][1..20].
inline TarrayDD duneTable() {
    QFile f(VORN_TEST_DATA "/dune_taxa.tsv");
    TarrayDD a{TarrayD(21, 0.0)};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return a;
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 21) continue;
        TarrayD row{0.0};
        for (int c = 1; c <= 20; ++c) row.push_back(cells[c].toDouble());
        a.push_back(row);
    }
    return a;
}

// actual lies within rel times max(1, |expected|) of expected.
inline void expectRel(double actual, double expected, double rel, const std::string& what) {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace divtestdata
