/*
 * Lays out a Box's M result as formatted text, one labelled value per line, for the window to
 * show.
 */
#include "analyses/multivariate/boxmReport.h"

#include "core/reportkit.h"

namespace boxm {

QString boxmReport(const BoxMResult& r) {
    using namespace report;
    const QString box = QString::fromUtf8("Box\u00b4s ");
    QString s = bold(box + italic("M") + " test") + br + br;
    s += line(box + italic("M") + ":", num(r.M, 5), tab150);
    s += line(italic("F") + ":", num(r.F, 5), tab150);
    s += line(italic("df1; df2") + ":", num(r.df1, 5) + "; " + num(r.df2, 5), tab150);
    s += line(italic("p") + " (equal var-covar):", num(r.p, 5), tab150);
    // Left out when a replicate met a singular group matrix; the lines above still stand.
    if (r.monteCarlo) s += line("Monte Carlo " + italic("p") + ":", num(r.pMonteCarlo, 5), tab150);
    return s;
}

}  // namespace boxm
