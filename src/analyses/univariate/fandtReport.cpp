/*
 * Lays the three tests out as one line of markup each, with the statistic at indent 100, the p
 * label at 200 and the p at 310, so that the columns line up.
 */
#include "analyses/univariate/fandtReport.h"

#include "core/reportkit.h"

namespace fandt {

using report::num;

QString fandtReport(const FandtResult& r) {
    return "<b><i>F</i> :</b><ind x=\"100\">" + num(r.f) +
           "<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">" + num(r.pf) + "<br>" +
           "<b><i>t</i> :</b><ind x=\"100\">" + num(r.t) +
           "<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">" + num(r.pt) + "<br>" +
           "<b>Uneq. var. <i>t</i> :</b><ind x=\"100\">" + num(r.tu) +
           "<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">" + num(r.pu) + "<br>";
}

}  // namespace fandt
