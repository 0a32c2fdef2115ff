/*
 * Lists the computed curves as text, one row per distance, for the numbers grid.
 */
#include "analyses/geometry/ripleyReport.h"

#include "core/reportkit.h"

namespace ripley {

QList<QStringList> ripleyTable(const TarrayD& dist, const RipleyResult& r) {
    using report::num;
    QList<QStringList> rows;
    rows.append(QStringList{"d", "K(d)", "L(d)", "L(d)-d", "K(d) 2.5%", "K(d) 97.5%", "L(d) 2.5%",
                            "L(d) 97.5%"});
    for (int l = 1; l <= ripleyBins; ++l) {
        const std::size_t i = std::size_t(l);
        const double L = ripleyL(r.kd[i]);
        // L rises with K, so the bounds of L are simply the transformed bounds of K and need no
        // ranking of their own.
        rows.append(QStringList{num(dist[i]), num(r.kd[i]), num(L), num(L - dist[i]),
                                num(r.kdlo[i]), num(r.kdhi[i]), num(ripleyL(r.kdlo[i])),
                                num(ripleyL(r.kdhi[i]))});
    }
    return rows;
}

}  // namespace ripley
