/*
 * Turns finished regression results into display text: HTML for the statistics, residual and
 * slope-comparison reports, and a grid of strings for the residual table. The functions keep no
 * state and change none of their arguments, so a page can be refilled at any time from the same
 * results. Regressions are numbered from 1 and leave entry 0 of their vector unused, while the
 * pairs and column names are numbered from 0; residualTable converts between the two. Text that
 * comes from the data is escaped before it enters the statistics heading, whereas labels written
 * here carry markup of their own.
 */
#include "analyses/fitting/linmodReport.h"

#include "core/reportkit.h"

using report::esc;
using report::num;

namespace linmod {

namespace {

// The label goes in unescaped because callers pass tags such as <i>p</i> in it, so it must not
// carry column names. The value is tested against the missing marker by equality, and end sets the
// spacing to the next line.
QString residualLine(const QString& label, double v, const QString& end) {
    return "<b>" + label + "</b><br>" + (v == missing ? QString("Not available") : num(v)) + end;
}

}  // namespace

QString methodTitle(Method method) {
    switch (method) {
        case Method::OLS:
            return "Ordinary Least Squares Regression";
        case Method::RMA:
            return "RMA Regression";
        case Method::MA:
            return "MA regression";
        case Method::Robust:
            return "Robust Regression";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn when a new method lacks a title.
    return QString();
}

QString statsReport(const Regression& r, const Options& o, const QString& pairName) {
    const bool robust = o.method == Method::Robust;
    // The bold tag opened here is closed after the optional log-log suffix, which keeps the whole
    // heading bold.
    QString s = "<b>" + methodTitle(o.method) + ": " + esc(pairName);
    if (o.loglog) s += ", log-log transformed";
    s += "</b><br><br>";
    s += "<b>Slope <i>a</i>:</b><ind x=\"100\">" + num(r.slope);
    // The standard error takes the right half of the line, at indents 200 and 300. Robust fits
    // leave it out here and for the intercept.
    if (!robust) s += "<ind x=\"200\"><b>Std. error <i>a</i>:</b><ind x=\"300\">" + num(r.seSlope);
    s += "<br><b>Intercept <i>b</i>:</b><ind x=\"100\">" + num(r.intercept);
    if (!robust)
        s += "<ind x=\"200\"><b>Std. error <i>b</i>:</b><ind x=\"300\">" + num(r.seIntercept);
    // The count 1999 is fixed text, not read from the result, so it has to be changed together
    // with the number of bootstrap replicates.
    s += "<br><br><b>95% bootstrapped confidence intervals (<i>N</i>=1999):</b><br>";
    // An incomplete bootstrap has no intervals to show.
    const auto interval = [&r](double lo, double hi) {
        return r.boot.complete() ? "(" + num(lo) + ", " + num(hi) + ")" : QString();
    };
    s +=
        "<b>Slope <i>a</i>:</b><ind x=\"100\">" + interval(r.boot.slopeLo, r.boot.slopeHi) + "<br>";
    s += "<b>Intercept <i>b</i>:</b><ind x=\"100\">" +
         interval(r.boot.interceptLo, r.boot.interceptHi) + "<br><br>";
    s += "<b>Correlation:</b><br>";
    s += "<b><i>r</i>:</b><ind x=\"100\">" + num(r.r) + "<br>";
    s += "<b><i>r</i><sup>2</sup>:</b><ind x=\"100\">" + num(r.r * r.r) + "<br>";
    s += "<b><i>t</i>:</b><ind x=\"100\">" + num(r.t) + "<br>";
    s += "<b><i>p</i> (uncorr.):</b><ind x=\"100\">" + num(r.p) + "<br>";
    s += "<b>Permutation <i>p</i>:</b><ind x=\"100\">" + num(r.ppermut) + "<br>";
    return s;
}

QString residualReport(const Regression& r) {
    QString s = "<b>Std. error of estimate:</b><br>" + num(r.SEE) + "<br><br>";
    s += residualLine("Durbin-Watson statistic:", r.durbin, "<br>");
    s += residualLine("<i>p</i> (no pos. autocorr.):", r.durbinp, "<br><br>");
    s += residualLine("Breusch-Pagan statistic:", r.breusch, "<br>");
    s += residualLine("<i>p</i> (homoskedastic):", r.breuschp, "<br>");
    return s;
}

QString compareReport(const Comparison& c) {
    switch (c.kind) {
        case CompareKind::OnlyOne:
            return "Only one x-y pair given";
        case CompareKind::CommonSlope: {
            QString s = "<b>Common slope, initial estimate:</b> " + num(c.initial) + "<br>";
            // Without convergence the common slope is withheld and a note takes its place;
            // chi-squared and p are printed in both cases.
            if (c.converged)
                s += "<b>Common slope, max likelihood:</b> " + num(c.common) + "<br>";
            else
                s += "Iteration did not converge; using initial estimate<br>";
            s += "<b>chi<sup>2</sup>:</b> " + num(c.chi2) + "<br>";
            s += "<b>p(same slope):</b> " + num(c.p) + "<br>";
            return s;
        }
        case CompareKind::OlsZero:
            return "Comparison of slopes not implemented for OLS with zero intercept";
        case CompareKind::OlsF:
            return "<b><i>F</i></sup>:</b> " + num(c.F) + "<br><b>p(same slope):</b> " + num(c.p) +
                   "<br>";
        case CompareKind::Robust:
            return "Comparison of slopes not implemented for robust regression";
        case CompareKind::NotAllFitted:
            return "Comparison of slopes not possible: not every x-y pair could be fitted";
        case CompareKind::ZeroCovariance:
            return "Comparison of slopes not possible: the pooled covariance is zero";
    }
    return QString();
}

// The row is checked by hand because vector indexing is unchecked; an out-of-range column gives an
// empty string through QStringList::value.
QString ResidualTable::cell(int column, int row) const {
    if (row < 0 || row >= int(cells.size())) return QString();
    return cells[std::size_t(row)].value(column);
}

ResidualTable residualTable(const std::vector<Regression>& regressions,
                            const std::vector<Pairs>& pairs, const std::vector<ColumnNames>& names,
                            bool singleColumn, bool loglog, int numrows) {
    ResidualTable t;
    const int g = int(pairs.size());
    t.columns = 4 * g;
    // One row more than numrows, for the header: two pairs with numrows 10 give 8 columns and 11
    // rows.
    t.rows = numrows + 1;
    t.cells.assign(std::size_t(t.rows), QStringList());
    // Filling the rows with empty strings first makes the indexed assignments below valid, and
    // leaves blanks under pairs shorter than the table.
    for (QStringList& row : t.cells)
        for (int c = 0; c < t.columns; ++c) row << QString();
    const auto logged = [loglog](const QString& name) {
        return loglog ? "log10(" + name + ")" : name;
    };
    for (int k = 1; k <= g; ++k) {
        // For k = 2 this is 4, so the second regression fills columns 4 to 7.
        const int c0 = 4 * k - 4;
        QStringList& head = t.cells[0];
        const ColumnNames& nm = names[std::size_t(k - 1)];
        head[c0] = logged(singleColumn ? QString("x") : nm.x);
        head[c0 + 1] = logged(singleColumn ? QString("y") : nm.y);
        head[c0 + 2] = singleColumn ? "Regr. y" : "Regress.";
        head[c0 + 3] = "Residual";
        const Regression& r = regressions[std::size_t(k)];
        const Pairs& d = pairs[std::size_t(k - 1)];
        // The second condition keeps a long pair list inside the rows allotted above.
        for (int i = 1; i <= d.n && i < t.rows; ++i) {
            QStringList& row = t.cells[std::size_t(i)];
            if (r.error.isEmpty()) {
                // With slope 2, intercept 1 and the point (3, 8) the fitted value is 7 and the
                // residual 1. Under log-log both are in log10 units.
                const double fitted = r.slope * r.X[i] + r.intercept;
                row[c0] = num(r.X[i]);
                row[c0 + 1] = num(r.Y[i]);
                row[c0 + 2] = num(fitted);
                row[c0 + 3] = num(r.Y[i] - fitted);
            } else {
                row[c0] = num(d.x[i]);
                row[c0 + 1] = num(d.y[i]);
                row[c0 + 2] = "?";
                row[c0 + 3] = "?";
            }
        }
    }
    return t;
}

}  // namespace linmod
