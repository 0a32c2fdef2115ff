/*
 * Turns the overall results of the two tests into small HTML pages; only the overall fields are
 * read, not the pairs, so a report can be built before the pairs are tested.
 */
#include "analyses/multivariate/anosimReport.h"

#include "core/reportkit.h"

namespace anosim {

QString anosimReport(const AnosimResult& r) {
    using report::num;
    return "<b>ANOSIM</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"150\">" +
           QString::number(r.P) + "<br><b>Mean rank within:</b><ind x=\"150\">" + num(r.rw, 4) +
           "<br><b>Mean rank between:</b><ind x=\"150\">" + num(r.rb, 4) +
           "<br><b><i>R</i>:</b><ind x=\"150\">" + num(r.R, 4) +
           "<br><b><i>p</i> (same):</b><ind x=\"150\">" + num(r.p, 4) + "<br>";
}

}  // namespace anosim

namespace permanova {

QString permanovaReport(const PermanovaResult& r) {
    using report::num;
    // Every value sits at the same indent to form one column, 200 here against 150 above because
    // "Within-group sum of squares:" is longer.
    return "<b>PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"200\">" +
           QString::number(r.P) + "<br><b>Total sum of squares:</b><ind x=\"200\">" +
           num(r.sst, 4) + "<br><b>Within-group sum of squares:</b><ind x=\"200\">" +
           num(r.ssw, 4) + "<br><b><i>F</i>:</b><ind x=\"200\">" + num(r.F, 4) +
           "<br><b><i>p</i> (same):</b><ind x=\"200\">" + num(r.p, 4) + "<br>";
}

}  // namespace permanova
