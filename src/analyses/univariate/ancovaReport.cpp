/*
 * Turns a finished ancova Result into the window's two outputs: HTML text with the adjusted-means
 * table and the slope test, and rows of plain strings for the groups table. Both functions only
 * read the Result, and neither looks at its error text, so a caller has to check that first.
 */
#include "analyses/univariate/ancovaReport.h"

#include <QLocale>

#include "core/numtext.h"
#include "core/reportkit.h"

using report::br;
using report::count;
using report::num;
using report::tab;

namespace ancova {

QString ancovaReport(const Result& r) {
    QString s = "<b>Test for equal means, adjusted for covariate</b><br><br><b>" + tab(100) +
                "Sum of sqrs" + tab(200) + "df" + tab(250) + "Mean square" + tab(350) + "<i>F</i>" +
                tab(450) + "<i>p</i> (same)</b><br>";
    s += "<b>Adj. mean:</b>" + tab(100) + num(r.ssMeans, 6) + tab(200) + count(r.dfMeans) +
         tab(250) + num(r.msMeans, 6) + tab(350) + num(r.F, 4) + tab(450) + num(r.p, 4) + br;
    s += "<b>Adj. error:</b>" + tab(100) + num(r.ssError, 6) + tab(200) + count(r.dfError) +
         tab(250) + num(r.msError, 6) + br;
    // Result holds no total degrees of freedom, so they are added here: 2 and 16 give 18.
    s += "<b>Adj. total:</b>" + tab(100) + num(r.ssTotal, 6) + tab(200) +
         count(r.dfMeans + r.dfError) + br + br;
    s += "<b>Homogeneity (equality) of slopes:</b><br>";
    s += "<b><i>F</i> :</b>" + tab(100) + num(r.Fslopes, 4) + br;
    s += "<b><i>p</i> (same)</b>" + tab(100) + num(r.pSlopes, 4) + br;
    return s;
}

QList<QStringList> groupRows(const Result& r, const QStringList& names) {
    const QChar dp = QLocale().decimalPoint().at(0);
    auto n5 = [dp](double v) { return std::isfinite(v) ? floatToStrG(v, 5, dp) : QString("?"); };
    QList<QStringList> rows{{QString(), "Mean", "Adjusted mean", "Slope"}};
    // Result counts its groups from 1 but names starts at 0; a name missing from the list gives an
    // empty cell.
    for (int g = 1; g <= r.G; ++g)
        rows.append({names.value(g - 1), n5(r.means[g]), n5(r.adjMeans[g]), n5(r.slopes[g])});
    return rows;
}

}  // namespace ancova
