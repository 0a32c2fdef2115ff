#include "analyses/multivariate/twowaypermanovaReport.h"

#include <cmath>

#include "core/reportkit.h"

namespace twowaypermanova {

QString twowaypermanovaReport(const Tmyarray& a, const TwowayPermanovaResult& r) {
    using report::esc;
    using report::num;
    const auto row = [](const QString& name, const Effect& e, bool test) {
        QString s = "<b>" + name + "</b><ind x=\"100\">" + num(e.ss, 5) + "<ind x=\"180\">" +
                    QString::number(e.df);
        if (!std::isnan(e.ms)) s += "<ind x=\"220\">" + num(e.ms, 5);
        if (test) s += "<ind x=\"300\">" + num(e.F, 5) + "<ind x=\"380\">" + num(e.p, 5);
        return s + "<br>";
    };
    return "<b>Two-way PERMANOVA</b><br><br><b>Permutation <i>N</i>:</b><ind x=\"100\">" +
           QString::number(r.P) + "<br><br>" +
           "<b>Source<ind x=\"100\">Sum of sqrs<ind x=\"180\">df<ind x=\"220\">" +
           "Mean square<ind x=\"300\"><i>F</i><ind x=\"380\"><i>p</i></b><br>" +
           row(esc(a.group1name), r.A, true) + row(esc(a.group2name), r.B, true) +
           row("Interaction", r.AB, true) + row("Residual", r.residual, false) +
           row("Total", r.total, false);
}

}  // namespace twowaypermanova
