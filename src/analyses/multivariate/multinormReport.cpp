/*
 * Lays out the Mardia tests as rows under shared tab stops, followed by the omnibus test as two
 * label and value lines.
 */
#include "analyses/multivariate/multinormReport.h"

#include "core/reportkit.h"

namespace multinorm {

QString multinormReport(const MultinormResult& r) {
    using namespace report;
    const auto n4 = [](double v) { return num(v, 4); };
    QString s = bold("Mardia tests") + br + br;
    s += bold("Parameter" + tab(tab100) + "Value" + tab(tab200) + "Statistic" + tab(tab300) + "df" +
              tab(tab350) + italic("p") + " (normal)") +
         br;
    s += bold("Skewness:") + tab(tab100) + n4(r.b1p) + tab(tab200) + n4(r.A) + tab(tab300) +
         n4(r.df) + tab(tab350) + n4(r.pSkew) + br;
    // The value column stays empty because the correction changes the statistic, not the skewness
    // above.
    s += bold("Skewness, small") + br + bold("sample corrected:") + tab(tab200) + n4(r.Acorr) +
         tab(tab300) + n4(r.df) + tab(tab350) + n4(r.pSkewCorr) + br;
    // The statistic is a normal z, so there are no degrees of freedom to show.
    s += bold("Kurtosis:") + tab(tab100) + n4(r.b2p) + tab(tab200) + n4(r.z) + tab(tab350) +
         n4(r.pKurt) + br + br;
    s += bold("Doornik and Hansen omnibus") + br;
    // Without an omnibus result Ep and its p were never set, hence the text.
    s += bold(italic("E<sub>p</sub>") + ":") + tab(tab100) + (r.omnibus ? n4(r.Ep) : "N/A") + br;
    s += bold(italic("p") + " (normal):") + tab(tab100) + (r.omnibus ? n4(r.pOmnibus) : "N/A") + br;
    return s;
}

}  // namespace multinorm
