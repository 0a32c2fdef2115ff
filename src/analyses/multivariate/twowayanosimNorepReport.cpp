/*
 * Lays out the computed numbers as one HTML string: the permutation count, then R and p for the
 * factor of the first group column and again for that of the second.
 */
#include "analyses/multivariate/twowayanosimNorepReport.h"

#include "core/reportkit.h"

namespace twowayanosimnorep {

QString twowayanosimNorepReport(const Tmyarray& a, const NorepResult& r) {
    using report::esc;
    using report::num;
    // The group names are data placed inside markup, so both go through esc first.
    return "<b>Two-way ANOSIM without replicates</b><br><br><b>Permutation "
           "<i>N</i>:</b><ind x=\"150\">" +
           QString::number(r.P) + "<br><br><b>Factor " + esc(a.group1name) + "</b><br>" +
           "<b><i>R</i>:</b><ind x=\"150\">" + num(r.RA, 5) + "<br>" +
           "<b><i>p</i> (same):</b><ind x=\"150\">" + num(r.pA, 5) + "<br><br>" + "<b>Factor " +
           esc(a.group2name) + "</b><br>" + "<b><i>R</i>:</b><ind x=\"150\">" + num(r.RB, 5) +
           "<br>" + "<b><i>p</i> (same):</b><ind x=\"150\">" + num(r.pB, 5) + "<br><br>";
}

}  // namespace twowayanosimnorep
