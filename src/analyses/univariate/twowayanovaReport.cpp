/*
 * Lays out a finished two-way result as table rows, choosing the row names and the interaction
 * line by the nested flag.
 */
#include "analyses/univariate/twowayanovaReport.h"

#include "analyses/univariate/anovaReport.h"
#include "core/reportkit.h"

namespace twowayanova {

QString twowayReport(const TwowayResult& t, const QString& g1, const QString& g2) {
    // Fail alone is caught here; a Refused result would still be laid out as a table, so the
    // caller has to stop before this.
    if (t.outcome == Outcome::Fail) return QStringLiteral("FAIL");
    const QString a = report::esc(g1), b = report::esc(g2);
    QString s = anova::anovaHeader();
    s += anova::anovaRow(a, t.SSA, t.dfA, t.MSA, t.FA, t.pA);
    s += anova::anovaRow(t.nested ? b + "(" + a + ")" : b, t.SSB, t.dfB, t.MSB, t.FB, t.pB);
    if (!t.nested) s += anova::anovaRow("Interaction", t.SSAB, t.dfAB, t.MSAB, t.FAB, t.pAB);
    s += anova::anovaRow("Within", t.SSW, t.dfW, t.MSW);
    s += anova::anovaTotal("Total", t.SST, t.dfT) + report::br;
    return s;
}

}  // namespace twowayanova
