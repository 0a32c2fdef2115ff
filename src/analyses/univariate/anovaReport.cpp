#include "analyses/univariate/anovaReport.h"

#include "core/reportkit.h"

using namespace report;

namespace anova {

QString anovaHeader(const AnovaTabs& t) {
    return "<b>" + tab(t.ss) + "Sum of sqrs" + tab(t.df) + "df" + tab(t.ms) + "Mean square" +
           tab(t.f) + "<i>F</i>" + tab(t.p) + "<i>p</i> (same)</b>" + br;
}

QString anovaRow(const QString& label, double ss, int df, double ms, double F, double p,
                 const AnovaTabs& t) {
    return bold(label + ":") + tab(t.ss) + num(ss, 6) + tab(t.df) + count(df) + tab(t.ms) +
           num(ms, 6) + tab(t.f) + num(F, 4) + tab(t.p) + num(p, 4) + br;
}

QString anovaRow(const QString& label, double ss, int df, double ms, const AnovaTabs& t) {
    return bold(label + ":") + tab(t.ss) + num(ss, 6) + tab(t.df) + count(df) + tab(t.ms) +
           num(ms, 6) + br;
}

QString anovaTotal(const QString& label, double ss, int df, const AnovaTabs& t) {
    return bold(label + ":") + tab(t.ss) + num(ss, 6) + tab(t.df) + count(df);
}

namespace {

QString pOrNA(const LeveneResult& l) {
    return std::isnan(l.p) ? QStringLiteral("N/A") : num(l.p, 4);
}

}  // namespace

QString leveneLines(const LeveneResult& means, const LeveneResult& medians) {
    return "<b>Levene\u00B4s test for homogeneity of variance, from means" + tab(tab350) +
           "<i>p</i> (same):</b>" + tab(tab450) + pOrNA(means) + br +
           "<b>Levene\u00B4s test, from medians" + tab(tab350) + "<i>p</i> (same):</b>" +
           tab(tab450) + pOrNA(medians) + br + br;
}

QString onewayReport(const OnewayResult& r) {
    if (!r.ok) return QStringLiteral("ANOVA failed");
    QString s = bold("Test for equal means") + br + br + anovaHeader();
    s += anovaRow("Between groups", r.SSB, r.dfb, r.MSB, r.F, r.p);
    s += anovaRow("Within groups", r.SSW, r.dfw, r.MSW);
    s += anovaTotal("Total", r.SSB + r.SSW, r.N - 1) + br + br;
    s += bold("<i>omega</i><sup>2</sup>:") + tab(tab100) + num(r.omega2, 4) + br + br;
    s += leveneLines(r.leveneMeans, r.leveneMedians);
    s += bold("Welch <i>F</i> test in the case of unequal variances:") +
         " <i>F</i>=" + num(r.welchF, 4) + ", df=" + num(r.welchDf, 4) +
         ", <i>p</i>=" + num(r.welchP, 4);
    return s;
}

QString kruskalReport(const KruskalResult& r) {
    QString s = bold("Kruskal-Wallis test for equal medians") + br + br;
    s += line("<i>H</i> (<i>chi</i><sup>2</sup>):", num(r.H, 4), tab150);
    s += line("<i>H<sub>c</sub></i> (tie corrected):", num(r.Hc, 4), tab150);
    s += line("<i>p</i> (same):", num(r.p, 4), tab150) + br;
    s += r.p < 0.05 ? "There is a significant difference between sample medians<br>"
                    : "There is no significant difference between sample medians<br>";
    return s;
}

QString tableNumber(double v) {
    return num(v, 4);
}

}  // namespace anova
