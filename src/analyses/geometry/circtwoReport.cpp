/*
 * Lays out a finished CirctwoResult as the HTML text of the report and computes nothing itself:
 * sample one on the left, sample two on the right, then a block for each of the two tests.
 */
#include "analyses/geometry/circtwoReport.h"

#include "core/reportkit.h"

using report::num;

namespace circtwo {

QString circtwoReport(const QString& name1, const QString& name2, const CirctwoResult& r) {
    // Horizontal positions shared by the rows: left holds the first value, mid starts the second
    // label and right holds the second value, so the two halves line up from row to row.
    const QString mid = "<ind x=\"200\">";
    const QString right = "<ind x=\"310\">";
    const QString left = "<ind x=\"100\">";
    QString s;
    s += "<i><b>" + report::esc(name1) + "</b></i>" + mid + "<i><b>" + report::esc(name2) +
         "</b></i><br><br>";
    s += "<b><i>N</i>:</b>" + left + report::count(r.n1) + mid + "<b><i>N</i> :</b>" + right +
         report::count(r.n2) + "<br>";
    s +=
        "<b>Mean:</b>" + left + num(r.mean1) + mid + "<b>Mean:</b>" + right + num(r.mean2) + "<br>";
    s += "<b>Rayleigh´s <i>R</i>:</b>" + left + num(r.R1) + mid + "<b>Rayleigh´s <i>R</i> :</b>" +
         right + num(r.R2) + "<br><br>";
    s += "<b>Watson-Williams test for equal means</b><br>";
    s += "<b>Overall <i>kappa</i> :</b>" + left + num(r.kappa) + "<br>";
    s += "<b>Overall <i>R</i> :</b>" + left + num(r.R) + "<br>";
    s += "<b><i>U</i> :</b>" + left + num(r.F) + mid + "<b><i>p</i> (same mean):</b>" + right +
         num(r.p) + "<br><br>";
    s += "<b>Mardia-Watson-Wheeler test for equal distributions</b><br>";
    s += "<b><i>W</i> :</b>" + left + num(r.W) + mid + "<b><i>p</i> (same):</b>" + right +
         num(r.pW) + "<br>";
    return s;
}

}  // namespace circtwo
