/*
 * Turns a scaling result into a text table stored column by column, names first and then one
 * column per axis, either of the objects' coordinates or of the environmental correlations.
 */
#include "analyses/multivariate/nmdsReport.h"

#include "core/reportkit.h"

namespace nmds {

std::vector<QStringList> scoreCells(const NmdsResult& r, const QStringList& rownames,
                                    const QStringList& colnames, bool environmental) {
    std::vector<QStringList> cells(std::size_t(r.ndim) + 1);
    cells[0] << "Name";
    for (int k = 1; k <= r.ndim; ++k) cells[std::size_t(k)] << "Axis " + QString::number(k);
    const int rows = environmental ? r.envN : r.M;
    for (int i = 1; i <= rows; ++i) {
        // A name list that is too short gives blank names, so all columns keep the same length.
        cells[0] << (environmental ? colnames.value(i - 1) : rownames.value(i - 1));
        for (int k = 1; k <= r.ndim; ++k) {
            const double v = environmental ? r.envcorr[std::size_t(k) - 1][std::size_t(i)]
                                           : r.coords[std::size_t(k) - 1][std::size_t(i)];
            cells[std::size_t(k)] << report::num(v);
        }
    }
    return cells;
}

}  // namespace nmds
