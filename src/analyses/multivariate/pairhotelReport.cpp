/*
 * Lays out a computed test result as HTML rows of label and value for the report page.
 */
#include "analyses/multivariate/pairhotelReport.h"

#include "core/reportkit.h"

namespace pairhotel {

QString pairhotelReport(const PairhotelResult& r) {
    using namespace report;
    const int x = 120;
    QString s = line(italic("T") + "<sup>2</sup>:", num(r.T2, 5), x);
    s += line(italic("F") + ":", num(r.F, 5), x);
    s += line("df1:", QString::number(r.df1), x);
    s += line("df2:", QString::number(r.df2), x);
    s += line(italic("p") + " (same):", num(r.p, 5), x);
    // Beyond 16 pairs no enumeration runs and pExact stays NaN, so the row is omitted.
    if (r.exact) s += line("Exact " + italic("p") + " (same):", num(r.pExact, 4), x);
    return s;
}

}  // namespace pairhotel
