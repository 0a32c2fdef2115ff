/*
 * Turns a Mantel result into HTML lines of label and value; the partial flag changes only the
 * label of R, because both kinds of test fill the same fields.
 */
#include "analyses/multivariate/mantelReport.h"

#include "core/reportkit.h"

namespace mantel {

QString mantelReport(const MantelResult& r) {
    using report::num;
    return "<b>Mantel test</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"200\">" +
           QString::number(r.P) + "<br>" +
           (r.partial ? "<b>Partial correlation <i>R</i>:</b><ind x=\"200\">"
                      : "<b>Correlation <i>R</i>:</b><ind x=\"200\">") +
           num(r.R, 4) + "<br><b><i>p</i> (uncorr; onetailed):</b><ind x=\"200\">" + num(r.p, 4) +
           "<br>";
}

}  // namespace mantel
