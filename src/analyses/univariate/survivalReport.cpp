/*
 * Formats survival results without computing any: testsReport joins HTML blocks into the report
 * text, and tableRows lays the Kaplan-Meier tables side by side as text cells. Both only read
 * their arguments, so the calculations must be finished before.
 */
#include "analyses/univariate/survivalReport.h"

#include <QLocale>
#include <algorithm>

#include "core/numtext.h"
#include "core/reportkit.h"

using report::br;
using report::num;
using report::tab;

namespace survival {

namespace {

QString averagesBlock(const QString& name, const Averages& a) {
    return "<b>" + report::esc(name) + "</b><br><b>Average time:</b>" + tab(100) + num(a.time, 5) +
           tab(200) + "<b>Average hazard:</b>" + tab(300) + num(a.hazard, 5) + br + br;
}

QString testBlock(const QString& title, const Test& t) {
    // Zero variance leaves chi2 and p as NAN, so only the failure line is printed.
    if (t.zeroVariance) return "<b>" + title + " failed</b><br>";
    return "<b>" + title + "</b><br><b>chi<sup>2</sup>:</b>" + tab(100) + num(t.chi2, 5) +
           tab(200) + "<b><i>p</i> (same):</b>" + tab(300) + num(t.p, 5) + br + br;
}

}  // namespace

QString testsReport(const QString& name1, const Averages& a1, const QString& name2,
                    const Averages* a2, const Tests* tests) {
    QString s = averagesBlock(name1, a1);
    // a2 and tests are each optional: a null pointer leaves out its blocks, as for a single group.
    if (a2) s += averagesBlock(name2, *a2);
    if (tests) {
        s += testBlock("Log rank test", tests->logrank);
        s += testBlock("Wilcoxon test", tests->wilcoxon);
        s += testBlock("Tarone-Ware test", tests->taroneWare);
    }
    return s;
}

QList<QStringList> tableRows(const std::vector<KaplanMeier>& tables) {
    int rows = 0;
    for (const KaplanMeier& k : tables) rows = std::max(rows, k.nt);
    const QChar dp = QLocale().decimalPoint().at(0);
    QList<QStringList> out;
    QStringList header;
    for (std::size_t j = 0; j < tables.size(); ++j)
        header << "t"
               << "S";
    out.append(header);
    for (int r = 1; r <= rows; ++r) {
        QStringList row;
        for (const KaplanMeier& k : tables) {
            // Shorter tables are padded with empty cells, so each row has two cells per group and
            // later groups stay under their own headings.
            if (r <= k.nt)
                row << floatToStrG(k.t[r], 4, dp) << floatToStrG(k.S[r], 4, dp);
            else
                row << QString() << QString();
        }
        out.append(row);
    }
    return out;
}

}  // namespace survival
