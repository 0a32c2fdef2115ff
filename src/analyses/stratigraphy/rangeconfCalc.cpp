/*
 * Computes one-ended and whole-range confidence intervals by stretching the observed range. The
 * text overload validates its input and passes it to the numeric one, which has a closed form for
 * the single ends and bisects fx for the whole range.
 */
#include "analyses/stratigraphy/rangeconfCalc.h"

#include <cmath>

#include "core/numtext.h"
#include "core/roots.h"

namespace rangeconf {

double fx(double alpha, double H, double C) {
    // At alpha = 0 this is -C, and for large alpha and H > 1 it tends to 1 - C, so a root lies
    // between.
    return 1 - 2 * std::pow(1 + alpha, -(H - 1)) + std::pow(1 + 2 * alpha, -(H - 1)) - C;
}

double rtbis(double x1, double x2, double xacc, double H, double C) {
    return roots::rtbis([H, C](double x) { return fx(x, H, C); }, x1, x2, xacc,
                        roots::BisectOptions());
}

Result compute(int H, double x1, double x2) {
    Result r;
    const double range = x2 - x1;
    // Upper ends of the bisection brackets of the total-range factor, by confidence level.
    const std::array<double, 3> brackets = {7, 29, 150};
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const double C = levels[k];
        // H must be at least 2, or the exponent divides by zero. H = 5 and C = 0.95 give 20^(1/4)
        // - 1, about 1.115 ranges.
        const double alpha = std::pow(1 - C, -1.0 / (H - 1)) - 1;
        r.oldest[k] = {x1 - range * alpha, x1};
        r.youngest[k] = {x2, x2 + alpha * range};
        // Brackets pair with levels by index. They hold even for H = 2: at C = 0.8 and alpha = 7,
        // fx is about +0.017.
        const double total = range * rtbis(0, brackets[k], 0.00005, H, C);
        r.total[k] = {x1 - total, x2 + total};
    }
    return r;
}

Result compute(const QString& horizons, const QString& oldest, const QString& youngest) {
    Result r;
    bool isInt = false;
    const int H = horizons.trimmed().toInt(&isInt);
    double x1 = 0, x2 = 0;
    // The first unusable text decides the error; later ones are not looked at.
    if (!isInt || H < 2) {
        r.error = "Invalid value for number of horizons<br>";
    } else if (!tryStrToFloat(oldest, x1)) {
        r.error = "Invalid value for oldest occurrence date<br>";
    } else if (!tryStrToFloat(youngest, x2)) {
        r.error = "Invalid value for youngest occurrence date<br>";
    } else {
        return compute(H, x1, x2);
    }
    return r;
}

}  // namespace rangeconf
