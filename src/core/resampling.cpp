#include "core/resampling.h"

#include <cmath>

#include "core/numtext.h"

namespace {

CountInput readWholeNumber(const QString& text, int lo, int hi, const QString& what) {
    CountInput in;
    double v = 0.0;
    if (tryStrToFloat(text, v) && v == std::floor(v) && v >= lo && v <= hi) {
        in.ok = true;
        in.count = int(v);
    } else {
        in.error =
            QStringLiteral("%1 must be a whole number from %2 to %3").arg(what).arg(lo).arg(hi);
    }
    return in;
}

}  // namespace

CountInput readBootCount(const QString& text) {
    return readWholeNumber(text, minBootN, maxBootN, QStringLiteral("Bootstrap N"));
}

CountInput readPermutationCount(const QString& text) {
    return readWholeNumber(text, minPermutationN, maxPermutationN, QStringLiteral("Permutation N"));
}

PercentilePositions bootPositions(int nboot) {
    const long double b1 = (long double)nboot + 1.0L;
    return {int(std::floor(b1 * 0.025L)), int(std::floor(b1 * 0.975L))};
}
