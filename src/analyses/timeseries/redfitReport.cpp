/*
 * Turns a finished RedfitResult into display text: the columns of the Numbers grid and the short
 * strings for the value labels, with no state of its own.
 */
#include "analyses/timeseries/redfitReport.h"

#include "core/numtext.h"

namespace redfit {

std::vector<QStringList> numbersCells(const RedfitResult& r) {
    const bool mc = r.mctest;
    // Without Monte Carlo the ci arrays are not filled, so their four columns are left out; the
    // header loop runs over cells, not header, and thus stops at "chi2 crit.".
    std::vector<QStringList> cells(mc ? 12 : 8);
    const QStringList header = {"Freq",     "Power",    "Theor.AR(1)", "chi2 80%",
                                "chi2 90%", "chi2 95%", "chi2 99%",    "chi2 crit.",
                                "MoCa 80%", "MoCa 90%", "Moca 95%",    "Moca 99%"};
    for (std::size_t c = 0; c < cells.size(); ++c) cells[c] << header[int(c)];
    const TarrayD& power = mc ? r.gxxc : r.gxx;
    for (int i = 1; i <= r.nout; ++i) {
        const std::size_t k = std::size_t(i);
        const double g = r.gredth[k];
        // The chi-square levels are the red-noise value scaled by one factor for the whole
        // spectrum: with g = 2 and fac95 = 3 the 95% cell reads 6.
        const double values[] = {r.freq[k],   power[k],    g,           r.fac80 * g,
                                 r.fac90 * g, r.fac95 * g, r.fac99 * g, r.faccrit * g};
        for (int c = 0; c < 8; ++c) cells[std::size_t(c)] << floatToStrG(values[c], 5);
        if (mc) {
            cells[8] << floatToStrG(r.ci80[k], 5);
            cells[9] << floatToStrG(r.ci90[k], 5);
            cells[10] << floatToStrG(r.ci95[k], 5);
            cells[11] << floatToStrG(r.ci99[k], 5);
        }
    }
    return cells;
}

QString tauText(double tau) {
    return floatToStrG(tau, 5);
}

QString labelText(double v) {
    return floatToStrG(v, 4);
}

}  // namespace redfit
