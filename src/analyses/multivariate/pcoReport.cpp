#include "analyses/multivariate/pcoReport.h"

#include "core/reportkit.h"

namespace pco {

std::vector<QStringList> summaryCells(const PcoResult& r) {
    std::vector<QStringList> cells = {{"Axis"}, {"Eigenvalue"}, {"Percent"}};
    for (int k = 1; k <= r.naxes; ++k) {
        const double d = r.d[std::size_t(k)];
        cells[0] << report::count(k);
        cells[1] << report::num(d);
        cells[2] << report::num(100 * d / r.total);
    }
    return cells;
}

std::vector<QStringList> scoreCells(const PcoResult& r, const QStringList& rownames,
                                    bool eigenvalueScale) {
    std::vector<QStringList> cells(std::size_t(r.listed) + 1);
    cells[0] << QString() << rownames.mid(0, r.M);
    for (int k = 1; k <= r.listed; ++k) {
        QStringList& column = cells[std::size_t(k)];
        column << "Coord " + QString::number(k);
        for (int i = 1; i <= r.M; ++i) column << report::num(coordinate(r, i, k, eigenvalueScale));
    }
    return cells;
}

QStringList axisNames(const PcoResult& r) {
    QStringList names;
    for (int k = 1; k <= r.listed; ++k) names << "Coord " + QString::number(k);
    return names;
}

}  // namespace pco
