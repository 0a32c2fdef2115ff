/*
 * Turns the result records of the paired tests into HTML fragments, which the window joins in the
 * order t test, sign test, Wilcoxon. No statistics are computed here: the flags and counts in the
 * records decide which lines appear. The two helpers at the top keep labels and values at the same
 * indents in every section.
 */
#include "analyses/univariate/twosamplepairedReport.h"

#include "core/reportkit.h"

using report::bold;
using report::br;
using report::esc;
using report::num;
using report::tab;
using report::tab100;
using report::tab200;
using report::tab310;

namespace twosamplepaired {

namespace {

QString sectionTitle(const QString& title) {
    return "<b><font color=\"claBrown\">" + title + "</font></b><br>";
}

// "<ind x="200"><b><i>p</i> (what):</b><ind x="310">p"
QString pColumn(const QString& what, double p) {
    return tab(tab200) + bold("<i>p</i> (" + what + "):") + tab(tab310) + num(p);
}

// Two values side by side under the same label.
QString pairLine(const QString& label, double v1, double v2) {
    return report::labelValue(label, num(v1), tab100) + tab(tab200) +
           report::labelValue(label, num(v2), tab310) + br;
}

}  // namespace

QString ttestReport(const QString& name1, const QString& name2, const PairedTResult& r) {
    QString s =
        "<i><b>" + esc(name1) + "</b></i>" + tab(tab200) + "<i><b>" + esc(name2) + "</b></i>" + br;
    s += report::line("N:", report::count(r.N));
    s += pairLine("Mean:", r.mean1, r.mean2);
    s += pairLine("Median:", r.median1, r.median2) + br;
    // The flag alone is not enough: with fewer than two pairs pairedttest returns before setting
    // either the flag or t, so a NAN t also ends the text here.
    if (r.zeroVariance || std::isnan(r.t)) return s;
    s += sectionTitle("t test");
    // The mean difference is printed without its sign while t keeps it: column means of 3 and 5
    // give 2 here beside a negative t.
    s += report::labelValue("Mean difference:", num(r.meanDiff)) + tab(tab200) +
         bold("95% conf.:") + tab(tab310) + "(" + num(r.confLo) + " " + num(r.confHi) + ")" + br;
    s += "<i><b>t :</b></i>" + tab(tab100) + num(r.t) + pColumn("same mean", r.p) + br;
    if (!r.exact)
        s += "Exact test not executed (N>25)<br><br>";
    else
        s += bold("Exact:") + pColumn("same mean", r.exactP) + br + br;
    return s;
}

QString signReport(const SignTestResult& r) {
    return sectionTitle("Sign test") + "<i><b>r :</b></i>" + tab(tab100) + report::count(r.r) +
           pColumn("same median", r.p) + br + br;
}

QString wilcoxonReport(const WilcoxonResult& r) {
    QString s = "<b><font color=\"claBrown\">Wilcoxon test</font>";
    if (r.N0 < 6) s += " (normal approximation inaccurate)";
    s += " :</b><br>";
    s += "<b><i>W :</i></b>" + tab(tab100) + num(r.W) + br;
    s += "<b>Normal appr. <i>z :</i></b>" + tab(tab100) + num(r.z) + pColumn("same median", r.p) +
         br;
    // The count is written out in the label, so it must change together with monteCarloN.
    s += bold("Monte Carlo (n=99999):") + pColumn("same median", r.monteCarloP) + br;
    // Judged on N0, not N: 30 pairs of which 6 are equal leave 24 differences, so this section has
    // an exact p although the t test has none.
    if (!r.exact)
        s += "Exact test not executed (N>25)<br>";
    else
        s += bold("Exact:") + pColumn("same median", r.exactP) + br;
    return s;
}

}  // namespace twosamplepaired
