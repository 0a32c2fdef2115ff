/*
 * Turns index values into report lines and a square text table. The table is recomputed from the
 * presences for each pair and both halves are filled, so its cost grows with the square of the
 * number of samples.
 */
#include "analyses/diversity/betadivReport.h"

#include "core/reportkit.h"

namespace betadiv {

QString betadivReport(const Values& global) {
    QString s = "<b>Global beta diversities</b><br><br>";
    for (int i = 0; i < nindices; ++i)
        s += report::line(indexNames()[i] + ":", report::num(global[std::size_t(i)], 5),
                          report::tab150);
    return s;
}

QList<QStringList> pairwiseRows(const TarrayDD& arr, int ntaxa, const QStringList& names,
                                Index index) {
    const int M = int(names.size());
    QList<QStringList> rows;
    rows.append(QStringList{QString()} + names);
    for (int i = 1; i <= M; ++i) {
        QStringList row{names[i - 1]};
        for (int j = 1; j <= M; ++j) {
            if (i == j) {
                row << "0";
                continue;
            }
            // Only a pair with both samples empty is NA. With one empty, Whittaker is still
            // defined: gamma / (gamma / 2) - 1 = 1.
            if (!hasPresence(arr, ntaxa, i) && !hasPresence(arr, ntaxa, j)) {
                row << "NA";
                continue;
            }
            // The earlier sample first: gains and losses run from it to the later one.
            const Values v = betaIndices(arr, ntaxa, {std::min(i, j), std::max(i, j)});
            row << report::num(v[std::size_t(index)], 5);
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace betadiv
