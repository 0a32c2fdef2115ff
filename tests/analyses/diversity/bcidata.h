// vegan's BCI data (Condit et al. 2002: trees of 50 one-hectare plots on Barro Colorado Island,
// 225 species) as tests/data/bci.tsv holds it: species in rows, plots P1..P50 in columns.
#pragma once

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "core/arrays.h"

namespace testdata {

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

}  // namespace testdata
