#include "analyses/univariate/intraclassReport.h"

#include "core/reportkit.h"

using report::br;
using report::count;
using report::num;
using report::tab;

namespace intraclass {

namespace {

// A line of the table: the sum of squares and df, then the mean square and F where the line has
// them. A value beyond the double range is "?" in its own column, so every cell keeps its place.
enum class Cells { SumOnly, MeanSquare, MeanSquareAndF };

QString anovaLine(const QString& label, double ss, long long df, Cells cells, double ms = NAN,
                  double F = NAN) {
    QString s = "<b>" + label + "</b>" + tab(100) + num(ss, 6) + tab(200) + count(df);
    if (cells != Cells::SumOnly) s += tab(250) + num(ms, 6);
    if (cells == Cells::MeanSquareAndF) s += tab(350) + num(F, 4);
    return s + br;
}

QString coefficientLine(const IccResult& r, Coefficient c, const QString& head) {
    return head + tab(250) + num(r.icc[c], 4) + tab(330) + "[" + num(r.lower[c], 4) + ", " +
           num(r.upper[c], 4) + "]";
}

}  // namespace

QString intraclassReport(const IccResult& r) {
    const long long n = r.n, k = r.k, N = n * k;
    // The column headings' bold ends with them.
    QString s = "<b>ANOVA table</b><br><b>" + tab(100) + "Sum of sqrs" + tab(200) + "df" +
                tab(250) + "Mean square" + tab(350) + "<i>F</i></b><br>";
    s += anovaLine("Between raters:", r.ssRaters, k - 1, Cells::MeanSquareAndF, r.JMS, r.Fraters);
    s += anovaLine("Between cases:", r.ssCases, n - 1, Cells::MeanSquareAndF, r.BMS, r.Fcases);
    s += anovaLine("Within cases:", r.ssWithin, N - n, Cells::MeanSquare, r.WMS);
    s += anovaLine("Residual:", r.ssResidual, (n - 1) * (k - 1), Cells::MeanSquare, r.EMS);
    s += anovaLine("Total:", r.ssTotal, N - 1, Cells::SumOnly) + br;
    s += tab(330) + "<b>95% confidence</b><br>";
    const QString individual = tab(80) + "Individual" + tab(160);
    const QString average = "<b>" + tab(80) + "Mean" + tab(160);
    s += coefficientLine(r, icc11, "<b>Model 1" + individual + "ICC(1,1)</b>") + br;
    s += coefficientLine(r, icc1k, average + "ICC(1,k)</b>") + br;
    s += "<font color=\"claBrown\">" +
         coefficientLine(r, icc21, "<b>Model 2" + individual + "ICC(2,1)</b>") + "</font><br>";
    s += coefficientLine(r, icc2k, average + "ICC(2,k)</b>") + br;
    s += coefficientLine(r, icc31, "<b>Model 3" + individual + "ICC(3,1)</b>") + br;
    s += coefficientLine(r, icc3k, average + "ICC(3,k)</b>") + br;
    return s;
}

}  // namespace intraclass
