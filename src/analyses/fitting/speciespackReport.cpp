#include "analyses/fitting/speciespackReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace speciespack {

std::vector<QStringList> tableCells(const Result& r, const QStringList& names) {
    std::vector<QStringList> cells;
    cells.push_back({QString(), "Optimum", "Tolerance", "Maximum"});
    // The curve depends on c only through c squared, and the fit may end at either sign: the
    // tolerance is its size.
    for (int j = 1; j <= r.N; ++j)
        cells.push_back({names.value(j - 1), report::num(r.bvec[j], 5),
                         report::num(std::fabs(r.cvec[j]), 5), report::num(r.avec[j], 5)});
    return cells;
}

}  // namespace speciespack
