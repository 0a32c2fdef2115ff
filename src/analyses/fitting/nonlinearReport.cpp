/*
 * Builds the window's texts from numbers that are already fitted, with no state kept between
 * calls. The equation title moves the sign of a term into the text around it, so that a negative
 * value reads "- 3" and not "+ -3".
 */
#include "analyses/fitting/nonlinearReport.h"

#include <cmath>

#include "analyses/fitting/nonlinearCalc.h"
#include "core/reportkit.h"

namespace nonlinear {

namespace {

QString g(double v) {
    return report::num(v, 5);
}

// " + v" for v > 0, else " - |v|" (the form the title writes a constant term in).
QString plusMinus(double v) {
    return v > 0.0 ? " + " + g(v) : " - " + g(-v);
}

}  // namespace

QString equationTitle(int eq, double a, double b, double c) {
    switch (eq) {
        // An intercept of exactly 0 passes neither test, so its term is left out: a = 2, b = 0
        // gives "y = 2x", and b = -3 gives "y = 2x - 3".
        case eqLinear: {
            QString t = "y = " + g(a) + "x";
            if (b > 0.0)
                t += " + " + g(b);
            else if (b < 0.0)
                t += " - " + g(-b);
            return t;
        }
        case eqQuadratic: {
            QString t = "y = " + g(a) + "x^2";
            if (b > 0.0)
                t += " + " + g(b) + "x";
            else if (b < 0.0)
                t += " - " + g(-b) + "x";
            return t + plusMinus(c);
        }
        case eqPower:
            return "y = " + g(a) + "x^" + g(b) + plusMinus(c);
        case eqExponential:
            return "y = " + g(a) + "*exp(" + g(b) + "x)" + plusMinus(c);
        case eqBertalanffy:
            return "y = " + g(a) + "*(1 " + (b > 0.0 ? "- " + g(b) : "+ " + g(-b)) + "*exp(-" +
                   g(c) + "x))";
        case eqMichaelis:
            return "y = " + g(a) + "x / (" + g(b) + " + x)";
        // The sign of c is turned round because the exponent is -c x: c = 9 is written "exp(-9x)"
        // and c = -2 "exp(+2x)".
        case eqLogistic:
            return "y = " + g(a) + " / (1 " + (b > 0.0 ? "+ " + g(b) : "- " + g(-b)) + "*exp(" +
                   (c > 0.0 ? "-" + g(c) : "+" + g(-c)) + "x))";
        case eqGompertz:
            return "y = " + g(a) + "*exp(" + g(b) + "*exp(" + g(c) + "x))";
        // The divisor shows c squared, so c = 3 appears as "(2*9)" and the sign of c is lost.
        case eqGaussian:
            return "y = " + g(a) + "*exp(-(x " + (b > 0.0 ? "- " + g(b) : "+ " + g(-b)) +
                   ")^2 / (2*" + g(c * c) + "))";
        default:
            return QString();
    }
}

QString parameterText(double v) {
    return g(v);
}

// The bounds are mirrored about the estimate, so hi gives the lower end: estimate 10 with lo 8 and
// hi 13 gives "(7, 12)".
QString intervalText(double estimate, double lo, double hi) {
    return "(" + report::num(2.0 * estimate - hi, 4) + ", " + report::num(2.0 * estimate - lo, 4) +
           ")";
}

QString akaikeText(double aic) {
    return std::isnan(aic) ? QStringLiteral("NA") : g(aic);
}

}  // namespace nonlinear
