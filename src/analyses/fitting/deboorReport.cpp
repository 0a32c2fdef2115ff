#include "analyses/fitting/deboorReport.h"

#include <QLocale>
#include <cmath>

#include "core/numtext.h"
#include "core/specfun.h"

namespace deboor {

namespace {

QString deboorNum(double v, int digits) {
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
        const double prob = std::isfinite(chi2) ? GAMMQ(0.5, chi2 / 2) : NAN;
        rows.append({rownames.value(j - 1), deboorNum(x[j], 5), deboorNum(y[j], 5),
                     deboorNum(expy[j], 5), deboorNum(dy[j], 5), deboorNum(r, 5),
                     deboorNum(chi2, 5), deboorNum(prob, 5), deboorNum(std::fabs(r) / 0.674, 5)});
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
        QStringList row{deboorNum(interpx[k], 15), deboorNum(interpy[k], 15)};
        if (boot) row << deboorNum(boot->interplo[k], 15) << deboorNum(boot->interphi[k], 15);
        if (k < ninterp) {
            row << deboorNum(diff[k], 15);
            if (boot) row << deboorNum(boot->difflo[k], 15) << deboorNum(boot->diffhi[k], 15);
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace deboor
