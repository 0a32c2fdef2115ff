// The Japanese black pine saplings (Numata 1961; 65 points in a unit square as shipped with
// R's spatstat, japanesepines) from tests/data/japanese_pines.tsv: the points and the file's
// text for pasting into the main grid.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace pointpatterndata {

inline QString pinesText() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/japanese_pines.tsv");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

inline void pines(TarrayD& x, TarrayD& y) {
    x.assign(1, 0.0);
    y.assign(1, 0.0);
    const QStringList lines = pinesText().split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split('\t');
        x.push_back(f[1].toDouble());
        y.push_back(f[2].toDouble());
    }
}

}  // namespace pointpatterndata
