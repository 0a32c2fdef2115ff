/*
 * Formats a multivariate regression for display: report() writes the HTML statistics and table()
 * the grid in one of its three forms. Neither refits anything; residuals and predictions are
 * worked out on demand from the stored slopes and intercepts.
 */
#include "analyses/fitting/linmultivarReport.h"

#include "core/reportkit.h"

namespace linmultivar {

QString report(const Result& r) {
    const QString tab = report::tab(100);
    QString s = "<b>Overall statistics</b><br><b><i>R</i><sup>2</sup>:</b>" + tab +
                report::num(r.R2, 4) + "<br>";
    s += "<b>MSE:</b>" + tab + report::num(r.MSE, 4) + "<br><br>";
    s += "<b>MANOVA</b><br>";
    // R2 and MSE are set before the MANOVA is tried, so they are printed even when it fails.
    // Lambda and the values after it are then still NaN, hence the early return.
    if (r.manovaFailed) return s + "<b>FAILED</b>";
    s += QString::fromUtf8("<b>Wilks\u00b4 lambda:</b>") + tab + report::num(r.lambda, 4) + "<br>";
    // Lambda is valid at this point and stays in the report; only F, the degrees of freedom and p
    // are left out.
    if (r.FFailed) return s + "<b>FAILED</b>";
    s += "<b><i>F</i>:</b>" + tab + report::num(r.F, 4) + "<br>";
    s += "<b>df1:</b>" + tab + report::count(std::llround(r.df1)) + "<br>";
    s += "<b>df2:</b>" + tab + report::num(r.df2, 4) + "<br>";
    s += "<b><i>p</i>(regr):</b>" + tab + report::num(r.p, 4) + "<br>";
    return s;
}

QList<QStringList> table(const Result& r, TableKind kind, const TarrayD& orgx, const TarrayDD& a,
                         int M, int N, const QStringList& names) {
    QList<QStringList> rows;
    if (kind == TableKind::Coefficients) {
        rows << QStringList{"Variable", "Slope", "Error", "Intercept", "Error", "r", "p"};
        for (int j = 1; j <= N - 1; ++j) {
            const Variate& v = r.variates[std::size_t(j - 1)];
            rows << QStringList{
                names.value(j),           report::num(v.slope),        report::num(v.errslope),
                report::num(v.intercept), report::num(v.errintercept), report::num(v.r),
                report::num(v.p)};
        }
        return rows;
    }
    rows << names.mid(0, N);
    for (int i = 1; i <= M; ++i) {
        QStringList row;
        // The fit used the column mean for this x, but the row shows "?" and blanks, padded to N
        // cells to match the header.
        if (isMissing(orgx[std::size_t(i)])) {
            row << "?";
            for (int j = 1; j < N; ++j) row << QString();
        } else {
            const double x = orgx[std::size_t(i)];
            row << report::num(x);
            for (int j = 1; j < N; ++j) {
                // With slope 2, intercept 1 and x = 3, f is 7; a y of 8 leaves the residual 1. A
                // missing y counts as its column mean, since a is the imputed data.
                const double f = predict(r, j, x);
                row << report::num(
                    kind == TableKind::Residuals ? a[std::size_t(i)][std::size_t(j + 1)] - f : f);
            }
        }
        rows << row;
    }
    return rows;
}

}  // namespace linmultivar
