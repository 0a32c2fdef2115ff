/*
 * Turns the arrays of a finished spline fit into rows of text for two result tables. Both builders
 * read arrays indexed from 1, put a header row first and send every number through one formatter,
 * so a value that is not finite appears as "?" and the decimal point follows the locale. The only
 * arithmetic is the residual of each point and what derives from it.
 */
#include "analyses/fitting/deboorReport.h"

#include <QLocale>
#include <cmath>

#include "core/numtext.h"
#include "core/specfun.h"

namespace deboor {

namespace {

QString numberOrQuery(double v, int digits) {
    if (!std::isfinite(v)) return "?";
    return floatToStrG(v, digits, QLocale().decimalPoint().at(0));
}

}  // namespace

QList<QStringList> givenPointsRows(const QStringList& rownames, const TarrayD& x, const TarrayD& y,
                                   const TarrayD& dy, const TarrayD& expy, int npoints) {
    QList<QStringList> rows{
        {QString(), "x", "y", "ys", "s(y)", "y-ys", "chi^2", "prob", "s(y)@p=.5"}};
    for (int j = 1; j <= npoints; ++j) {
        const double r = y[j] - expy[j];
        const double chi2 = (r / dy[j]) * (r / dy[j]);
        // A zero s(y) or a spline value that is not finite makes chi2 infinite or NaN; GAMMQ is
        // then skipped and the cell shows "?". A residual of 0.4 with s(y) = 0.2 gives chi2 = 4
        // and a probability of about 0.046.
        const double prob = std::isfinite(chi2) ? GAMMQ(0.5, chi2 / 2) : NAN;
        rows.append({rownames.value(j - 1), numberOrQuery(x[j], 5), numberOrQuery(y[j], 5),
                     numberOrQuery(expy[j], 5), numberOrQuery(dy[j], 5), numberOrQuery(r, 5),
                     numberOrQuery(chi2, 5), numberOrQuery(prob, 5),
                     numberOrQuery(std::fabs(r) / 0.674, 5)});
    }
    return rows;
}

QList<QStringList> interpolationRows(const TarrayD& interpx, const TarrayD& interpy,
                                     const TarrayD& diff, int ninterp, const BootResult* boot) {
    QList<QStringList> rows;
    if (boot)
        rows.append({"x", "ys", "Lower 95% point", "Upper 95% point", "Difference",
                     "Diff lower 95%", "Diff upper 95%"});
    else
        rows.append({"x", "ys", "Difference"});
    for (int k = 1; k <= ninterp; ++k) {
        QStringList row{numberOrQuery(interpx[k], 15), numberOrQuery(interpy[k], 15)};
        if (boot)
            row << numberOrQuery(boot->interplo[k], 15) << numberOrQuery(boot->interphi[k], 15);
        // ninterp positions have ninterp - 1 differences, so the last row is shorter than the
        // header.
        if (k < ninterp) {
            row << numberOrQuery(diff[k], 15);
            if (boot)
                row << numberOrQuery(boot->difflo[k], 15) << numberOrQuery(boot->diffhi[k], 15);
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace deboor
