// The 59 Procrustes-fitted gorilla skulls of tests/data/gorilla_procrustes.dat (made by
// tests/data/gorilla_procrustes.R): centroid size, eight 2-D landmarks and the sex, read for
// the landmark windows' computation tests.
#pragma once

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "core/arrays.h"

namespace gorilla {

struct Data {
    int M = 0;
    TarrayD size;     // [1..M] centroid size
    TarrayDD coords;  // [1..M][1..16] x1, y1, ..., x8, y8
    TarrayI sex;      // [1..M] 1 female, 2 male
    QStringList names;
};

inline Data load() {
    Data d;
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/gorilla_procrustes.dat");
    if (!f.open(QIODevice::ReadOnly)) return d;
    QTextStream in(&f);
    in.readLine();
    in.readLine();
    d.size = {0};
    d.coords = {TarrayD()};
    d.sex = {0};
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 21) continue;
        d.names << cells[2];
        d.size.push_back(cells[3].toDouble());
        TarrayD row(17, 0.0);
        for (int j = 1; j <= 16; ++j) row[std::size_t(j)] = cells[3 + j].toDouble();
        d.coords.push_back(row);
        d.sex.push_back(cells[20] == "female" ? 1 : 2);
        ++d.M;
    }
    return d;
}

}  // namespace gorilla
