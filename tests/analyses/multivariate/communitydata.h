// The community tables of the ordination tests (tests/data/*.tsv, written by
// ordination_data.R): first row the column names, first column the row names.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include "core/arrays.h"

struct CommunityTable {
    QStringList rownames, colnames;
    TarrayDD x;  // [1..rows][1..columns]
    int rows() const { return int(rownames.size()); }
    int columns() const { return int(colnames.size()); }
    // Column j (1-based) of the named column, 0 when absent.
    int column(const QString& name) const { return int(colnames.indexOf(name)) + 1; }
};

inline QString communityTsv(const QString& file) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

inline CommunityTable readCommunity(const QString& file) {
    CommunityTable t;
    QStringList lines = communityTsv(file).split('\n', Qt::SkipEmptyParts);
    t.colnames = lines.takeFirst().split('\t').mid(1);
    t.x.push_back(TarrayD());
    for (const QString& line : lines) {
        const QStringList cells = line.split('\t');
        t.rownames << cells[0];
        TarrayD row{0.0};
        for (int j = 1; j < cells.size(); ++j) row.push_back(cells[j].toDouble());
        t.x.push_back(row);
    }
    t.x[0].assign(t.x.size() > 1 ? t.x[1].size() : 1, 0.0);
    return t;
}

// Columns first..last (1-based) of t as a matrix [1..rows][1..last - first + 1].
inline TarrayDD columnsOf(const CommunityTable& t, int first, int last) {
    TarrayDD m = newMatrix(t.rows(), last - first + 1);
    for (int i = 1; i <= t.rows(); ++i)
        for (int j = first; j <= last; ++j) m[i][j - first + 1] = t.x[i][j];
    return m;
}

// The transpose of x[1..m][1..n], as the detrended analysis reads its table.
inline TarrayDD transposed(const TarrayDD& x, int m, int n) {
    TarrayDD t = newMatrix(n, m);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) t[j][i] = x[i][j];
    return t;
}
