/*
 * Turns a finished TwoRepResult into the ANOVA table, effects first and their error terms below.
 */
#include "analyses/univariate/twowayrepmeasReport.h"

#include "analyses/univariate/anovaReport.h"

namespace twowayrepmeas {

QString tworepReport(const TwoRepResult& t) {
    QString s = anova::anovaHeader();
    s += anova::anovaRow("Factor A", t.SSA, t.dfA, t.MSA, t.FA, t.pA);
    s += anova::anovaRow("Factor B", t.SSB, t.dfB, t.MSB, t.FB, t.pB);
    s += anova::anovaRow("A x B", t.SSAB, t.dfAB, t.MSAB, t.FAB, t.pAB);
    // The subject interactions are the denominators of the F ratios above, in the same order, so
    // they carry no F or p themselves.
    s += anova::anovaRow("A x subj", t.SSAS, t.dfAS, t.MSAS);
    s += anova::anovaRow("B x subj", t.SSBS, t.dfBS, t.MSBS);
    s += anova::anovaRow("A x B x sub", t.SSABS, t.dfABS, t.MSABS);
    s += anova::anovaTotal("Total", t.SST, t.dfT);
    return s;
}

}  // namespace twowayrepmeas
