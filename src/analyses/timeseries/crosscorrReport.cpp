/*
 * Lays out the cross-correlation as three text columns of equal length.
 */
#include "analyses/timeseries/crosscorrReport.h"

#include "core/reportkit.h"

namespace crosscorr {

std::vector<QStringList> tableCells(const CrosscorrResult& r) {
    std::vector<QStringList> cells = {{"Lag"}, {"Correlation"}, {"p"}};
    // A default result has cn = 0 and a cvec of size 1; the size test then leaves just the
    // headers.
    for (int k = 1; k <= 2 * r.cn + 1 && k < int(r.cvec.size()); ++k) {
        cells[0] << report::count(k - r.cn - 1);
        cells[1] << report::num(r.cvec[std::size_t(k)]);
        cells[2] << report::num(r.p[std::size_t(k)]);
    }
    return cells;
}

}  // namespace crosscorr
