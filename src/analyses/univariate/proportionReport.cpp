/*
 * Joins the fields of a finished ProportionResult into one HTML string; nothing is computed or
 * checked here, so a field still at its NAN default goes to num like any other value.
 */
#include "analyses/univariate/proportionReport.h"

#include "core/reportkit.h"

namespace proportion {

QString proportionReport(const ProportionResult& r) {
    using report::num;
    // The shared indent puts the values in one column, however long their labels are.
    const QString t = "<ind x=\"170\">";
    return "<b>Observed proportion:</b>" + t + num(r.phat, 5) + "<br>" + "<b><i>N</i> </b>:" + t +
           QString::number(r.N) + "<br>" + "<b>95% conf. interval (exact):</b>" + t + "(" +
           num(r.exactLow, 4) + " " + num(r.exactHigh, 4) + ")<br>" +
           "<b>95% conf. interval (normal):</b>" + t + "(" + num(r.normalLow, 4) + " " +
           num(r.normalHigh, 4) + ")<br><br>" + "<b>Hypothetical proportion:</b>" + t +
           num(r.p0, 5) + "<br><br>" + "<b><i>Z</i> </b>:" + t + num(r.z, 5) + "<br>" +
           "<b><i>p</i> (same)</b>:" + t + num(r.p, 5) + "<br><br>";
}

}  // namespace proportion
