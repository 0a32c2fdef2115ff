/*
 * Formats a CirconeResult as the statistics page: the mean with both intervals and kappa, then the
 * von Mises fit, then the three tests of uniformity. It calculates nothing, so the figures appear
 * in the frame circone left them in.
 */
#include "analyses/geometry/circoneReport.h"

#include "core/reportkit.h"

using report::num;

namespace circone {

QString circoneReport(const CirconeResult& r) {
    // Shared by the three uniformity rows, which keeps their p values in one column.
    const QString pLabel = "<ind x=\"160\"><b><i>p</i> (uniform):</b><ind x=\"250\">";
    QString s;
    s += "<b>Circular mean:</b><ind x=\"130\">" + num(r.theta, 5) + "<br>";
    s += "<b>95% confidence:</b><ind x=\"130\">(" + num(r.conflow, 4) + ", " + num(r.confhigh, 4) +
         ")<br>";
    s += "<b>Bootstrapped 95%:</b><ind x=\"130\">(" + num(r.bconflow, 4) + ", " +
         num(r.bconfhigh, 4) + ")<br>";
    s += "<b>kappa:</b><ind x=\"130\">" + num(r.kappa, 5) + "<br><br>";
    s += "<b>Watson´s <i>U</i><sup>2</sup> test for von Mises distribution</b><br>";
    // U2p is inserted unescaped because watsonU2pText already returns markup.
    s += "<b><i>U</i><sup>2</sup>:</b><ind x=\"90\">" + num(r.U2, 4) +
         "<ind x=\"160\"><b><i>p</i> (von Mises):</b><ind x=\"250\">" + r.U2p + "<br><br>";
    s += "<b>Tests for preferred direction</b><br>";
    s += "<b>Rayleigh´s <i>R</i>:</b><ind x=\"90\">" + num(r.Rbar, 4) + pLabel +
         num(r.rayleighP, 5) + "<br>";
    s += "<b>Rao´s <i>U</i>:</b><ind x=\"90\">" + num(r.raoU, 4) + pLabel + num(r.raoP, 5) + "<br>";
    s += "<b><i>chi</i><sup>2</sup> (df=" + num(r.chiDf, 15) + "):</b><ind x=\"90\">" +
         num(r.chi2, 4) + pLabel + num(r.chiP, 5) + "<br>";
    return s;
}

}  // namespace circone
