/*
 * Both score tables go through one builder that is given the score matrix and the mask of scored
 * entries, for rows or for columns; eigenvalue labels are formatted on their own.
 */
#include "analyses/multivariate/dcaReport.h"

#include "core/numtext.h"

namespace dca {

namespace {

TableText scoreTable(const Result& r, const QStringList& names, const TarrayII& scores,
                     const std::vector<bool>& scored) {
    TableText t;
    t << QStringList{QString(), "Axis 1", "Axis 2", "Axis 3"};
    // Entry 0 of the mask is unused, so a mask of 31 entries means 30 rows; the names count from
    // 0, hence names.value(i - 1).
    const int count = int(scored.size()) - 1;
    for (int i = 1; i <= count; ++i) {
        QStringList row{names.value(i - 1)};
        for (int k = 1; k <= 3; ++k)
            row << (scored[std::size_t(i)] && k <= r.extracted
                        ? floatToStrG(scores[std::size_t(k)][std::size_t(i)], 5)
                        : QString());
        t << row;
    }
    return t;
}

}  // namespace

TableText rowScoreTable(const Result& r, const QStringList& rownames) {
    return scoreTable(r, rownames, r.ix, r.rowScored);
}

TableText columnScoreTable(const Result& r, const QStringList& colnames) {
    return scoreTable(r, colnames, r.iy, r.columnScored);
}

QString eigenvalueText(const Result& r, int k) {
    return floatToStrG(k >= 1 && k <= r.extracted ? r.eig[k] : 0.0, 4);
}

}  // namespace dca
