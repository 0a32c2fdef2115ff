#include "analyses/multivariate/similarityReport.h"

#include "core/reportkit.h"

namespace similarity {

std::vector<QStringList> similarityCells(const SimilarityResult& r, const QStringList& rownames) {
    const int m = int(rownames.size());
    std::vector<QStringList> cells(std::size_t(m) + 1);
    cells[0] << QString() << rownames;
    for (int c = 1; c <= m; ++c) {
        QStringList& column = cells[std::size_t(c)];
        column << rownames[c - 1];
        for (int row = 1; row <= m; ++row)
            column << (r.ok ? report::num(r.matrix[std::size_t(c)][std::size_t(row)], 8)
                            : QString());
    }
    return cells;
}

}  // namespace similarity
