/*
 * Turns a finished PcoResult into what the window shows. The summary covers axes 1..naxes, while
 * the score table and the axis names stop at listed, and scoreCells only writes out the cells of
 * scoreTable as text.
 */
#include "analyses/multivariate/pcoReport.h"

#include "core/reportkit.h"

namespace pco {

std::vector<QStringList> summaryCells(const PcoResult& r) {
    std::vector<QStringList> cells = {{"Axis"}, {"Eigenvalue"}, {"Percent"}};
    // A percentage keeps the sign of its eigenvalue: 3, 1 and -1 give 60, 20 and -20. After a zero
    // total naxes is still 0, so the empty percent is not read.
    for (int k = 1; k <= r.naxes; ++k) {
        const double d = r.d[std::size_t(k)];
        cells[0] << report::count(k);
        cells[1] << report::num(d);
        cells[2] << report::num(r.percent[std::size_t(k)]);
    }
    return cells;
}

report::NumberTable scoreTable(const PcoResult& r, const QStringList& rownames,
                               bool eigenvalueScale) {
    report::NumberTable t;
    // Both counts include the headings: 2 listed axes and 10 rows of data give 3 columns and 11
    // rows.
    t.columns = r.listed + 1;
    t.rows = r.M + 1;
    t.columnNames = axisNames(r);
    t.rowNames = rownames.mid(0, r.M);
    t.values.assign(std::size_t(r.M) + 1, TarrayD(std::size_t(r.listed) + 1, 0.0));
    for (int i = 1; i <= r.M; ++i)
        for (int k = 1; k <= r.listed; ++k)
            t.values[std::size_t(i)][std::size_t(k)] = coordinate(r, i, k, eigenvalueScale);
    return t;
}

std::vector<QStringList> scoreCells(const PcoResult& r, const QStringList& rownames,
                                    bool eigenvalueScale) {
    const report::NumberTable t = scoreTable(r, rownames, eigenvalueScale);
    std::vector<QStringList> cells(std::size_t(t.columns));
    for (int k = 0; k < t.columns; ++k)
        for (int i = 0; i < t.rows; ++i) cells[std::size_t(k)] << t(k, i);
    return cells;
}

QStringList axisNames(const PcoResult& r) {
    QStringList names;
    for (int k = 1; k <= r.listed; ++k) names << "Coord " + QString::number(k);
    return names;
}

}  // namespace pco
