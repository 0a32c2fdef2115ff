// The awkward tables of tests/data/sweep: counts past 2^31, values near the largest Double.
#pragma once

#include <QFile>
#include <QString>

namespace sweepdata {

inline QString table(const QString& name) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/sweep/" + name);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

}  // namespace sweepdata
