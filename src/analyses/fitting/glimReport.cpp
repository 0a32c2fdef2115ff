/*
 * Lays out a finished fit as rich text: a heading, the chosen distribution and link, then the
 * estimates with their standard errors and the test figures.
 */
#include "analyses/fitting/glimReport.h"

#include "core/reportkit.h"

namespace glim {

QString report(const Result& r, int distribution, int link) {
    // Three tab stops give two label and value pairs per row: the first value at 100, the second
    // label at 200, its value at 300.
    const QString t100 = report::tab(100), t200 = report::tab(200), t300 = report::tab(300);
    QString s = "<b>Generalized linear model</b><br>";
    s += distributionReportName(distribution) + " distribution, " + linkReportName(link) +
         " link<br><br>";
    s += "<b>Dispersion <i>phi</i>:</b>" + t100 + report::num(r.phi);
    // For these two distributions phi is marked as assumed, for the others as estimated.
    s += (distribution == Binomial || distribution == Poisson) ? " (assumed)<br><br>"
                                                               : " (estimated)<br><br>";
    s += "<b>Slope <i>a</i>:</b>" + t100 + report::num(r.a) + t200 + "<b>Std. err. <i>a</i>:</b>" +
         t300 + report::num(r.sea) + "<br>";
    s += "<b>Intercept <i>b</i>:</b>" + t100 + report::num(r.b) + t200 +
         "<b>Std. err. <i>b</i>:</b>" + t300 + report::num(r.seb) + "<br><br>";
    s += "<b>Log likelihood:</b>" + t100 + report::num(r.loglik) + "<br>";
    s += "<b><i>G</i>:</b>" + t100 + report::num(r.G) + t200 + "<b><i>p</i>(slope=0):</b>" + t300 +
         report::num(r.p) + "<br>";
    return s;
}

}  // namespace glim
