/*
 * Turns a finished CircCorrResult into one markup string, top to bottom, with the x offsets of the
 * ind tags lining up the two columns.
 */
#include "analyses/geometry/circCorrReport.h"

#include "core/reportkit.h"

using report::num;

namespace circcorr {

QString circcorrReport(const QString& name1, const QString& name2, const CircCorrResult& r) {
    QString s;
    // The column names are free text placed inside markup, so they go through report::esc before
    // being joined to the tags.
    s += "<i><b>" + report::esc(name1) + "</b></i><ind x=\"200\"><i><b>" + report::esc(name2) +
         "</b></i><br><br>";
    s += "<b><i>N</i>:</b><ind x=\"100\">" + report::count(r.N) + "<br>";
    s += "<b>Mean:</b><ind x=\"100\">" + num(r.mean1) +
         "<ind x=\"200\"><b>Mean:</b><ind x=\"310\">" + num(r.mean2) + "<br><br>";
    s +=
        "<b>Circular correlation coefficient <i>R</i> :</b><ind x=\"250\">" + num(r.r) + "<br><br>";
    s += "<b>Jammalamadaka-Sengupta test for circular correlation</b><br>";
    s += "<b><i>T</i> :</b><ind x=\"100\">" + num(r.T) +
         "<ind x=\"200\"><b><i>p</i> (uncorr):</b><ind x=\"310\">" + num(r.p) + "<br>";
    return s;
}

}  // namespace circcorr
