/*
 * Turns a finished Fit into the HTML lines of the report and the text for W, showing b without its
 * sign, which only tells whether the radius grows or shrinks with the angle.
 */
#include "analyses/fitting/logspiralReport.h"

#include <cmath>

#include "core/constants.h"
#include "core/reportkit.h"

namespace logspiral {

QString report(int type, const Fit& f) {
    auto line = [](const QString& label, double v) {
        return report::line(label, report::num(v, 5), 130);
    };
    QString s;
    if (type == Logarithmic) {
        s += line("Scale <i>a</i>:", f.afit);
        s += line("Exponent <i>b</i>:", std::fabs(f.bfit));
        // The growth of the radius over one full turn: |b| = 0.1 gives 1.87.
        s += line("Expansion ratio <i>W</i>:", std::exp(2 * pi * std::fabs(f.bfit)));
    } else {
        s += line("Inner radius <i>a</i>:", f.afit);
        s += line("Expansion factor <i>b</i>:", std::fabs(f.bfit));
    }
    s += line("Center <i>x</i>:", f.xfit);
    s += line("Center <i>y</i>:", f.yfit);
    s += line("MSE:", f.rms * f.rms);
    // The angles are unwrapped, so two turns give 720.
    s += line("Angle (degrees):", (f.th_max - f.th_min) * 180 / pi);
    if (f.limitReached) s += "<br>The search for the centre stopped at its evaluation limit.<br>";
    return s;
}

QString wText(int type, const Fit& f) {
    const double w = type == Logarithmic ? std::exp(2 * pi * std::fabs(f.bfit)) : std::fabs(f.bfit);
    return report::num(w, 5);
}

}  // namespace logspiral
