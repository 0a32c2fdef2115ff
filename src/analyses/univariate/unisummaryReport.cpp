/*
 * Lays out column summaries as grid texts, one QStringList per grid column with its title at index
 * 0. The row numbers of the calculation double as string indices, so values and row titles line up
 * without a lookup.
 */
#include "analyses/univariate/unisummaryReport.h"

#include "core/reportkit.h"

namespace unisummary {

std::vector<QStringList> summaryCells(const std::vector<ColumnSummary>& results, bool intervals) {
    auto number = [](double v) { return report::num(v, 7); };
    auto column = [&](const QString& title, const std::array<double, nrows + 1>& v, int n,
                      bool limits) {
        QStringList cells;
        cells << title << QString::number(n);
        // Title and N already fill indices 0 and 1, so starting at rowMin (2) puts v[r] at string
        // index r.
        for (int r = rowMin; r <= nrows; ++r)
            cells << ((limits && (r == rowMin || r == rowMax)) ? QString() : number(v[r]));
        return cells;
    };
    std::vector<QStringList> cells;
    // The empty corner text moves rowTitles() entry r - 1 to index r.
    cells.push_back(QStringList{QString()} + rowTitles());
    for (const ColumnSummary& c : results) {
        cells.push_back(column(c.name, c.value, c.n, false));
        if (!intervals) continue;
        if (c.hasInterval) {
            cells.push_back(column("Lower conf.", c.lower, c.n, true));
            cells.push_back(column("Upper conf.", c.upper, c.n, true));
        } else {
            // No interval (a column without values): the two columns stay empty.
            for (const char* title : {"Lower conf.", "Upper conf."}) {
                QStringList empty{title};
                for (int r = 1; r <= nrows; ++r) empty << QString();
                cells.push_back(empty);
            }
        }
    }
    return cells;
}

}  // namespace unisummary
