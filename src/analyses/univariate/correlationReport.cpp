/*
 * Lays the computed pairs out as a square grid of strings, names along both edges, each pair
 * written to two mirrored cells.
 */
#include "analyses/univariate/correlationReport.h"

#include "core/reportkit.h"

namespace correlation {

std::vector<QStringList> tableCells(const QStringList& names, const CorrelationTable& table,
                                    TableFormat format) {
    const int N = int(names.size());
    // Cells without a pair stay empty: the corner, the diagonal and pairs not reached before an
    // error.
    std::vector<QStringList> cells(std::size_t(N) + 1, QStringList(N + 1, QString()));
    for (int k = 1; k <= N; ++k) {
        cells[0][k] = names[k - 1];
        cells[std::size_t(k)][0] = names[k - 1];
    }
    for (const PairValue& v : table.pairs) {
        QString lower, upper;
        switch (v.kind) {
            case PairValue::Kind::NotAvailable:
                lower = upper = "N/A";
                break;
            case PairValue::Kind::Error:
                lower = upper = "err";
                break;
            case PairValue::Kind::Value: {
                const QString s = report::num(v.s), p = report::num(v.p);
                // P and Statistic put one number in both halves; any other format puts the
                // statistic below and p above.
                lower = format == TableFormat::P ? p : s;
                upper = format == TableFormat::Statistic ? s : p;
                break;
            }
        }
        // Pair row 3, col 1 fills [3][1] and [1][3]; indices must not exceed N.
        cells[std::size_t(v.row)][v.col] = lower;
        cells[std::size_t(v.col)][v.row] = upper;
    }
    return cells;
}

}  // namespace correlation
