/*
 * Turns the periodogram's arrays and single results into the text that the window's table and
 * labels show.
 */
#include "analyses/timeseries/spectralReport.h"

#include <algorithm>

#include "core/reportkit.h"

namespace spectral {

std::vector<QStringList> numbersCells(const TarrayD& px, const TarrayD& py, int nout) {
    std::vector<QStringList> cells = {{"Frequency"}, {"Power"}};
    // Element 0 is not shown, so rows start at 1; nout = 8 gives at most 5.
    const int rows = std::min({nout, nout / 2 + 1, sizeOf(px), sizeOf(py)});
    for (int j = 1; j <= rows; ++j) {
        cells[0] << report::num(px[std::size_t(j)]);
        cells[1] << report::num(py[std::size_t(j)]);
    }
    return cells;
}

QString labelNumber(double v) {
    return report::num(v, 4);
}

}  // namespace spectral
