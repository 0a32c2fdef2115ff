/*
 * Turns the finished results of the three one-sample tests into HTML, mostly lines of a bold
 * label, a tab and a value. No statistic is computed here; each report only picks which p decides
 * and compares it with 0.05, where exactly 0.05 counts as not different. A result that stopped
 * early is caught before its NAN fields can reach the text.
 */
#include "analyses/univariate/onesampleReport.h"

#include "core/reportkit.h"

using report::br;
using report::esc;
using report::num;

namespace onesample {

namespace {

constexpr int stop = 120;

QString line(const QString& label, const QString& value) {
    return label + report::tab(stop) + value + br;
}

QString interval(double lo, double hi) {
    return "(" + num(lo) + " " + num(hi) + ")";
}

const QString zeroVarianceReport = QStringLiteral("Zero variance in data, can not compute<br>");

}  // namespace

QString invalidMeanReport() {
    return QStringLiteral("Invalid value for mean<br>");
}

QString invalidMedianReport() {
    return QStringLiteral("Invalid value for median<br>");
}

QString invalidSingleCaseReport() {
    return QStringLiteral("Invalid value for single case<br>");
}

QString ttestReport(const QString& typed, const TTestResult& r) {
    if (r.zeroVariance || std::isnan(r.t)) return zeroVarianceReport;
    QString s = line("<b>Given mean:</b>", esc(typed));
    s += line("<b>Sample mean:</b>", num(r.mean));
    s += line("<b>95% conf. interval:</b>", interval(r.confLo, r.confHi));
    // The difference is absolute while t keeps its sign: a sample mean of 4 against a given 5
    // shows 1 here and a negative t below.
    s += line("<b>Difference:</b>", num(r.diff));
    s += line("<b>95% conf. interval:</b>", interval(r.diffLo, r.diffHi)) + br;
    s += line("<b><i>t</i> :</b>", num(r.t));
    s += line("<b><i>p</i> (same mean)</b>:", num(r.p)) + br;
    s += r.p < 0.05 ? "Means are significantly different<br>"
                    : "Means are not significantly different</br>";
    return s;
}

QString wilcoxonReport(const QString& typed, const WilcoxonResult& r) {
    QString s;
    // The N in this text is r.n, the values that differ from the median, not the sample size: ten
    // values of which six equal the median give 4 and the warning. Zero is left to its own message
    // below.
    if (r.n >= 1 && r.n < 6) s += "Normal approximation inaccurate (N&lt;6)</br><br>";
    s += line("<b>Given median:</b>", esc(typed));
    s += line("<b>Sample median:</b>", num(r.median));
    // Every value equals the given median: no difference to rank.
    if (r.n < 1) return s + "All values equal the given median, can not compute<br>";
    s += line("<b><i>W</i> :</b>", num(r.W));
    s += line("<b>Normal appr. <i>z :</i></b>", num(r.z));
    s += line("<b><i>p</i> (same median)</b>:", num(r.p));
    double decisive = r.p;
    // With n at least 1 here, exact is false only above exactLimit, so the 12 in the text must
    // change together with that constant.
    if (!r.exact) {
        s += "Exact test not executed (N>12)<br><br>";
    } else {
        s += line("<b><i>p</i> (exact)</b>:", num(r.exactP)) + br;
        decisive = r.exactP;
    }
    s += decisive < 0.05 ? "Medians are significantly different<br>"
                         : "Medians are not significantly different</br>";
    return s;
}

QString singleReport(const SingleCaseResult& r) {
    if (r.zeroVariance || std::isnan(r.t)) return zeroVarianceReport;
    QString s = line("<b>Sample mean:</b>", num(r.mean)) + br;
    s += line("<b>Z:</b>", num(r.z));
    s += line("<b>p(two tailed):</b>", num(r.pz)) + br;
    s += line("<b>t:</b>", num(r.t));
    s += line("<b>p(two tailed):</b>", num(r.pt)) + br;
    // The t version decides, not z, as it allows for the sample's own uncertainty. With N = 8 a z
    // of 2.12 becomes t = 2.00 on 7 df, so the verdict is "not" although pz is below 0.05.
    s += r.pt < 0.05 ? "Single case is significantly different from sample"
                     : "Single case is not significantly different from sample";
    return s;
}

}  // namespace onesample
