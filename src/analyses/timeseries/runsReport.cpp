/*
 * Builds the report text from a finished RunsResult by appending one labelled line per figure,
 * with no calculation of its own.
 */
#include "analyses/timeseries/runsReport.h"

#include "core/reportkit.h"

namespace runs {

QString runsReport(const RunsResult& r) {
    using namespace report;
    QString s = line("<i>N</i><sub>1</sub>:", count(r.N1));
    s += line("<i>N</i><sub>2</sub>:", count(r.N2));
    s += line("Runs:", count(r.R));
    s += line("Expected runs:", num(r.E, 5));
    // Z and p still hold NaN when r.defined is false, so a word takes their place.
    if (r.defined) {
        s += line("<i>Z</i>", num(r.Z, 5));
        s += line("<i>p</i>(random):", num(r.p, 5));
    } else {
        s += line("<i>Z</i>", "Undefined");
        s += line("<i>p</i>(random):", "Undefined");
    }
    s += line("Monte Carlo <i>p</i>:", num(r.monteCarloP, 5));
    return s;
}

}  // namespace runs
