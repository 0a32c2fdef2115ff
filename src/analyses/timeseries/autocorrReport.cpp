/*
 * Turns an autocorrelation result into text columns: the lags first, then two columns for each
 * series.
 */
#include "analyses/timeseries/autocorrReport.h"

#include "core/reportkit.h"

namespace autocorr {

std::vector<QStringList> tableCells(const AutocorrResult& r) {
    std::vector<QStringList> cells(std::size_t(2 * r.numcolumns) + 1);
    cells[0] << "Lag";
    for (int k = 1; k <= r.cmax; ++k) cells[0] << report::count(k - 1);
    for (int c = 1; c <= r.numcolumns; ++c) {
        QStringList& corr = cells[std::size_t(2 * c - 1)];
        QStringList& conf = cells[std::size_t(2 * c)];
        corr << "Correlation";
        conf << "Confidence";
        // Stops at the column's own lag count, not cmax, since the matrix rows beyond it hold no
        // computed values.
        for (int k = 1; k <= r.clengths[std::size_t(c)]; ++k) {
            corr << report::num(r.cvec2[std::size_t(k)][std::size_t(c)]);
            conf << report::num(r.confvec2[std::size_t(k)][std::size_t(c)]);
        }
    }
    return cells;
}

}  // namespace autocorr
