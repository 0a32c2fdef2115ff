#include "analyses/fitting/speciespackReport.h"

#include "core/reportkit.h"

namespace speciespack {

std::vector<QStringList> tableCells(const Result& r, const QStringList& names) {
    std::vector<QStringList> cells;
    cells.push_back({QString(), "Optimum", "Tolerance", "Maximum"});
    for (int j = 1; j <= r.N; ++j)
        cells.push_back({names.value(j - 1), report::num(r.bvec[j], 5), report::num(r.cvec[j], 5),
                         report::num(r.avec[j], 5)});
    return cells;
}

}  // namespace speciespack
