/*
 * Turns a finished test result into HTML text, the numbers first and then one verdict sentence
 * chosen by the trend. It does not look at the error field, so a caller has to deal with a refused
 * test beforehand.
 */
#include "analyses/timeseries/mannkendallReport.h"

#include "core/reportkit.h"

namespace mannkendall {

QString mannkendallReport(const MannKendallResult& r) {
    using namespace report;
    QString s = line("<i>S</i> :", count(r.S));
    if (!r.exact) s += line("<i>Z</i> :", num(r.Z, 5));
    s += line("<i>p</i> (no trend):", num(r.p, 5));
    switch (r.trend) {
        case Trend::Increasing:
            s += "<br>There is a statistically significant increasing trend<br>";
            break;
        case Trend::Decreasing:
            s += "<br>There is a statistically significant decreasing trend<br>";
            break;
        case Trend::None:
            s += "<br>There is no statistically significant trend<br>";
    }
    return s;
}

}  // namespace mannkendall
