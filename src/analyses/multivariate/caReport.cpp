#include "analyses/multivariate/caReport.h"

#include "core/numtext.h"

namespace ca {

TableText summaryTable(const Result& r) {
    TableText t;
    t << QStringList{"Axis", "Eigenvalue", "% of total", "Cumulative"};
    double cumulative = 0.0;
    for (int k = 1; k <= r.axes(); ++k) {
        const double percent = 100.0 * r.eigenvalues[k] / r.total;
        cumulative += percent;
        t << QStringList{QString::number(k), floatToStrG(r.eigenvalues[k], 6),
                         floatToStrG(percent, 5), floatToStrG(cumulative, 5)};
    }
    return t;
}

namespace {

TableText scoreTable(const Result& r, const QStringList& names, int count,
                     TarrayD (*scores)(const Result&, int, Scaling), Scaling s) {
    TableText t;
    QStringList header{QString()};
    for (int k = 1; k <= r.axes(); ++k) header << "Axis " + QString::number(k);
    t << header;
    std::vector<TarrayD> columns;
    for (int k = 1; k <= r.axes(); ++k) columns.push_back(scores(r, k, s));
    for (int i = 1; i <= count; ++i) {
        QStringList row{names.value(i - 1)};
        for (const TarrayD& c : columns) row << floatToStrG(c[std::size_t(i)], 6);
        t << row;
    }
    return t;
}

}  // namespace

TableText rowScoreTable(const Result& r, const QStringList& rownames, Scaling s) {
    return scoreTable(r, rownames, r.M, rowScores, s);
}

TableText columnScoreTable(const Result& r, const QStringList& colnames, Scaling s) {
    return scoreTable(r, colnames, r.N, columnScores, s);
}

}  // namespace ca
