#include "analyses/univariate/riskoddsReport.h"

#include "core/reportkit.h"

namespace riskodds {

namespace {
QString riskoddsLine(const QString& label, double v) {
    return label + "<ind x=\"150\">" + report::num(v, 5) + "<br>";
}
QString riskoddsConfidence(double lo, double hi) {
    return "<b>95% confidence:</b><ind x=\"150\">[" + report::num(lo, 4) + " .. " +
           report::num(hi, 4) + "]<br>";
}
}  // namespace

QString riskoddsReport(const RiskOdds& r) {
    QString s = riskoddsLine("<b>Risk difference:</b>", r.rd);
    s += riskoddsConfidence(r.rdLow, r.rdHigh);
    s += riskoddsLine("<b><i>z pooled:</i></b>", r.zPooled);
    s += riskoddsLine("<b><i>p</i> (same):</b>", r.pPooled);
    s += riskoddsLine("<b><i>z unpooled:</i></b>", r.zUnpooled);
    s += riskoddsLine("<b><i>p</i> (same):</b>", r.pUnpooled);
    s += "<hr><br>";
    s += riskoddsLine("<b>Risk ratio:</b>", r.rr);
    s += riskoddsConfidence(r.rrLow, r.rrHigh);
    s += riskoddsLine("<b><i>z:</i></b>", r.zRR);
    s += riskoddsLine("<b><i>p</i> (ratio=1):</b>", r.pRR);
    s += "<hr><br>";
    s += riskoddsLine("<b>Odds ratio:</b>", r.oddsRatio);
    s += riskoddsConfidence(r.orLow, r.orHigh);
    s += riskoddsLine("<b><i>z:</i></b>", r.zOR);
    s += riskoddsLine("<b><i>p</i> (ratio=1):</b>", r.pOR);
    return s;
}

QString mantelcochranReport(const MantelCochran& m) {
    return riskoddsLine("<b>chi<sup>2</sup><sub>MH</sub></b>:", m.chi2) +
           riskoddsLine("<b><i>p</i> (same)</b>:", m.p) +
           riskoddsLine("<b>Common odds ratio</b>:", m.oddsRatio);
}

}  // namespace riskodds
