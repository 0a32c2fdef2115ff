/*
 * Turns typed text into counts in layers: one reader parses the integer, the next adds the limits,
 * and the readers for each kind of count supply only limits and a label. Each layer writes n only
 * on success. The percentile positions are computed separately.
 */
#include "core/resampling.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

bool readIntegerCount(const QString& text, int& n, QString& error) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) {
        error = QStringLiteral("'%1' is not a valid integer value").arg(text);
        return false;
    }
    n = v;
    return true;
}

bool readWholeCount(const QString& text, int lo, int hi, const QString& what, int& n,
                    QString& error, const QString& refusal) {
    int v = 0;
    if (!readIntegerCount(text, v, error)) return false;
    if (v < lo || v > hi) {
        // The refusal replaces only the range message; unreadable text keeps the one from
        // readIntegerCount.
        error = !refusal.isEmpty() ? refusal
                                   : QStringLiteral("%1 must be a whole number from %2 to %3")
                                         .arg(what)
                                         .arg(lo)
                                         .arg(hi);
        return false;
    }
    n = v;
    return true;
}

bool readBootCount(const QString& text, int& n, QString& error) {
    return readWholeCount(text, minBootN, maxBootN, QStringLiteral("Bootstrap N"), n, error);
}

bool readPermutationCount(const QString& text, int& n, QString& error) {
    return readWholeCount(text, minPermutationN, maxPermutationN, QStringLiteral("Permutation N"),
                          n, error);
}

bool readPermutationCountFromZero(const QString& text, int& n, QString& error) {
    return readWholeCount(text, 0, maxPermutationN, QStringLiteral("Permutation N"), n, error);
}

PercentilePositions bootPositions(int nboot) {
    // Widened before 1 is added, so the sum cannot overflow int. For 39 replicates it is 40,
    // giving positions 1 and 39; for 38 the lower would be floor(0.975) = 0.
    const long double b1 = (long double)nboot + 1.0L;
    return {int(std::floor(b1 * 0.025L)), int(std::floor(b1 * 0.975L))};
}
