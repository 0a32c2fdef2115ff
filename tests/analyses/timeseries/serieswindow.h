// Helpers of the time-series window tests: data files of tests/data and counts of display-list
// objects.
#pragma once

#include <QFile>
#include <QString>
#include <algorithm>

#include "graphics/graphUnit.h"

namespace tswindow {

inline QString dataFile(const QString& name) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + name);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Objects of a kind (of a colour, 0 for any) in a graph's display list.
inline int countObjects(const grcontext* g, otype type, TAlphaColor color = 0) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (color == 0 || o->Color == color);
    }));
}

}  // namespace tswindow
