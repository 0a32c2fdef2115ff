/*
 * Turns a finished fit into the strings the window displays, one set for its labels and one table
 * of residuals. Both functions keep no state and refit nothing: they take amplitudes, phases and
 * fitted values from the model and the fit, which must belong together.
 */
#include "analyses/fitting/sinusoidalReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace sinusoidal {

LabelTexts labelTexts(const Model& m, const Fit& f) {
    LabelTexts t;
    // NaN marks a statistic without residual degrees of freedom: with n equal to f.ma both p and
    // the criterion read NA.
    auto orNA = [](double v) { return std::isnan(v) ? QStringLiteral("NA") : report::num(v); };
    t.constant = report::num(f.a[1], 4);
    t.chi2 = report::num(f.chisq);
    t.r2 = report::num(f.r2);
    t.akaike = orNA(f.aicc);
    t.p = orNA(f.p);
    // Runs to maxPartials, not numharms, because the window reads all eight entries and the blanks
    // clear texts of an earlier, larger fit.
    for (int k = 1; k <= maxPartials; ++k) {
        if (k <= m.numharms) {
            t.amplitudes << report::num(amplitude(m, f, k), 4);
            t.phases << (m.phase == Free ? report::num(phase(m, f, k), 4) : QString());
        } else {
            t.amplitudes << QString();
            t.phases << QString();
        }
    }
    return t;
}

QList<QStringList> residualRows(const Model& m, const Fit& f, const TarrayD& x, const TarrayD& y,
                                int n) {
    QList<QStringList> rows;
    rows.append({"Given x", "Given y", "Fitted y", "Residual"});
    for (int i = 1; i <= n; ++i) {
        const double fit = value(m, f, x[std::size_t(i)]);
        rows.append({report::num(x[std::size_t(i)], 6), report::num(y[std::size_t(i)], 6),
                     report::num(fit, 6), report::num(y[std::size_t(i)] - fit, 6)});
    }
    return rows;
}

}  // namespace sinusoidal
