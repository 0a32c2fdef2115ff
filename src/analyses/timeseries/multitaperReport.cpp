/*
 * Lays out the spectra as table columns, each a caption followed by the values of one result
 * vector.
 */
#include "analyses/timeseries/multitaperReport.h"

#include "core/numtext.h"

namespace multitaper {

std::vector<QStringList> numbersCells(const MultitaperResult& r) {
    std::vector<QStringList> cells(6);
    const QStringList header = {"Frequency", "Multitaper",  "F values",
                                "DOF",       "Periodogram", "Smoothed"};
    // Must keep the order of header, since both are indexed by the same c.
    const TarrayD* columns[] = {&r.freqvec, &r.spec,        &r.Fvalues,
                                &r.dof,     &r.naive_spec2, &r.smoothspec};
    for (int c = 0; c < 6; ++c) {
        cells[std::size_t(c)] << header[c];
        for (int f = 1; f <= r.nf; ++f)
            cells[std::size_t(c)] << floatToStrG((*columns[c])[std::size_t(f)], 5);
    }
    return cells;
}

}  // namespace multitaper
