// Reports of the several-sample window, and the analysis-of-variance table lines the other
// analysis-of-variance windows write in the same way.
#pragma once

#include <QString>
#include <QStringList>

#include "analyses/univariate/anovaCalc.h"

namespace anova {

// Tab stops of an analysis-of-variance table: sum of squares, df, mean square, F and p.
struct AnovaTabs {
    int ss = 100, df = 200, ms = 250, f = 350, p = 450;
};

// "<b><ind ..>Sum of sqrs<ind ..>df<ind ..>Mean square<ind ..><i>F</i><ind ..><i>p</i>
// (same)</b><br>"
QString anovaHeader(const AnovaTabs& t = {});
// "<b>label:</b>" and the sum of squares, df and mean square (6 significant digits), then F and p
// (4 digits), ended by "<br>". label is markup.
QString anovaRow(const QString& label, double ss, int df, double ms, double F, double p,
                 const AnovaTabs& t = {});
// The same without F and p.
QString anovaRow(const QString& label, double ss, int df, double ms, const AnovaTabs& t = {});
// "<b>label:</b>" with a sum of squares and df, no line break.
QString anovaTotal(const QString& label, double ss, int df, const AnovaTabs& t = {});

// The two Levene lines of the one-way and repeated-measures windows (p or "N/A"), with the
// blank line after them.
QString leveneLines(const LeveneResult& means, const LeveneResult& medians);

// The "One-way ANOVA" page; "ANOVA failed" when the analysis failed.
QString onewayReport(const OnewayResult& r);
// The "Kruskal-Wallis" page.
QString kruskalReport(const KruskalResult& r);

// A number of the pairwise tables (4 significant digits, "?" when undefined).
QString tableNumber(double v);

}  // namespace anova
