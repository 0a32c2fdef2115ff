#include "core/resampling.h"

#include <cmath>

#include "core/numtext.h"

namespace {

bool readWholeNumber(const QString& text, int lo, int hi, const QString& what, int& n,
                     QString& error) {
    double v = 0.0;
    if (tryStrToFloat(text, v) && v == std::floor(v) && v >= lo && v <= hi) {
        n = int(v);
        return true;
    }
    error = QStringLiteral("%1 must be a whole number from %2 to %3").arg(what).arg(lo).arg(hi);
    return false;
}

}  // namespace

bool readBootCount(const QString& text, int& n, QString& error) {
    return readWholeNumber(text, minBootN, maxBootN, QStringLiteral("Bootstrap N"), n, error);
}

bool readPermutationCount(const QString& text, int& n, QString& error) {
    return readWholeNumber(text, minPermutationN, maxPermutationN, QStringLiteral("Permutation N"),
                           n, error);
}

PercentilePositions bootPositions(int nboot) {
    const long double b1 = (long double)nboot + 1.0L;
    return {int(std::floor(b1 * 0.025L)), int(std::floor(b1 * 0.975L))};
}
