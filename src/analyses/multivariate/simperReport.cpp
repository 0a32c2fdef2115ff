/*
 * Lays out a result as text rows, walking the columns in ranked order and looking up each one's
 * contribution and group means by its number.
 */
#include "analyses/multivariate/simperReport.h"

#include "core/reportkit.h"

namespace simper {

QList<QStringList> tableRows(const Tmyarray& a, const SimperResult& r) {
    using report::num;
    QList<QStringList> rows;
    QStringList head{"Taxon", "Av. dissim", "Contrib. %", "Cumulative %"};
    for (int g : r.groups) head << "Mean " + a.group1names.value(g - 1);
    rows << head;
    // Contributions of 30 and 10 give shares of 75 and 25 and running shares of 75 and 100.
    double cumulative = 0.0;
    for (int v : r.order) {
        const double c = r.contribution[std::size_t(v)];
        cumulative += c;
        // A zero overall dissimilarity leaves the percentages undefined ("?").
        QStringList row{a.colnames.value(v - 1), num(c, 4), num(100.0 * c / r.delta, 4),
                        num(cumulative * 100.0 / r.delta, 4)};
        for (int g : r.groups) row << num(meanabund(a, v, g), 3);
        rows << row;
    }
    return rows;
}

}  // namespace simper
