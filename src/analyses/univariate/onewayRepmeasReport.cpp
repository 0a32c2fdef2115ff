/*
 * Lays out the results of the repeated-measures ANOVA and of Friedman's test as HTML, taking each
 * number from the result records. Only the totals are formed here.
 */
#include "analyses/univariate/onewayRepmeasReport.h"

#include "analyses/univariate/anovaReport.h"
#include "core/reportkit.h"

namespace onewayrepmeas {

QString anovaReport(const RepmeasResult& r) {
    if (!r.error.isEmpty()) return QString();
    const anova::AnovaTabs t{150, 250, 300, 400, 500};
    QString s =
        report::bold("Test for equal means") + report::br + report::br + anova::anovaHeader(t);
    // F and p stand on this row but rest on the Error row: F is MSB / MSerr, not MSB / MSW.
    s += anova::anovaRow("Between groups", r.SSB, r.dfb, r.MSB, r.F, r.p, t);
    s += anova::anovaRow("Within groups", r.SSW, r.dfw, r.MSW, t);
    s += anova::anovaRow("Error", r.SSerr, r.dferr, r.MSerr, t);
    s += anova::anovaRow("Between subjects", r.SSsubj, r.dfsubj, r.MSsubj, t);
    // Error and Between subjects are the two parts of Within groups, so adding them would count
    // them twice. For n = 10 and k = 3 the df are 2 + 27 = 29, with 27 = 18 + 9.
    s += anova::anovaTotal("Total", r.SSB + r.SSW, r.dfb + r.dfw, t) + report::br + report::br;
    s += anova::leveneLines(r.leveneMeans, r.leveneMedians);
    return s;
}

QString friedmanReport(const FriedmanResult& f) {
    QString s = report::bold("Test for equal medians") + report::br + report::br;
    s += report::labelValue("chi<sup>2</sup>:", report::num(f.chi2), report::tab200) +
         report::tab(report::tab300) + report::bold("Degrees of freedom:") +
         report::tab(report::tab450) + report::count(f.df) + report::br;
    s += report::line("chi<sup>2</sup>, tie corrected:", report::num(f.chi2t), report::tab200);
    s += report::line("chi<sup>2</sup>, continuity corrected:", report::num(f.chi2cc),
                      report::tab200);
    s += report::line("<i>p</i> (same), asymptotic:", report::num(f.pAsymptotic), report::tab200);
    // exactTable depends on k and n alone, so the line also appears when ties in every row leave
    // pExact NAN.
    if (f.exactTable)
        s += report::line("<i>p</i> (same), exact:", report::num(f.pExact), report::tab200);
    return s;
}

}  // namespace onewayrepmeas
