// Pieces shared by the bootstrap and permutation tests of the analysis windows: the rule for
// ties between a resampled statistic and the observed one, the replicate and permutation counts
// a window accepts, and the percentile positions of a bootstrap interval.
#pragma once

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/constants.h"
#include "core/progress.h"
#include "core/random.h"

// ---- Ties between a resampled statistic and the observed one ----
//
// A permuted, bootstrapped or simulated statistic that equals the observed one in exact
// arithmetic can come out a few units in the last place away from it, its sums formed in another
// order. Every count of "at least as extreme" and every choice among candidates that are equal
// in exact arithmetic uses this one rule: two statistics are tied when they differ by less than
// residueFraction of their size. scale is the magnitude of the values the statistics are
// computed from, where that is larger than the statistics themselves (the diversity values of a
// difference of diversities, the total sum of squares behind an F, the data behind a mean
// difference); 0 leaves the statistics' own size as the scale. A non-finite observed value or
// scale allows no slack.

// The slack under which a statistic counts as tied with observed.
inline double tieSlack(double observed, double scale = 0.0) {
    const double size = std::max(std::fabs(observed), std::fabs(scale));
    return std::isfinite(size) ? residueFraction * size : 0.0;
}
// The lowest value that counts as at least the observed one (a threshold for a hot loop).
inline double lowestTie(double observed, double scale = 0.0) {
    return observed - tieSlack(observed, scale);
}
// The highest value that counts as at most the observed one.
inline double highestTie(double observed, double scale = 0.0) {
    return observed + tieSlack(observed, scale);
}
// value >= observed, or tied with it.
inline bool notBelow(double value, double observed, double scale = 0.0) {
    return value >= lowestTie(observed, scale);
}
// value <= observed, or tied with it.
inline bool notAbove(double value, double observed, double scale = 0.0) {
    return value <= highestTie(observed, scale);
}
// value and other are tied.
inline bool tiedWith(double value, double other, double scale = 0.0) {
    return notBelow(value, other, scale) && notAbove(value, other, scale);
}
// value is larger than best and not tied with it: a candidate replaces the best so far only
// then, so that the first of equal candidates wins.
inline bool clearlyAbove(double value, double best, double scale = 0.0) {
    return value > highestTie(best, scale);
}
// value is smaller than best and not tied with it.
inline bool clearlyBelow(double value, double best, double scale = 0.0) {
    return value < lowestTie(best, scale);
}

// The lowest permuted F = (SS_effect/df)/MS_error that counts as reaching the observed F, when
// SS_effect is a difference of sums near the total SS_total: its residue is some units in the
// last place of SS_total, in F's units the F that the whole total would give,
// (SS_total/df)/MS_error.
inline double lowestTiedF(double F, double ssTotal, double df, double msError) {
    return lowestTie(F, (ssTotal / df) / msError);
}

// Bootstrap replicate counts: whole numbers from 39 (below it the lower percentile position
// falls before the first replicate) up to a million (replicates are held in memory).
inline constexpr int minBootN = 39;
inline constexpr int maxBootN = 1000000;
// Permutation counts: whole numbers from 1 to 10 000 000 (the permutations keep nothing in
// memory).
inline constexpr int minPermutationN = 1;
inline constexpr int maxPermutationN = 10000000;

// The readers of typed counts, one per kind of count; each leaves n unchanged on false.
//
// An integer as the run-time library converts a text (blanks around it allowed, no decimals, no
// exponent, within the range of int), else false with "'<text>' is not a valid integer value".
bool readIntegerCount(const QString& text, int& n, QString& error);
// A count in a range: an integer as readIntegerCount reads it (with its message for a text that
// is none) from lo to hi, else false with refusal when one is given, otherwise
// "<what> must be a whole number from <lo> to <hi>".
bool readWholeCount(const QString& text, int lo, int hi, const QString& what, int& n,
                    QString& error, const QString& refusal = QString());

// The counts of the windows' bootstrap and permutation boxes (the frame's CountReader form),
// read by readWholeCount: "Bootstrap N must be a whole number from 39 to 1000000" for an
// integer outside.
bool readBootCount(const QString& text, int& n, QString& error);
// "Permutation N must be a whole number from 1 to 10000000" for an integer outside.
bool readPermutationCount(const QString& text, int& n, QString& error);
// A permutation count that may be 0 (no permutation, p = 1): "Permutation N must be a whole
// number from 0 to 10000000" for an integer outside.
bool readPermutationCountFromZero(const QString& text, int& n, QString& error);

// The positions of a 95 % percentile interval among B sorted replicates:
// lo = floor((B + 1) 0.025), hi = floor((B + 1) 0.975), the products in extended precision
// (250 and 9750 for B = 9999).
struct PercentilePositions {
    int lo = 0;
    int hi = 0;
};
PercentilePositions bootPositions(int nboot);
