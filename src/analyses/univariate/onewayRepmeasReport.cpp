#include "analyses/univariate/onewayRepmeasReport.h"

#include "analyses/univariate/anovaReport.h"
#include "core/reportkit.h"

using namespace report;

namespace onewayrepmeas {

QString anovaReport(const RepmeasResult& r) {
    if (!r.ok) return QStringLiteral("ANOVA failed");
    const anova::AnovaTabs t{150, 250, 300, 400, 500};
    QString s = bold("Test for equal means") + br + br + anova::anovaHeader(t);
    s += anova::anovaRow("Between groups", r.SSB, r.dfb, r.MSB, r.F, r.p, t);
    s += anova::anovaRow("Within groups", r.SSW, r.dfw, r.MSW, t);
    s += anova::anovaRow("Error", r.SSerr, r.dferr, r.MSerr, t);
    s += anova::anovaRow("Between subjects", r.SSsubj, r.dfsubj, r.MSsubj, t);
    s += anova::anovaTotal("Total", r.SSB + r.SSW, r.dfb + r.dfw, t) + br + br;
    s += anova::leveneLines(r.leveneMeans, r.leveneMedians);
    return s;
}

QString friedmanReport(const FriedmanResult& f) {
    QString s = bold("Test for equal medians") + br + br;
    s += labelValue("chi<sup>2</sup>:", num(f.chi2), tab200) + tab(tab300) +
         bold("Degrees of freedom:") + tab(tab450) + count(f.df) + br;
    s += line("chi<sup>2</sup>, tie corrected:", num(f.chi2t), tab200);
    s += line("chi<sup>2</sup>, continuity corrected:", num(f.chi2cc), tab200);
    s += line("<i>p</i> (same), asymptotic:", num(f.pAsymptotic), tab200);
    if (f.exactTable) s += line("<i>p</i> (same), exact:", num(f.pExact), tab200);
    return s;
}

}  // namespace onewayrepmeas
