// Pieces shared by the bootstrap and permutation tests of the analysis windows: the rule for
// ties between a resampled statistic and the observed one, the replicate and permutation counts
// a window accepts, and the percentile positions of a bootstrap interval.
#pragma once

#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/arrays.h"
#include "core/constants.h"
#include "core/progress.h"
#include "core/random.h"

// ---- Ties between a computed statistic and another ----
//
// A permuted, bootstrapped or simulated statistic that equals the observed one in exact
// arithmetic (the data as written, in decimals) can come out some units in the last place away
// from it, its sums formed in another order. What it carries is the rounding of the magnitudes
// it was formed from: a covariance of 1E-24 formed from time stamps near 1.7E9 carries some units
// in the last place of the time stamps' products, however small it is, and one formed from
// values near 0 carries almost none. Every count of "at least as extreme" and every choice among
// candidates that are equal in exact arithmetic uses one rule: two values are tied when they
// differ by no more than a TieRounding, the slack that the magnitudes behind both give
// (roundingOf, the rule of core/roundingbounds.h's boundSlack), never a fraction of the values'
// own size. A rounding that is not finite allows no slack.

// The rounding that a comparison of two computed values allows: an absolute slack.
struct TieRounding {
    double slack = 0.0;
};
// `units` units in the last place of `magnitude`, the sum of the magnitudes that the two
// compared values were formed from (the data behind them, the terms of their sums); 0 for a
// magnitude that is not finite.
inline TieRounding roundingOf(double magnitude, double units = 8.0) {
    const double slack = units * machineEpsilon * std::fabs(magnitude);
    return {std::isfinite(slack) ? slack : 0.0};
}
// A slack the caller bounded itself (0 when it is not finite).
inline TieRounding roundingSlack(double slack) {
    return {std::isfinite(slack) ? std::fabs(slack) : 0.0};
}

// The lowest value that counts as at least the observed one (a threshold for a hot loop).
inline double lowestTie(double observed, TieRounding r) {
    return observed - r.slack;
}
// The highest value that counts as at most the observed one.
inline double highestTie(double observed, TieRounding r) {
    return observed + r.slack;
}
// value >= observed, or tied with it.
inline bool notBelow(double value, double observed, TieRounding r) {
    return value >= lowestTie(observed, r);
}
// value <= observed, or tied with it.
inline bool notAbove(double value, double observed, TieRounding r) {
    return value <= highestTie(observed, r);
}
// value and other are tied.
inline bool tiedWith(double value, double other, TieRounding r) {
    return notBelow(value, other, r) && notAbove(value, other, r);
}
// value is larger than best and not tied with it: a candidate replaces the best so far only
// then, so that the first of equal candidates wins.
inline bool clearlyAbove(double value, double best, TieRounding r) {
    return value > highestTie(best, r);
}
// value is smaller than best and not tied with it.
inline bool clearlyBelow(double value, double best, TieRounding r) {
    return value < lowestTie(best, r);
}

// The rounding sizes of the measures (multivariate/roundingsize.h) and of other values formed
// from many data: sums of magnitudes, each weighted by dataRoundingWeight(units), the units in
// the last place of it that the value can carry. Such a size is itself the slack:
// sizeRounding(dataRoundingWeight(u) * m) is roundingOf(m, u).
inline constexpr double dataRoundingWeight(double units) {
    return units * machineEpsilon;
}
inline TieRounding sizeRounding(double size) {
    return roundingSlack(size);
}

// ---- Ties of sums of squared distances ----
//
// A permutation test on a distance matrix (PERMANOVA) sums squared distances within groups. Two
// labellings whose within sums are equal in exact arithmetic sum other distances, each carrying
// the rounding of the data it was measured from: d2Rounding gives it for one squared distance,
// and WithinSumRounding for a whole within sum, from the sum itself.

// The rounding of d^2 (and of the sums it enters) for a distance d that carries rounding delta
// (some units in the last place of the magnitudes it was formed from): 2 |d| delta + delta^2
// from delta, and (terms + 2) units of d^2 for the squaring and for sums of up to `terms`
// squared distances.
inline double d2Rounding(double d, double delta, int terms) {
    const double a = std::fabs(d);
    return 2.0 * a * delta + delta * delta + double(terms + 2) * machineEpsilon * a * a;
}
// The rounding that a within sum W = sum over groups g of (sum of d2 over the pairs within g)
// / n_g actually carries, from W itself: every distance carries at most delta from the data it
// was measured from, so each d2 at most 2 d delta + 3 delta^2 (d as computed), and by Cauchy
// and Schwarz the sum of d / n_g over the within pairs is at most sqrt(S W), S = sum over the
// groups of (n_g - 1)/2 (the pairs of a group over its size). Besides, units in the last place
// of W for the squares and for sums of up to `terms` terms. It holds for any labelling with
// those group sizes, and it is the rounding of that labelling's own sum, not a worst case over
// all labellings: at an offset of 1E9 a sum of squared distances near 10 carries some 1E-7,
// not 1E-3.
struct WithinSumRounding {
    double delta = 0.0;  // the largest rounding a distance carries from its data
    int terms = 0;       // the rows of the triangle (the terms of a row's sum)
    double of(double W, double S) const {
        if (!(W > 0.0)) W = 0.0;
        const double r = 2.0 * delta * std::sqrt(S * W) + 3.0 * delta * delta * S +
                         double(terms + 24) * machineEpsilon * W;
        return std::isfinite(r) ? r : 0.0;
    }
};
// S of the group sizes groupn[1..] for WithinSumRounding: sum over the groups of (n_g - 1)/2.
inline double withinPairWeight(const TarrayI& groupn) {
    double S = 0.0;
    for (std::size_t g = 1; g < groupn.size(); ++g)
        if (groupn[g] > 1) S += 0.5 * (groupn[g] - 1);
    return S;
}

// ---- Ties of statistics formed from sums of the data ----
//
// A difference of means or a ratio of variances that two splits of the same values share in
// exact arithmetic differs, once computed, by the rounding of the values as written (half a unit
// in the last place of each) and of the sums formed from them. Both scale with the magnitudes of
// the values that enter those sums, not with the statistic and not with the largest value of the
// data: the slack below is sized per split from the sums of those magnitudes.

// The relative rounding of an extended-precision sum of `terms` doubles, per unit of the sum of
// their magnitudes: a few units in the last place of each double, and the sum's own rounding.
inline double sumRounding(int terms) {
    return 4.0 * machineEpsilon + double(terms) * 0x1p-63;
}

// The sums behind the variance of v[0..m-1], both passes about the values' own mean in extended
// precision: ss = sum (v - mean)^2, exactly 0 when all values are equal, and weight =
// sum |v| |v - mean|, the size of the rounding that reaches ss from the values' own rounding
// (ss / weight is at most 1).
struct DeviationSums {
    long double ss = 0.0L;
    long double weight = 0.0L;
};
inline DeviationSums deviationSums(const double* v, int m) {
    DeviationSums r;
    long double sum = 0.0L;
    double lo = v[0], hi = v[0];
    for (int i = 0; i < m; ++i) {
        sum += v[i];
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    if (lo == hi) return r;
    const long double mean = sum / m;
    for (int i = 0; i < m; ++i) {
        const long double d = v[i] - mean;
        r.ss += d * d;
        r.weight += std::fabs(static_cast<long double>(v[i])) * std::fabs(d);
    }
    return r;
}
// The relative rounding of a variance from these sums (twice the values' relative rounding,
// amplified by weight / ss).
inline long double varianceRounding(const DeviationSums& s, int m) {
    return 2.0L * sumRounding(m) * (s.weight / s.ss);
}

// The two-sample permutation test of the difference of means, for one split of the pooled
// values: the first na values against the other nb. The statistic is formed from the first
// group's sum S1 and the total T in extended precision, |S1/na - (T - S1)/nb|, and it reaches
// the observed difference when it is at least observed or tied with it, the slack being the
// rounding of both splits' sums: sumRounding of (sum |x1|/na + sum |x2|/nb) for the observed
// split and of the same for this one. The group whose sums are given holds na values, the
// size of x1, unless another size is named (the smaller group of an exact test).
class MeanDifferenceTie {
public:
    MeanDifferenceTie(const TarrayD& x1, const TarrayD& x2, double observed, int groupSize = 0)
        : na_(groupSize > 0 ? groupSize : sizeOf(x1)),
          nb_(sizeOf(x1) + sizeOf(x2) - na_),
          observed_(observed),
          rounding_(sumRounding(sizeOf(x1) + sizeOf(x2))) {
        const int n1 = sizeOf(x1), n2 = sizeOf(x2);
        long double a1 = 0.0L, a2 = 0.0L;
        for (int i = 1; i <= n1; ++i) {
            total_ += x1[i];
            a1 += std::fabs(x1[i]);
        }
        for (int i = 1; i <= n2; ++i) {
            total_ += x2[i];
            a2 += std::fabs(x2[i]);
        }
        magnitude_ = a1 + a2;
        observedSize_ = a1 / n1 + a2 / n2;
    }
    // The split whose first group holds s1 = sum of its values and a1 = sum of their
    // magnitudes.
    bool reachesSums(long double s1, long double a1) const {
        const long double d = std::fabs(s1 / na_ - (total_ - s1) / nb_);
        const long double size = a1 / na_ + (magnitude_ - a1) / nb_;
        return d >= observed_ - rounding_ * (observedSize_ + size);
    }
    // The split whose first group holds the pool values values[ids[0..na - 1]].
    bool reachesAt(const double* values, const int* ids) const {
        long double s[4] = {}, a[4] = {};
        int i = 0;
        for (; i + 4 <= na_; i += 4)
            for (int l = 0; l < 4; ++l) {
                const double v = values[ids[i + l]];
                s[l] += v;
                a[l] += std::fabs(v);
            }
        for (; i < na_; ++i) {
            s[0] += values[ids[i]];
            a[0] += std::fabs(values[ids[i]]);
        }
        return reachesSums((s[0] + s[1]) + (s[2] + s[3]), (a[0] + a[1]) + (a[2] + a[3]));
    }

private:
    int na_, nb_;
    long double observed_;
    long double rounding_;
    long double total_ = 0.0L, magnitude_ = 0.0L, observedSize_ = 0.0L;
};

// The permutation test of the ratio of variances (larger over smaller), for one split of the
// pooled values: each group's variance from deviationSums, and the ratio reaches the observed
// one when it is at least observed or tied with it, the slack being the relative rounding of
// both splits' variances (varianceRounding). The first group of a split holds na values, the
// size of x1, unless another size is named (the smaller group of an exact test). The observed
// ratio is held in extended precision, so that one beyond the double range can be judged.
class VarianceRatioTie {
public:
    VarianceRatioTie(const TarrayD& x1, const TarrayD& x2, long double observed, int groupSize = 0)
        : na_(groupSize > 0 ? groupSize : sizeOf(x1)),
          nb_(sizeOf(x1) + sizeOf(x2) - na_),
          observed_(observed) {
        const int n1 = sizeOf(x1), n2 = sizeOf(x2);
        const DeviationSums a = deviationSums(x1.data() + 1, n1);
        const DeviationSums b = deviationSums(x2.data() + 1, n2);
        if (a.ss > 0 && b.ss > 0)
            observedRounding_ = varianceRounding(a, n1) + varianceRounding(b, n2);
    }
    // 0 when a group of the split has no variance (the split is not valid), 2 when the split
    // valid and its ratio reaches the observed one, 1 when it is valid and does not.
    int judge(const double* pool) const {
        return judgeSums(deviationSums(pool, na_), deviationSums(pool + na_, nb_));
    }
    // The relative rounding of the observed ratio that the slack allows for.
    long double observedRounding() const { return observedRounding_; }
    // The same from the two groups' sums.
    int judgeSums(const DeviationSums& a, const DeviationSums& b) const {
        if (a.ss == 0 || b.ss == 0) return 0;
        const long double va = a.ss / (na_ - 1), vb = b.ss / (nb_ - 1);
        const long double ratio = va > vb ? va / vb : vb / va;
        const long double slack =
            observed_ * (observedRounding_ + varianceRounding(a, na_) + varianceRounding(b, nb_));
        return ratio >= observed_ - slack ? 2 : 1;
    }

private:
    int na_, nb_;
    long double observed_;
    long double observedRounding_ = 0.0L;
};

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
