/*
 * Turns the result records of the two-sample tests into the marked-up text of the window's pages.
 * Each public function starts with a heading that holds both names and a line of sample sizes,
 * then appends lines that the small helpers at the top set on shared tab stops. No statistic is
 * computed here apart from the mean ranks. Flags in the records, or the sample sizes, decide where
 * a report stops early and whether the exact permutation line appears.
 */
#include "analyses/univariate/twosampleReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace twosample {

using report::bold;
using report::br;
using report::esc;
using report::num;
using report::tab;
using report::tab100;
using report::tab200;
using report::tab310;

namespace {

// The names are escaped because they are free text placed inside markup, where a "<" could be read
// as the start of a tag; the title goes in as it is. The second name starts at stop 200, so it
// stands above the second sample's labels written by pairLine().
QString heading(const QString& title, const TwosampleNames& names) {
    return bold(title) + br + br + "<i>" + bold(esc(names.name1)) + "</i>" + tab(tab200) + "<i>" +
           bold(esc(names.name2)) + "</i>" + br;
}

// A line with a label and one value per sample, at the window's two columns of tab stops.
QString pairLine(const QString& label, const QString& v1, const QString& v2) {
    // The label is written twice: a line reads label, value at 100, the same label at 200, value
    // at 310. No break is added, so the caller chooses between one and a blank line.
    return report::labelValue(label, v1, tab100) + tab(tab200) +
           report::labelValue(label, v2, tab310);
}

QString nLine(int n1, int n2) {
    return pairLine("N:", report::count(n1), report::count(n2)) + br;
}

QString interval(double lo, double hi) {
    return report::interval(lo, hi);
}

// A p value in the right-hand column: "<ind x="200"><b><i>p</i> (what)</b>:<ind x="310">p".
QString pColumn(const QString& what, double p) {
    return tab(tab200) + bold("<i>p</i> (" + what + ")") + ":" + tab(tab310) + num(p);
}

}  // namespace

QString ttestReport(const TwosampleNames& names, const MeansTestResult& r) {
    QString s = heading("Tests for equal means", names);
    s += nLine(r.n1, r.n2);
    s += pairLine("Mean:", num(r.mean1), num(r.mean2)) + "<br>";
    s += pairLine("95% conf.:", interval(r.conf1Lo, r.conf1Hi), interval(r.conf2Lo, r.conf2Hi)) +
         "<br>";
    s += pairLine("Variance:", num(r.var1), num(r.var2)) + "<br><br>";
    // The fields after the variances hold NAN in this case, so going on would only print a series
    // of "?".
    if (r.zeroVariance) return s + "<b>Zero variance, can not perform tests<br>";
    s += "<b>Difference between means:</b><ind x=\"200\">" + num(r.diff) + "<br>";
    // diff is an absolute difference, but its interval is not cut at zero: D = 1 with a half-width
    // of 3 is shown as -2 to 4.
    s += "<b>95% conf. interval (parametric):</b><ind x=\"200\">" + interval(r.paramLo, r.paramHi) +
         "<br>";
    s += "<b>95% conf. interval (bootstrap):</b><ind x=\"200\">" + interval(r.bootLo, r.bootHi) +
         "<br><br>";
    s += "<b><i>t</i> :</b><ind x=\"100\">" + num(r.t) + pColumn("same mean", r.p) + "<br>";
    s += "<b>Uneq. var. <i>t</i> :</b><ind x=\"100\">" + num(r.welchT) +
         pColumn("same mean", r.welchP) + "<br>";
    s += "<b>Monte Carlo permutation:</b>" + pColumn("same mean", r.permP) + "<br>";
    if (r.exact) s += "<b>Exact permutation:</b>" + pColumn("same mean", r.exactP);
    return s;
}

QString FtestReport(const TwosampleNames& names, const VariancesTestResult& r) {
    QString s = heading("Tests for equal variances", names);
    s += nLine(r.n1, r.n2);
    s += pairLine("Variance:", num(r.var1), num(r.var2)) + "<br><br>";
    if (r.zeroVariance) return s + "<b>Zero variance, can not perform tests</b><br>";
    // F is the larger variance over the smaller, so variances 2 and 8 give 4 in either order;
    // which sample varies more is seen only in the variance line above. An F too large for a
    // double shows as "?" while its p is still printed.
    s += "<b><i>F</i> :</b><ind x=\"100\">" + num(r.F) + pColumn("same var.", r.p) + "<br>";
    s += "<b>Monte Carlo permutation:</b>" + pColumn("same var.", r.permP) + "<br>";
    if (r.exact) s += "<b>Exact permutation:</b>" + pColumn("same var.", r.exactP);
    return s;
}

QString mannReport(const TwosampleNames& names, int n1, int n2, const MannWhitneyResult& r) {
    QString s = heading("Tests for equal medians", names);
    s += nLine(n1, n2);
    // The rank sums become means here, so n1 and n2 must be nonzero and the sizes the test ran on:
    // sums 6 and 15 with three values each give 2 and 5.
    s += pairLine("Mean rank:", num(r.sum1 / n1), num(r.sum2 / n2)) + "<br><br>";
    s += "<b>Mann-Whitn <i>U </i>:</b><ind x=\"100\">" + num(r.u) + "<br>";
    s += "<b><i>z</i> :</b><ind x=\"100\">" + num(r.zz) + pColumn("same med.", r.sig) + "<br>";
    s += "<b>Monte Carlo permutation:</b>" + pColumn("same med.", r.permsig) + "<br>";
    // The sizes decide here, not a flag in the record: 13 + 13 = 26 values get the line, 13 + 14 =
    // 27 do not.
    if (n1 + n2 <= exactPermutationLimit)
        s += "<b>Exact permutation:</b>" + pColumn("same med.", r.exactsig);
    return s;
}

QString moodReport(const TwosampleNames& names, int n1, int n2, const MoodResult& r) {
    QString s = heading("Tests for equal medians", names);
    s += nLine(n1, n2) + "<br>";
    s += "<b>Chi<sup>2</sup>:</b><ind x=\"100\">" + num(r.chi2) +
         "<ind x=\"200\"><b><i>p</i> (same med.):</b><ind x=\"310\">" + num(r.p) + "<br>";
    return s;
}

QString ksReport(const TwosampleNames& names, int n1, int n2, const KsResult& r) {
    QString s = heading("Tests for equal distributions", names);
    s += nLine(n1, n2) + "<br>";
    s += "<b><i>D</i> :</b><ind x=\"100\">" + num(r.d) + pColumn("same dist.", r.p) + "<br>";
    s += "<b>Monte Carlo permutation:</b>" + pColumn("same dist.", r.permP) + "<br>";
    return s;
}

QString cvarReport(const TwosampleNames& names, const CvTestResult& r) {
    QString s = heading("Fligner-Kileen test for equal coefficients of variation", names);
    s += nLine(r.n1, r.n2);
    // The test works on logarithms, which need positive values. With a column number set, the
    // remaining fields were not computed, so the report ends after the sizes.
    if (r.nonPositiveColumn != 0)
        return s + "<b>Zero or negative value in column " + QString::number(r.nonPositiveColumn) +
               "</b><br>";
    // The coefficients are percentages: a standard deviation of 2 about a mean of 8 reads 25.
    s += pairLine("CV:", num(r.cv1), num(r.cv2)) + "<br>";
    s += pairLine("95% conf.:", interval(r.conf1Lo, r.conf1Hi), interval(r.conf2Lo, r.conf2Hi)) +
         "<br><br>";
    s += "<b><i>T </i>:</b><ind x=\"100\">" + num(r.T) + "<br>";
    s += "<b>Expected <i>T </i>:</b><ind x=\"100\">" + num(r.expectedT) + "<br>";
    // z divides by the standard error of T, so without a positive variance the report ends here,
    // after T and its expectation, which are still valid.
    if (r.zeroStandardError)
        return s + "<br>Zero standard error on <i>T</i>, <i>z</i> test failed<br>";
    s += "<b><i>z </i>:</b><ind x=\"100\">" + num(r.z) + "<br>";
    s += "<b><i>p</i> (one-tailed):</b><ind x=\"100\">" + num(r.pOneTailed) + "<br>";
    s += "<b><i>p</i> (two-tailed):</b><ind x=\"100\">" + num(r.pTwoTailed) + "<br>";
    return s;
}

}  // namespace twosample
