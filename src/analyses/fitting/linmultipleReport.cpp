/*
 * Turns a finished multiple regression into display text. report() builds the HTML summary and
 * coefficientRows() the cells of the coefficient grid; both only read the Result, so the numbers
 * are fixed before they run.
 */
#include "analyses/fitting/linmultipleReport.h"

#include "core/reportkit.h"

namespace linmultiple {

QString report(const Result& r, const QString& dependentName) {
    const QString tab = report::tab(140);
    QString s;
    s += "<b>Dependent variable:</b>" + tab + report::esc(dependentName) + "<br>";
    s += "<b><i>N</i>:</b>" + tab + report::count(r.n) + "<br>";
    s += "<b>Multiple <i>R</i>:</b>" + tab;
    // A negative R2 has no real square root, so R is shown as NA. A NaN compares false here and
    // goes on to num().
    s += r.R2 < 0.0 ? QStringLiteral("NA<br>") : report::num(r.R) + "<br>";
    s += "<b>Multiple <i>R</i><sup>2</sup>:</b>" + tab + report::num(r.R2) + "<br>";
    s += "<b>Multiple <i>R</i><sup>2</sup> adj.:</b>" + tab + report::num(r.R2adj) + "<br><br>";
    s += "<b>ANOVA</b><br>";
    s += "<b><i>F</i></b>:" + tab + report::num(r.F) + "<br>";
    s += "<b>df1, df2</b>:" + tab + report::count(r.df1) + ", " + report::count(r.df2) + "<br>";
    s += "<b><i>p</i></b>:" + tab + report::num(r.pF) + "<br>";
    return s;
}

QList<QStringList> coefficientRows(const Result& r, const QStringList& independentNames) {
    QList<QStringList> rows;
    rows << QStringList{QString(), "Coeff.", "Std.err.", "t", "p", "R^2"};
    // Coefficient 0 is the constant, so k = 2 takes independentNames[1]. value() yields an empty
    // string when the list is too short, so a missing name leaves the label blank.
    for (std::size_t k = 0; k < r.coefficients.size(); ++k) {
        const Coefficient& c = r.coefficients[k];
        // A standard error of a singular system is unknown: "?" (and so are t and p).
        rows << QStringList{
            k == 0 ? QStringLiteral("Constant") : independentNames.value(int(k) - 1),
            report::num(c.coeff),
            report::num(c.se),
            report::num(c.t),
            report::num(c.p),
            k == 0 ? QString() : report::num(c.r2)};
    }
    return rows;
}

}  // namespace linmultiple
