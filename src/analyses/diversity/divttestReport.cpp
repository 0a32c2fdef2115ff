/*
 * Builds the HTML text of the two-sample report: a Shannon block, then a Simpson block, each
 * giving the index and its variance for both samples and then the t test. divttestReport appends
 * the parts in reading order, and the column names go through report::esc because they are put
 * into markup.
 */
#include "analyses/diversity/divttestReport.h"

#include "core/reportkit.h"

namespace divttest {

namespace {

using report::num;

const QString ind100 = QStringLiteral("<ind x=\"100\">");
const QString ind200 = QStringLiteral("<ind x=\"200\">");
const QString ind300 = QStringLiteral("<ind x=\"300\">");

// "label value" for both samples on one line.
QString pair(const QString& label, double v1, double v2) {
    return "<b>" + label + "</b>" + ind100 + num(v1) + ind200 + "<b>" + label + "</b>" + ind300 +
           num(v2);
}

// The lines of one test; last ends the test's last line.
QString testLines(const IndexTest& t, const QString& last) {
    // With a summed variance of zero or less, one sentence replaces the three lines and last is
    // not used. A test that failed otherwise still prints them, with NAN values.
    if (t.zeroVariance) return "t test failed due to zero variance<br><br>";
    return "<b><i>t</i>:</b>" + ind100 + num(t.t) + "<br>" + "<b>df:</b>" + ind100 + num(t.df) +
           "<br>" + "<b><i>p</i>(same):</b>" + ind100 + num(t.p) + last;
}

}  // namespace

QString divttestReport(const QString& name1, const QString& name2, const Result& r) {
    const SampleDiversity& a = r.sample1;
    const SampleDiversity& b = r.sample2;
    QString s = "<b>Shannon index</b><br><br><b>" + report::esc(name1) + ind200 + "<b>" +
                report::esc(name2) + "</b><br>";
    s += pair("<i>H</i>:", a.H, b.H) + "<br>";
    s += pair("Variance:", a.varH, b.varH) + "<br><br>";
    s += testLines(r.shannon, "<br><br>");
    s += "<b>Simpson index</b><br><br>";
    s += pair("<i>D</i>:", a.D, b.D) + "<br>";
    s += pair("Variance:", a.varD, b.varD) + "<br><br>";
    s += testLines(r.simpson, "<br>");
    return s;
}

}  // namespace divttest
