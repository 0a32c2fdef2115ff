/*
 * Turns a finished fit into display text: two short strings for the labels and two tables whose
 * first row is the header. A failed fit gives a dash or the header alone, so callers need no test
 * of their own.
 */
#include "analyses/fitting/mixtureReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace mixture {

QString likelihoodText(const Fit& f) {
    return f.error.isEmpty() ? report::num(f.logl, 4) : QStringLiteral("-");
}

QString akaikeText(const Fit& f) {
    if (!f.error.isEmpty()) return QStringLiteral("-");
    // For two normal components p is 6, so 7 values give 7 - 6 - 1 = 0 and "NA", while 8 give a
    // number.
    return std::isnan(f.aicc) ? QStringLiteral("NA") : report::num(f.aicc, 4);
}

QList<QStringList> componentRows(const Fit& f) {
    QList<QStringList> rows;
    const bool normal = f.family == Normal;
    rows.append(normal ? QStringList{"Prob", "Mean", "Stdev"} : QStringList{"Prob", "Mean"});
    if (!f.error.isEmpty()) return rows;
    for (int j = 1; j <= f.K; ++j) {
        QStringList r{report::num(f.best.alpha[std::size_t(j)]),
                      report::num(f.best.mu[std::size_t(j)])};
        if (normal) r << report::num(f.best.sigma[std::size_t(j)]);
        rows.append(r);
    }
    return rows;
}

QList<QStringList> assignmentRows(const Fit& f, const TarrayD& values, int N,
                                  const QStringList& names) {
    QList<QStringList> rows;
    QStringList header{""};
    for (int j = 1; j <= f.K; ++j) header << "Group " + QString::number(j);
    header << "Max group";
    rows.append(header);
    if (!f.error.isEmpty()) return rows;
    for (int i = 1; i <= N; ++i) {
        const TarrayD w = weighted(f, values[std::size_t(i)]);
        // names counts from 0 and values from 1; value() gives an empty name past the end of the
        // list.
        QStringList r{names.value(i - 1)};
        for (int j = 1; j <= f.K; ++j) r << report::num(w[std::size_t(j)], 4);
        r << QString::number(maxGroup(f, values[std::size_t(i)]));
        rows.append(r);
    }
    return rows;
}

}  // namespace mixture
