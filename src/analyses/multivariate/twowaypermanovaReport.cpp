#include "analyses/multivariate/twowaypermanovaReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace twowaypermanova {

namespace {

// The table's tab stops: sum of squares, df, mean square, F and p. Each column holds its bold
// heading ("Sum of sqrs", "Mean square") or a number of 5 digits with a space to spare in the
// report font, as in the program's other analysis-of-variance tables.
constexpr int ssAt = report::tab100, dfAt = report::tab200, msAt = report::tab250,
              fAt = report::tab350, pAt = report::tab450;

}  // namespace

QString twowaypermanovaReport(const Tmyarray& a, const TwowayPermanovaResult& r) {
    using report::esc;
    using report::num;
    using report::tab;
    const auto row = [](const QString& name, const Effect& e, bool test) {
        QString s =
            "<b>" + name + "</b>" + tab(ssAt) + num(e.ss, 5) + tab(dfAt) + QString::number(e.df);
        if (!std::isnan(e.ms)) s += tab(msAt) + num(e.ms, 5);
        if (test) s += tab(fAt) + num(e.F, 5) + tab(pAt) + num(e.p, 5);
        return s + "<br>";
    };
    return "<b>Two-way PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b>" + tab(report::tab100) +
           QString::number(r.P) + "<br><br>" + "<b>Source" + tab(ssAt) + "Sum of sqrs" + tab(dfAt) +
           "df" + tab(msAt) + "Mean square" + tab(fAt) + "<i>F</i>" + tab(pAt) +
           "<i>p</i></b><br>" + row(esc(a.group1name), r.A, true) +
           row(esc(a.group2name), r.B, true) + row("Interaction", r.AB, true) +
           row("Residual", r.residual, false) + row("Total", r.total, false);
}

}  // namespace twowaypermanova
