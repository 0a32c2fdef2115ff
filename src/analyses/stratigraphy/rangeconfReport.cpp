/*
 * Formats a computed Result as HTML, one block per kind of interval, or passes its error text
 * through unchanged.
 */
#include "analyses/stratigraphy/rangeconfReport.h"

#include "core/numtext.h"

namespace rangeconf {

namespace {

QString intervalBlock(const QString& heading, const std::array<Interval, 3>& intervals,
                      const QString& lastEnd) {
    // The labels pair with the intervals by index, so their order must follow rangeconf::levels.
    static const char* const starts[] = {"80% conf: (", "95% conf: (", "99% conf: ("};
    QString s = heading;
    for (std::size_t k = 0; k < intervals.size(); ++k) {
        // The last line takes the caller's ending, which sets the blank line between blocks.
        s += starts[k] + floatToStrG(intervals[k].lo, 5) + ", " + floatToStrG(intervals[k].hi, 5) +
             (k + 1 < intervals.size() ? QString(")<br>") : lastEnd);
    }
    return s;
}

}  // namespace

QString rangeconfReport(const Result& r) {
    if (!r.error.isEmpty()) return r.error;
    return intervalBlock("<b>Oldest occurrence</b><br>", r.oldest, ")<br><br>") +
           intervalBlock("<b>Youngest occurrence</b><br>", r.youngest, ")<br><br>") +
           intervalBlock("<b>Total range:</b><br>", r.total, ")<br>");
}

}  // namespace rangeconf
