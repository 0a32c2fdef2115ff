/*
 * Turns a regression result into the HTML text of the statistics page, with R squared and MSE
 * first and the MANOVA after them.
 */
#include "analyses/geometry/landlinregReport.h"

#include "core/reportkit.h"

namespace landlinreg {

QString report(const Result& r) {
    using namespace report;
    QString s = bold("Overall statistics") + br;
    s += line(italic("R") + "<sup>2</sup>:", num(r.R2, 4));
    s += line("MSE:", num(r.MSE, 4)) + br;
    s += bold("MANOVA") + br;
    // Lambda can be known although the test failed: lambda = 1 gives F = 0, which is not accepted.
    if (!r.manovaOk) {
        if (r.lambdaKnown) s += line("Wilks´ lambda:", num(r.wilks, 4));
        return s + bold("FAILED");
    }
    s += line("Wilks´ lambda:", num(r.wilks, 4));
    s += line(italic("F") + ":", num(r.F, 4));
    s += line("df1:", QString::number(r.df1));
    s += line("df2:", QString::number(r.df2));
    s += line(italic("p") + "(regr):", num(r.pManova, 4));
    return s;
}

}  // namespace landlinreg
