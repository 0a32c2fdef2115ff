/*
 * Lays out one column's test results as the texts of a grid column and records which rows hold p
 * values, so that the caller can colour them.
 */
#include "analyses/univariate/normalityReport.h"

#include "core/reportkit.h"

namespace normality {

QStringList rowTitles() {
    return {"N",
            "Shapiro-Wilk W",
            "  p(normal)",
            "Anderson-Darling A",
            "  p(normal)",
            "  p(Monte Carlo)",
            "Jarque-Bera JB",
            "  p(normal)",
            "  p(Monte Carlo)"};
}

TableColumn tableColumn(const ColumnNormality& r) {
    TableColumn c;
    // Row 0 is the name; rows 1 to 9 must keep the order of rowTitles.
    c.cells = QStringList(10, QString());
    c.cells[0] = r.name;
    if (!r.hasStatistics) return c;
    // Fills pRows and significant in step, so that one index means the same cell in both.
    const auto put = [&c](int row, double v, bool isP) {
        c.cells[row] = report::num(v, 4);
        if (isP) {
            c.pRows.push_back(row);
            c.significant.push_back(v < 0.05);  // false for NaN
        }
    };
    c.cells[1] = report::count(r.n);
    put(2, r.W, false);
    put(3, r.pW, true);
    put(4, r.A2, false);
    put(5, r.pA, true);
    put(6, r.pAmc, true);
    put(7, r.JB, false);
    put(8, r.pJB, true);
    put(9, r.pJBmc, true);
    return c;
}

}  // namespace normality
