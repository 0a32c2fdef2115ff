/*
 * Turns a Fit into the texts of the window, one function for the labels and one for the table.
 * Both check the fit's own error first and return blanks or no rows, so a stopped model shows no
 * numbers.
 */
#include "analyses/fitting/abundanceReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace abundance {

QStringList labelTexts(int model, const Fit& f) {
    // The list has four entries in every case, so a caller can index all of them; a broken stick
    // fit leaves the first two blank.
    QStringList t{"", "", "", ""};
    if (!f.error.isEmpty()) return t;
    switch (model) {
        case Geometric:
            t[0] = "k: " + report::num(f.k, 4);
            break;
        case LogSeries:
            t[0] = "alpha: " + report::num(f.alpha, 4);
            t[1] = "x:     " + report::num(f.x, 4);
            break;
        case LogNormal:
            t[0] = "Mean:     " + report::num(f.mean, 4);
            t[1] = "Variance: " + report::num(f.variance, 4);
            break;
        default:
            break;
    }
    t[2] = "chi^2: " + report::num(f.chi.chsq, 4);
    t[3] = "p(same): " + report::num(f.chi.prob, 4);
    return t;
}

QList<QStringList> gridRows(int model, const Fit& f, bool logScale) {
    QList<QStringList> rows;
    if (!f.error.isEmpty()) return rows;
    if (model == LogNormal) {
        rows.append({"Octave", "Species", "Model"});
        // The curve has two points per octave, so octave i is its point 2i - 1: octave 3 reads
        // curveY[5], at x = 3.
        for (int i = 1; i <= 16; ++i)
            rows.append({QString::number(i), report::num(f.observed[std::size_t(i)]),
                         report::num(f.curveY[std::size_t(2 * i - 1)])});
        return rows;
    }
    rows.append({"Rank", logScale ? "Log abund." : "Abundance", "Model"});
    auto v = [&](double x) { return report::num(logScale ? std::log10(x) : x); };
    for (int i = 1; i < int(f.expected.size()); ++i)
        rows.append(
            {QString::number(i), v(f.observed[std::size_t(i)]), v(f.expected[std::size_t(i)])});
    return rows;
}

}  // namespace abundance
