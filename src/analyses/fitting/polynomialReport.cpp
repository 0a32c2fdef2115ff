/*
 * Turns a fit result into display text: the value labels, the HTML report and the rows of the
 * residual table. The report takes its shared figures from the label texts, so window and report
 * show the same strings.
 */
#include "analyses/fitting/polynomialReport.h"

#include "core/numtext.h"
#include "core/reportkit.h"

namespace polynomial {

namespace {

QString numberOrNA(double v) {
    return std::isfinite(v) ? report::num(v) : QStringLiteral("NA");
}

}  // namespace

LabelTexts labelTexts(const Result& r) {
    LabelTexts t;
    t.chi2 = report::num(r.chisq);
    t.aicc = numberOrNA(r.aicc);
    t.r2 = report::num(r.R2);
    // The same condition under which fit() computes F and p; four pairs at order 3 give df2 = 0
    // and "NA" for both.
    if (r.df2 > 0) {
        t.F = report::num(r.F);
        t.p = report::num(r.p);
    } else {
        t.F = t.p = "NA";
    }
    return t;
}

QString report(const Result& r) {
    // Must come first: after a failure r.a is empty and the coefficient loop below would index
    // past it.
    if (!r.error.isEmpty()) return QStringLiteral("<b>FAILED</b><br>");
    const LabelTexts t = labelTexts(r);
    const QString tab = report::tab(100);
    QString s = "<b>Polynomial regression, order " + report::count(r.order) + "</b><br><br>";
    s += "<b>chi<sup>2</sup>:</b>" + tab + t.chi2 + "<br>";
    s += "<b>Akaike ICc:</b>" + tab + t.aicc + "<br>";
    s += "<b>Akaike IC:</b>" + tab + numberOrNA(r.aic);
    s += "<br><b>R<sup>2</sup>:</b>" + tab + t.r2 + "<br>";
    s += "<b><i>F</i>:</b>" + tab + t.F + "<br>";
    s += "<b><i>p</i>:</b>" + tab + t.p + "<br><br>";
    for (int j = 0; j <= r.order; ++j)
        s += "<b>a<sub>" + QString::number(j) + "</sub>:</b>" + tab +
             report::num(double(r.a[std::size_t(j + 1)]), 6) + "<br>";
    s += "<br><b>Equation:</b> " + report::esc(equation(r)) + "<br>";
    return s;
}

QList<QStringList> residualRows(const Result& r, const TarrayD& x, const TarrayD& y) {
    QList<QStringList> rows;
    rows << QStringList{"x", "y", "f(x)", "Residual"};
    for (int i = 1; i <= r.N; ++i) {
        // The residual is not formed as y minus this f, which would lose digits when y is large;
        // residual() works about the means.
        const double f = value(r, x[std::size_t(i)]);
        rows << QStringList{floatToStrG(x[std::size_t(i)], 15), floatToStrG(y[std::size_t(i)], 15),
                            report::num(f, 6),
                            report::num(residual(r, x[std::size_t(i)], y[std::size_t(i)]), 6)};
    }
    return rows;
}

}  // namespace polynomial
