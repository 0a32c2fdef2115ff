// Anderson's iris measurements (Fisher 1936; R's datasets::iris, tests/data/iris.tsv) as a data
// matrix [1..150][1..4] with the species 1..3 as groups, and a small subset of it.
#pragma once

#include <QFile>
#include <QStringList>

#include "core/arrays.h"

namespace irisdata {

struct Data {
    int N = 0, n = 4, G = 3;
    TarrayDD x;
    TarrayI groups;
};

inline Data iris() {
    Data d;
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    lines.removeFirst();
    d.N = int(lines.size());
    d.x = newMatrix(d.N, 4);
    d.groups.assign(std::size_t(d.N) + 1, 0);
    const QStringList species{"setosa", "versicolor", "virginica"};
    for (int r = 1; r <= d.N; ++r) {
        const QStringList f = lines[r - 1].trimmed().split('\t');
        for (int j = 1; j <= 4; ++j) d.x[r][j] = f[j].toDouble();
        d.groups[r] = int(species.indexOf(f[5])) + 1;
    }
    return d;
}

// Rows 1-5, 51-55 and 101-105 (five flowers of each species) with the columns in cols (1..4).
inline Data subset(const std::vector<int>& cols) {
    const Data all = iris();
    Data d;
    d.N = 15;
    d.n = int(cols.size());
    d.x = newMatrix(d.N, d.n);
    d.groups.assign(16, 0);
    int r = 0;
    for (int start : {1, 51, 101})
        for (int i = start; i < start + 5; ++i) {
            ++r;
            for (int j = 1; j <= d.n; ++j) d.x[r][j] = all.x[i][cols[std::size_t(j - 1)]];
            d.groups[r] = all.groups[i];
        }
    return d;
}

}  // namespace irisdata
