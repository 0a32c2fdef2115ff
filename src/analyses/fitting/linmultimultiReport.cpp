/*
 * Turns a finished fit into display text: one function fills the overall MANOVA labels, the other
 * builds the seven-column grid in three sections, each a title row, a heading row and its data
 * rows. Both send statistics that may have no value through one helper, so the labels and the test
 * rows show the same "error" word. Nothing is computed anew here, and the order of the rows is a
 * contract with the caller that merges the title cells.
 */
#include "analyses/fitting/linmultimultiReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace linmultimulti {

namespace {

// NaN counts as undefined too: a fit whose F is not above 0 stores NaN there, so F and p read
// "error" while lambda still prints.
QString statisticCell(double v, bool undefined, int digits = 4) {
    return undefined || std::isnan(v) ? QStringLiteral("error") : report::num(v, digits);
}

}  // namespace

OverallTexts overallTexts(const Result& r) {
    OverallTexts t;
    t.lambda = statisticCell(r.overall.statistic, r.overall.lambdaUndefined);
    t.F = statisticCell(r.overall.F, r.overall.lambdaUndefined);
    t.p = statisticCell(r.overall.p, r.overall.lambdaUndefined);
    t.df1 = report::count(std::llround(r.overall.df1));
    // Rao's df2 can be fractional, so it keeps decimals, whereas df1 is the product m p and is
    // rounded to a whole count.
    t.df2 = report::num(r.overall.df2, 4);
    return t;
}

QList<QStringList> gridRows(const Result& r, const QStringList& names) {
    const int m = r.m, p = r.p;
    QList<QStringList> rows;
    rows << QStringList{"Tests on independent variables", "", "", "", "", "", ""};
    rows << QStringList{"", "Wilks lambda", "F", "df1", "df2", "p", ""};
    for (int u = 1; u <= p; ++u) {
        const Test& t = r.independents[std::size_t(u - 1)];
        // The names are 0-based with the dependent ones first: for m = 2, variable u = 1 is
        // names[2].
        QStringList row{names.value(m + u - 1), "", "", "", "", "", ""};
        // No reduced model was fitted, so the F, degrees of freedom and p cells stay empty.
        if (t.reducedSingular) {
            row[1] = "error";
        } else {
            row[1] = statisticCell(t.statistic, t.lambdaUndefined);
            row[2] = statisticCell(t.F, t.lambdaUndefined);
            row[3] = report::count(m);
            row[4] = report::num(t.df2, 4);
            row[5] = statisticCell(t.p, t.lambdaUndefined);
        }
        rows << row;
    }
    rows << QStringList{"Tests on dependent variables", "", "", "", "", "", ""};
    rows << QStringList{"", "R^2", "F", "df1", "df2", "p", ""};
    for (int k = 1; k <= m; ++k) {
        const Test& t = r.dependents[std::size_t(k - 1)];
        rows << QStringList{names.value(k - 1),
                            report::num(t.statistic, 4),
                            statisticCell(t.F, false),
                            report::count(p),
                            report::count(r.n - p - 1),
                            statisticCell(t.p, false),
                            ""};
    }
    rows << QStringList{"Regression coefficients and statistics", "", "", "", "", "", ""};
    rows << QStringList{"", "", "Coeff.", "Std.err.", "t", "p", "R^2"};
    for (int k = 1; k <= m; ++k) {
        const auto& table = r.coefficients[std::size_t(k - 1)];
        // Each dependent variable takes p + 1 rows, the constant first; only that row carries its
        // name, and its R^2 cell is blank.
        for (int j = 0; j <= p; ++j) {
            const linmultiple::Coefficient& c = table[std::size_t(j)];
            // A standard error of a singular system is unknown: "?" (and so are t and p).
            rows << QStringList{j == 0 ? names.value(k - 1) : QString(),
                                j == 0 ? QStringLiteral("Constant") : names.value(m + j - 1),
                                report::num(c.coeff),
                                report::num(c.se),
                                report::num(c.t),
                                report::num(c.p),
                                j == 0 ? QString() : report::num(c.r2)};
        }
    }
    return rows;
}

}  // namespace linmultimulti
