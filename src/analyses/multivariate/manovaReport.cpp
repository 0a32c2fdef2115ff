/*
 * Lays out the overall test results as formatted text, with Wilks' lambda on the left and Pillai's
 * trace on the right, one quantity per line.
 */
#include "analyses/multivariate/manovaReport.h"

#include "core/reportkit.h"

namespace manova {

namespace {

QString statisticsRow(const QString& wilksLabel, const QString& wilks, const QString& pillaiLabel,
                      const QString& pillai) {
    using namespace report;
    // The fixed tab stops keep the four columns aligned across the separately built rows.
    return bold(wilksLabel) + tab(tab100) + wilks + tab(tab200) + bold(pillaiLabel) + tab(tab300) +
           pillai + br;
}

}  // namespace

QString manovaReport(const Tests& t) {
    using report::num;
    const QString F = report::italic("F") + ":";
    const QString p = report::italic("p") + "(same):";
    // The flags set by overall decide the words: wilksError replaces both F and p on the left,
    // while big replaces only F on the right, where p prints as the 0 stored with it.
    return statisticsRow(QString::fromUtf8("Wilks\u00b4 lambda:"), num(t.wilks, 4),
                         "Pillai trace:", num(t.pillai, 4)) +
           statisticsRow("df1:", num(t.df1, 4), "df1:", num(t.df1P, 4)) +
           statisticsRow("df2:", num(t.df2, 4), "df2:", num(t.df2P, 4)) +
           statisticsRow(F, t.wilksError ? "error" : num(t.F, 4), F, t.big ? "Big" : num(t.FP, 4)) +
           statisticsRow(p, t.wilksError ? "error" : num(t.pW, 4), p, num(t.pP, 4));
}

}  // namespace manova
