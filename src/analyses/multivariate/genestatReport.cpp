/*
 * Turns the computed statistics into label and value texts for display, computing nothing itself
 * but the ratio R.
 */
#include "analyses/multivariate/genestatReport.h"

#include "core/reportkit.h"

namespace genestat {

QList<QStringList> genestatTable(const GenestatResult& r) {
    const auto v = [](double x) { return report::num(x, 4); };
    // Replaces both Jukes-Cantor values when one pair was out of range, since the mean and the
    // maximum run over all pairs.
    const QString undefined = "Undefined";
    return {
        {"Total length", QString::number(r.length)},
        {"Polymorphic sites", QString::number(r.polymorphic)},
        {"Average gap", v(r.gap)},
        {"Average A", v(r.a)},
        {"Average T or U", v(r.t)},
        {"Average C", v(r.c)},
        {"Average G", v(r.g)},
        {"Average p dist", v(r.p)},
        {"Av. Jukes-Cantor d", r.jcDefined ? v(r.jcMean) : undefined},
        {"Max Jukes-Cantor d", r.jcDefined ? v(r.jcMax) : undefined},
        {"Av. transitions (P)", v(r.P)},
        {"Av. transversions (Q)", v(r.Q)},
        {"R=P/Q", v(r.R())},
    };
}

}  // namespace genestat
