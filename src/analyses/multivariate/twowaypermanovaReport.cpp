#include "analyses/multivariate/twowaypermanovaReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace twowaypermanova {

namespace {

// The table's tab stops: sum of squares, df, mean square, F and p. A bold heading that reaches
// the next stop ("Mean square") is kept a space clear of its neighbour by the report text.
constexpr int ssAt = 100, dfAt = 180, msAt = 220, fAt = 300, pAt = 380;

// A residual of zero (every cell's rows alike) divides a positive mean square by zero: the
// effect's F is infinite, said in words; an undefined F (0/0) stays "?".
QString fText(double F) {
    return std::isinf(F) && F > 0 ? QStringLiteral("Infinite") : report::num(F, 5);
}

}  // namespace

QString twowaypermanovaReport(const Tmyarray& a, const TwowayPermanovaResult& r) {
    using report::esc;
    using report::num;
    using report::tab;
    // Every line but Total has a mean square; one beyond the double range shows "?" in its
    // cell, so that F and p stay under their headings.
    enum Columns { Sums, WithMeanSquare, WithTest };
    const auto row = [](const QString& name, const Effect& e, Columns columns) {
        QString s =
            "<b>" + name + "</b>" + tab(ssAt) + num(e.ss, 5) + tab(dfAt) + QString::number(e.df);
        if (columns != Sums) s += tab(msAt) + num(e.ms, 5);
        if (columns == WithTest) s += tab(fAt) + fText(e.F) + tab(pAt) + num(e.p, 5);
        return s + "<br>";
    };
    return "<b>Two-way PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b>" + tab(report::tab100) +
           QString::number(r.P) + "<br><br>" + "<b>Source" + tab(ssAt) + "Sum of sqrs" + tab(dfAt) +
           "df" + tab(msAt) + "Mean square" + tab(fAt) + "<i>F</i>" + tab(pAt) +
           "<i>p</i></b><br>" + row(esc(a.group1name), r.A, WithTest) +
           row(esc(a.group2name), r.B, WithTest) + row("Interaction", r.AB, WithTest) +
           row("Residual", r.residual, WithMeanSquare) + row("Total", r.total, Sums);
}

}  // namespace twowaypermanova
