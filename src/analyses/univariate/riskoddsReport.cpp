/*
 * Lays out the results of both calculations as HTML lines, each made by one of two small helpers
 * that share an indent, so that estimates and intervals line up. Values are only formatted here.
 */
#include "analyses/univariate/riskoddsReport.h"

#include "core/reportkit.h"

namespace riskodds {

namespace {
// The label brings its own markup and must close the tags it opens.
QString valueLine(const QString& label, double v) {
    return label + "<ind x=\"150\">" + report::num(v, 5) + "<br>";
}
QString confidenceLine(double lo, double hi) {
    return "<b>95% confidence:</b><ind x=\"150\">[" + report::num(lo, 4) + " .. " +
           report::num(hi, 4) + "]<br>";
}
}  // namespace

// Each p line belongs to the z line directly above it; as the p labels repeat, changing the order
// would make them ambiguous.
QString riskoddsReport(const RiskOdds& r) {
    QString s = valueLine("<b>Risk difference:</b>", r.rd);
    s += confidenceLine(r.rdLow, r.rdHigh);
    s += valueLine("<b><i>z pooled:</i></b>", r.zPooled);
    s += valueLine("<b><i>p</i> (same):</b>", r.pPooled);
    s += valueLine("<b><i>z unpooled:</i></b>", r.zUnpooled);
    s += valueLine("<b><i>p</i> (same):</b>", r.pUnpooled);
    s += "<hr><br>";
    s += valueLine("<b>Risk ratio:</b>", r.rr);
    s += confidenceLine(r.rrLow, r.rrHigh);
    s += valueLine("<b><i>z:</i></b>", r.zRR);
    s += valueLine("<b><i>p</i> (ratio=1):</b>", r.pRR);
    s += "<hr><br>";
    s += valueLine("<b>Odds ratio:</b>", r.oddsRatio);
    s += confidenceLine(r.orLow, r.orHigh);
    s += valueLine("<b><i>z:</i></b>", r.zOR);
    s += valueLine("<b><i>p</i> (ratio=1):</b>", r.pOR);
    return s;
}

// S and V are left out, being only the steps towards chi2.
QString mantelcochranReport(const MantelCochran& m) {
    return valueLine("<b>chi<sup>2</sup><sub>MH</sub></b>:", m.chi2) +
           valueLine("<b><i>p</i> (same)</b>:", m.p) +
           valueLine("<b>Common odds ratio</b>:", m.oddsRatio);
}

}  // namespace riskodds
