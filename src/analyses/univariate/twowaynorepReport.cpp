/*
 * Lays out a finished NorepResult as an HTML table with one line per source of variation. It
 * computes nothing and does not look at t.error, so the caller checks that first.
 */
#include "analyses/univariate/twowaynorepReport.h"

#include "analyses/univariate/anovaReport.h"
#include "core/reportkit.h"

namespace twowaynorep {

QString norepReport(const NorepResult& t) {
    using report::br;
    QString s = report::bold("Test for equal means") + br + br + anova::anovaHeader();
    s += anova::anovaRow("Rows", t.SSrows, t.dfrows, t.MSrows, t.Frows, t.prows);
    s += anova::anovaRow("Columns", t.SScols, t.dfcols, t.MScols, t.Fcols, t.pcols);
    s += anova::anovaRow("Error", t.SSE, t.dfE, t.MSE);
    s += anova::anovaTotal("Total", t.SST, t.dfT) + br + br;
    return s;
}

}  // namespace twowaynorep
