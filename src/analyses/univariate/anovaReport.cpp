/*
 * Writes the results of the one-way ANOVA and Kruskal-Wallis tests as HTML text. The header, row
 * and total functions build an ANOVA table piece by piece and have to be given the same AnovaTabs,
 * since the tab stops alone line up its columns; onewayReport joins them with omega squared,
 * Levene's and Welch's tests. Nothing is tested again here: apart from the sums for the total row,
 * the numbers are printed as the calculation left them.
 */
#include "analyses/univariate/anovaReport.h"

#include "core/reportkit.h"

namespace anova {

QString anovaHeader(const AnovaTabs& t) {
    return "<b>" + report::tab(t.ss) + "Sum of sqrs" + report::tab(t.df) + "df" +
           report::tab(t.ms) + "Mean square" + report::tab(t.f) + "<i>F</i>" + report::tab(t.p) +
           "<i>p</i> (same)</b>" + report::br;
}

QString anovaRow(const QString& label, double ss, int df, double ms, double F, double p,
                 const AnovaTabs& t) {
    return report::bold(label + ":") + report::tab(t.ss) + report::num(ss, 6) + report::tab(t.df) +
           report::count(df) + report::tab(t.ms) + report::num(ms, 6) + report::tab(t.f) +
           report::num(F, 4) + report::tab(t.p) + report::num(p, 4) + report::br;
}

// For rows without a test, such as the within-groups row: it ends after the mean square and leaves
// the F and p columns blank.
QString anovaRow(const QString& label, double ss, int df, double ms, const AnovaTabs& t) {
    return report::bold(label + ":") + report::tab(t.ss) + report::num(ss, 6) + report::tab(t.df) +
           report::count(df) + report::tab(t.ms) + report::num(ms, 6) + report::br;
}

// Unlike the rows, this adds no line break, so the caller decides how much space follows the
// table.
QString anovaTotal(const QString& label, double ss, int df, const AnovaTabs& t) {
    return report::bold(label + ":") + report::tab(t.ss) + report::num(ss, 6) + report::tab(t.df) +
           report::count(df);
}

namespace {

// levene leaves p as NAN when the deviations have no spread within the samples, so that no F ratio
// can be formed.
QString pOrNA(const LeveneResult& l) {
    return std::isnan(l.p) ? QStringLiteral("N/A") : report::num(l.p, 4);
}

}  // namespace

QString leveneLines(const LeveneResult& means, const LeveneResult& medians) {
    return "<b>Levene\u00B4s test for homogeneity of variance, from means" +
           report::tab(report::tab350) + "<i>p</i> (same):</b>" + report::tab(report::tab450) +
           pOrNA(means) + report::br + "<b>Levene\u00B4s test, from medians" +
           report::tab(report::tab350) + "<i>p</i> (same):</b>" + report::tab(report::tab450) +
           pOrNA(medians) + report::br + report::br;
}

QString onewayReport(const OnewayResult& r) {
    // oneway stops at the first sample that fails its checks and leaves the later fields at their
    // defaults, so none of them is printed.
    if (!r.error.isEmpty()) return QStringLiteral("ANOVA failed");
    QString s = report::bold("Test for equal means") + report::br + report::br + anovaHeader();
    s += anovaRow("Between groups", r.SSB, r.dfb, r.MSB, r.F, r.p);
    s += anovaRow("Within groups", r.SSW, r.dfw, r.MSW);
    // N - 1 equals the sum of the two rows above, (k - 1) + (N - k): 3 groups with 12 values give
    // 2 + 9 = 11. If either sum of squares is NAN, the total is too.
    s += anovaTotal("Total", r.SSB + r.SSW, r.N - 1) + report::br + report::br;
    s += report::bold("<i>omega</i><sup>2</sup>:") + report::tab(report::tab100) +
         report::num(r.omega2, 4) + report::br + report::br;
    s += leveneLines(r.leveneMeans, r.leveneMedians);
    s += report::bold("Welch <i>F</i> test in the case of unequal variances:") +
         " <i>F</i>=" + report::num(r.welchF, 4) + ", df=" + report::num(r.welchDf, 4) +
         ", <i>p</i>=" + report::num(r.welchP, 4);
    return s;
}

QString kruskalReport(const KruskalResult& r) {
    QString s = report::bold("Kruskal-Wallis test for equal medians") + report::br + report::br;
    s += report::line("<i>H</i> (<i>chi</i><sup>2</sup>):", report::num(r.H, 4), report::tab150);
    s +=
        report::line("<i>H<sub>c</sub></i> (tie corrected):", report::num(r.Hc, 4), report::tab150);
    s += report::line("<i>p</i> (same):", report::num(r.p, 4), report::tab150) + report::br;
    // A p of exactly 0.05 counts as not significant. When all values are equal, kruskal sets p to
    // 1, which also leads to the second sentence.
    s += r.p < 0.05 ? "There is a significant difference between sample medians<br>"
                    : "There is no significant difference between sample medians<br>";
    return s;
}

QString tableNumber(double v) {
    return report::num(v, 4);
}

}  // namespace anova
