/*
 * Turns a correspondence analysis result into the cells of the window's tables, the eigenvalue
 * summary as text and the scores as numbers. Both score tables share one builder, which is handed
 * rowScores or columnScores and calls it once per axis.
 */
#include "analyses/multivariate/caReport.h"

#include "core/numtext.h"

namespace ca {

TableText summaryTable(const Result& r) {
    TableText t;
    t << QStringList{"Axis", "Eigenvalue", "% of total", "Cumulative"};
    double cumulative = 0.0;
    for (int k = 1; k <= r.axes(); ++k) {
        // Eigenvalues 0.3 and 0.1 have the total 0.4 and give 75 and 25 percent, cumulating to 75
        // and 100. The total must not be 0 here.
        const double percent = 100.0 * r.eigenvalues[k] / r.total;
        cumulative += percent;
        t << QStringList{QString::number(k), floatToStrG(r.eigenvalues[k], 6),
                         floatToStrG(percent, 5), floatToStrG(cumulative, 5)};
    }
    return t;
}

namespace {

// Kept as numbers and written when shown: a table of thousands of rows on hundreds of axes.
report::NumberTable scoreTable(const Result& r, const QStringList& names, int count,
                               TarrayD (*scores)(const Result&, int, Scaling), Scaling s) {
    report::NumberTable t;
    const int axes = r.axes();
    // One column and one row more than the data, as index 0 belongs to the names and headers.
    t.columns = axes + 1;
    t.rows = count + 1;
    t.digits = 6;
    for (int k = 1; k <= axes; ++k) t.columnNames << "Axis " + QString::number(k);
    t.rowNames = names.mid(0, count);
    t.values.assign(std::size_t(count) + 1, TarrayD(std::size_t(axes) + 1, 0.0));
    for (int k = 1; k <= axes; ++k) {
        const TarrayD c = scores(r, k, s);
        for (int i = 1; i <= count; ++i)
            t.values[std::size_t(i)][std::size_t(k)] = c[std::size_t(i)];
    }
    return t;
}

}  // namespace

report::NumberTable rowScoreTable(const Result& r, const QStringList& rownames, Scaling s) {
    return scoreTable(r, rownames, r.M, rowScores, s);
}

report::NumberTable columnScoreTable(const Result& r, const QStringList& colnames, Scaling s) {
    return scoreTable(r, colnames, r.N, columnScores, s);
}

}  // namespace ca
