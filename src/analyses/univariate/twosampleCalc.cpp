#include "analyses/univariate/twosampleCalc.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "analyses/univariate/subsetEnumeration.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/ran1feed.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace twosample {

namespace {

// One sample divided by a power of two (exact): by default that of its own largest magnitude, so
// that its sums and squares stay in range and its own statistics come back exactly in the data's
// units, whatever the other sample holds.
struct ScaledSample {
    TarrayD z;
    int e = 0;
    explicit ScaledSample(const TarrayD& x) : ScaledSample(x, largestExponent(x)) {}
    ScaledSample(const TarrayD& x, int exponent) : z(x), e(exponent) {
        for (std::size_t i = 1; i < z.size(); ++i) z[i] = std::ldexp(z[i], -e);
    }
    static int largestExponent(const TarrayD& x) {
        double big = 0.0;
        for (std::size_t i = 1; i < x.size(); ++i) big = std::max(big, std::fabs(x[i]));
        return scaleExponent(big);
    }
    // A location or spread back in the data's units (NaN beyond the double range).
    double back(double v) const { return scaledOrNan(v, e); }
    // A variance back in the data's units.
    double backSquared(double v) const { return scaledOrNan(v, 2 * e); }
};

// |a 2^ea - b 2^eb| in the data's units, taken at the power of two of the larger term, so that
// neither term overflows and the smaller is lost only below the larger's rounding.
double absoluteDifference(double a, int ea, double b, int eb) {
    int top = INT_MIN;
    if (a != 0.0) top = ea + std::ilogb(a) + 1;
    if (b != 0.0) top = std::max(top, eb + std::ilogb(b) + 1);
    if (top == INT_MIN) return 0.0;
    return scaledOrNan(std::fabs(std::ldexp(a, ea - top) - std::ldexp(b, eb - top)), top);
}

// Twice the upper tail of F with df1 and df2 degrees of freedom at an F whose tail the double
// form cannot reach (F beyond the double range, or df2/(df2 + df1 F) below it): the incomplete
// beta function I_x(df2/2, df1/2) at so small an x is x^a / (a B(a, b)) to within a relative x.
double farUpperTailF(double df1, double df2, long double F) {
    const double a = 0.5 * df2, b = 0.5 * df1;
    const long double lnx = std::log(static_cast<long double>(df2)) - std::log(df2 + df1 * F);
    const double lnBeta = gammln(a) + gammln(b) - gammln(a + b);
    return std::min(1.0, 2.0 * std::exp(double(a * lnx) - std::log(a) - lnBeta));
}

// The F test of the variances v1 2^(2 e1) and v2 2^(2 e2) (v1, v2 > 0): ftest on the two brought
// to one power of two at which the larger lies near 2^1000, so that the smaller stays a normal
// double for every ratio within the double range. An F beyond the double range is NaN, its p
// the far tail; observed is F in extended precision also there, for the permutation tests.
void scaledFtest(int n1, double v1, int e1, int n2, double v2, int e2, double& F, double& p,
                 long double& observed) {
    const int k1 = 2 * e1 + std::ilogb(v1), k2 = 2 * e2 + std::ilogb(v2);
    const int shift = 1000 - std::max(k1, k2);
    const double a = std::ldexp(v1, 2 * e1 + shift), b = std::ldexp(v2, 2 * e2 + shift);
    const bool firstLarger = k1 > k2 || (k1 == k2 && a > b);
    const double ratio = firstLarger ? a / b : b / a;
    const double df1 = (firstLarger ? n1 : n2) - 1.0, df2 = (firstLarger ? n2 : n1) - 1.0;
    if (std::isnormal(b) && std::isnormal(a) && std::isfinite(ratio)) {
        ftest(n1, n2, F, a, b, p);
        observed = F;
        if (p == 0.0) p = farUpperTailF(df1, df2, observed);
        return;
    }
    observed = firstLarger ? std::ldexp(static_cast<long double>(v1) / v2, 2 * (e1 - e2))
                           : std::ldexp(static_cast<long double>(v2) / v1, 2 * (e2 - e1));
    F = NAN;
    p = farUpperTailF(df1, df2, observed);
}

// Coefficient of variation 100 s / mean of v[1..n]; 0 for equal values, NAN for a zero mean.
double coefficientOfVariation(const TarrayD& v, int n) {
    double sum = 0.0, lo = v[1], hi = v[1];
    for (int i = 1; i <= n; ++i) {
        sum += v[i];
        lo = std::min(lo, v[i]);
        hi = std::max(hi, v[i]);
    }
    const double m = sum / n;
    if (m == 0.0) return NAN;
    if (lo == hi) return 0.0;
    double ss = 0.0;
    for (int i = 1; i <= n; ++i) ss += (v[i] - m) * (v[i] - m);
    return 100.0 * std::sqrt(ss / (n - 1)) / m;
}

// Basic bootstrap interval (2 theta - theta*(hi), 2 theta - theta*(lo)) of the coefficient of
// variation of x[1..n] from B resamples drawn with ran1 (value floor(ran1 n) + 1, n draws per
// resample, in order), from the feed when there is one. work holds B + 1 elements.
void bootstrapCv(const TarrayD& x, double cv, int B, TarrayD& work, double& lower, double& upper,
                 const Progress& progress, long long done, long long total, Ran1Feed* feed) {
    const int n = sizeOf(x);
    forEachReplicate(
        feed, B, n,
        [&](int j, auto& rng) {
            thread_local TarrayD resample;
            resample.resize(std::size_t(n) + 1);
            // coefficientOfVariation's first pass made while drawing (the same sums).
            double sum = 0.0, lo = HUGE_VAL, hi = -HUGE_VAL;
            for (int i = 1; i <= n; ++i) {
                const double v = x[rng.below(n) + 1];
                resample[i] = v;
                sum += v;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            const double m = sum / n;
            if (m == 0.0) {
                work[j] = NAN;
            } else if (lo == hi) {
                work[j] = 0.0;
            } else {
                double ss = 0.0;
                for (int i = 1; i <= n; ++i) ss += (resample[i] - m) * (resample[i] - m);
                work[j] = 100.0 * std::sqrt(ss / (n - 1)) / m;
            }
        },
        [&](long long d, long long) { reportProgress(progress, done + d, total); });
    heapsort(B, work);
    const PercentilePositions at = bootPositions(B);
    lower = 2.0 * cv - work[at.hi];
    upper = 2.0 * cv - work[at.lo];
}

// Fligner-Killeen deviations of one sample: |ln x - m| for every value but one, m being the
// median of the logarithms and the value left out the smallest logarithm at or above m (the
// first of equal ones). Appended to dev from position at + 1; returns the count (n - 1).
int logDeviations(const TarrayD& x, TarrayD& dev, int at) {
    const int n = sizeOf(x);
    TarrayD logs(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) logs[i] = std::log(x[i]);
    const double m = median(logs);
    int left = 0;
    for (int i = 1; i <= n; ++i)
        if (logs[i] >= m && (left == 0 || logs[i] < logs[left])) left = i;
    int k = at;
    for (int i = 1; i <= n; ++i)
        if (i != left) dev[++k] = std::fabs(logs[i] - m);
    return k - at;
}

}  // namespace

// ---- Equal means ----

MeansTestResult ttests(const TarrayD& x1, const TarrayD& x2, int bootN, int permN,
                       const Progress& progress, Ran1Feed* feed) {
    MeansTestResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    r.n1 = n1;
    r.n2 = n2;
    if (n1 < 2 || n2 < 2) return r;

    // Each sample's own statistics on its own scale, so that they do not depend on the other.
    const ScaledSample s1(x1), s2(x2);
    const double m1 = mean(s1.z), m2 = mean(s2.z);
    const double v1 = variance(s1.z), v2 = variance(s2.z);
    r.mean1 = s1.back(m1);
    r.mean2 = s2.back(m2);
    r.var1 = s1.backSquared(v1);
    r.var2 = s2.backSquared(v2);
    double tq = 0.0;
    tinv(0.975, n1 - 1, tq);
    const double h1 = tq * std::sqrt(v1) / std::sqrt(double(n1));
    tinv(0.975, n2 - 1, tq);
    const double h2 = tq * std::sqrt(v2) / std::sqrt(double(n2));
    r.conf1Lo = s1.back(m1 - h1);
    r.conf1Hi = s1.back(m1 + h1);
    r.conf2Lo = s2.back(m2 - h2);
    r.conf2Hi = s2.back(m2 + h2);
    if (v1 == 0.0 || v2 == 0.0) {
        r.zeroVariance = true;
        return r;
    }
    r.diff = absoluteDifference(m1, s1.e, m2, s2.e);

    // The statistics that pool or compare the samples run on both divided by the power of two of
    // the larger magnitude. A part of the other sample that falls below the double range there
    // (a variance, a value) lies far below the rounding of the larger sample's values, which
    // decides these statistics.
    const int e = std::max(s1.e, s2.e);
    const ScaledSample c1(x1, e), c2(x2, e);
    const TarrayD &z1 = c1.z, &z2 = c2.z;
    const double cm1 = std::ldexp(m1, s1.e - e), cm2 = std::ldexp(m2, s2.e - e);
    const double cv1 = std::ldexp(v1, 2 * (s1.e - e)), cv2 = std::ldexp(v2, 2 * (s2.e - e));

    // Parametric interval of D from the pooled variance.
    const double diff = std::fabs(cm1 - cm2);
    const int df = n1 + n2 - 2;
    const double pooled = ((n1 - 1) * cv1 + (n2 - 1) * cv2) / df;
    tinv(0.975, df, tq);
    const double h = tq * std::sqrt(pooled * (1.0 / n1 + 1.0 / n2));
    r.paramLo = scaledOrNan(diff - h, e);
    r.paramHi = scaledOrNan(diff + h, e);

    // Basic bootstrap interval of D.
    if (bootN >= minBootN) {
        TarrayD reps(std::size_t(bootN) + 1, 0.0);
        const bool firstLarger = cm1 > cm2;
        forEachReplicate(
            feed, bootN, n1 + n2,
            [&](int j, auto& rng) {
                double s1 = 0.0, s2 = 0.0;
                for (int i = 1; i <= n1; ++i) s1 += z1[rng.below(n1) + 1];
                for (int i = 1; i <= n2; ++i) s2 += z2[rng.below(n2) + 1];
                const double d = s1 / n1 - s2 / n2;
                reps[j] = firstLarger ? d : -d;
            },
            progress);
        heapsort(bootN, reps);
        const PercentilePositions at = bootPositions(bootN);
        r.bootLo = scaledOrNan(2.0 * diff - reps[at.hi], e);
        r.bootHi = scaledOrNan(2.0 * diff - reps[at.lo], e);
    }

    ttest(n1, n2, r.t, cv1, cv2, cm1, cm2, r.p);
    reportProgress(progress, 0, permN);
    tutest(n1, n2, r.welchT, cv1, cv2, cm1, cm2, r.welchP);
    permmeans(z1, z2, r.permP, diff, std::max(permN, 0), progress, feed);

    if (n1 + n2 <= exactPermutationLimit) {
        r.exact = true;
        r.exactP = exactpermmeans(z1, z2, diff, progress);
    }
    return r;
}

double exactpermmeans(const TarrayD& x1, const TarrayD& x2, double observed,
                      const Progress& progress) {
    const int n1 = sizeOf(x1), n2 = sizeOf(x2), n = n1 + n2;
    if (n1 < 2 || n2 < 2 || n > exactPermutationLimit) return NAN;
    long double z[exactPermutationLimit], size[exactPermutationLimit];
    for (int i = 0; i < n; ++i) {
        z[i] = i < n1 ? x1[i + 1] : x2[i - n1 + 1];
        size[i] = std::fabs(z[i]);
    }
    const int k = std::min(n1, n2);
    const MeanDifferenceTie tie(x1, x2, observed, k);
    long long count = 0;
    const long long subsets = forEachSubset(
        z, size, n, k,
        [&](long double s, long double a, std::uint32_t) {
            if (tie.reachesSums(s, a)) ++count;
        },
        progress);
    return double(count) / double(subsets);
}

// ---- Equal variances ----

VariancesTestResult Ftests(const TarrayD& x1, const TarrayD& x2, int permN,
                           const Progress& progress, Ran1Feed* feed) {
    VariancesTestResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    r.n1 = n1;
    r.n2 = n2;
    if (n1 < 2 || n2 < 2) return r;
    // Each variance on its own sample's scale, both passes in extended precision: the F that the
    // permutation tests compare with is then within the rounding of the values of its exact
    // value.
    const ScaledSample s1(x1), s2(x2);
    const double v1 = double(deviationSums(s1.z.data() + 1, n1).ss / (n1 - 1));
    const double v2 = double(deviationSums(s2.z.data() + 1, n2).ss / (n2 - 1));
    r.var1 = s1.backSquared(v1);
    r.var2 = s2.backSquared(v2);
    if (v1 == 0.0 || v2 == 0.0) {
        r.zeroVariance = true;
        return r;
    }
    long double observed = 0.0L;
    scaledFtest(n1, v1, s1.e, n2, v2, s2.e, r.F, r.p, observed);
    // The permutation tests take the values as they are: their sums of squares are formed in
    // extended precision, whose range holds the squares of any doubles.
    permvariances(x1, x2, r.permP, observed, std::max(permN, 0), progress, feed);
    if (n1 + n2 <= exactPermutationLimit) {
        r.exact = true;
        r.exactP = exactpermvariances(x1, x2, observed, progress);
    }
    return r;
}

double exactpermvariances(const TarrayD& x1, const TarrayD& x2, long double observed,
                          const Progress& progress) {
    const int n1 = sizeOf(x1), n2 = sizeOf(x2), n = n1 + n2;
    if (n1 < 2 || n2 < 2 || n > exactPermutationLimit) return NAN;
    double z[exactPermutationLimit];
    long double lz[exactPermutationLimit], lsq[exactPermutationLimit];
    long double total = 0.0L, totalSq = 0.0L;
    for (int i = 0; i < n; ++i) {
        z[i] = i < n1 ? x1[i + 1] : x2[i - n1 + 1];
        lz[i] = z[i];
        lsq[i] = lz[i] * lz[i];
        total += lz[i];
        totalSq += lsq[i];
    }
    // equal[i]: the positions holding the same value as position i. A part has variance 0
    // exactly when all its positions lie in the equal set of its lowest one.
    std::uint32_t equal[exactPermutationLimit];
    for (int i = 0; i < n; ++i) {
        equal[i] = 0;
        for (int j = 0; j < n; ++j)
            if (z[i] == z[j]) equal[i] |= std::uint32_t(1) << j;
    }
    const std::uint32_t all = (std::uint32_t(1) << n) - 1;
    auto constant = [&](std::uint32_t part) { return (part & ~equal[__builtin_ctz(part)]) == 0; };
    const int k = std::min(n1, n2), m = n - k;
    const VarianceRatioTie tie(x1, x2, observed, k);  // the subset is the first group
    // The rounding of a sum of squares from running sums, per unit of the sum of squares of the
    // values (a generous bound for n terms in extended precision).
    const long double oneBound = (n + 8) * 0x1p-62L;
    long long count = 0, valid = 0;
    double part[exactPermutationLimit], rest[exactPermutationLimit];
    // Each part's variance is first taken from the running sums; a subset whose ratio lies so
    // close to the observed one that this rounding, or the rounding of the values, could decide
    // it is judged again on variances with both passes about each part's own mean, so that
    // splits whose ratios are equal in exact arithmetic come out equal.
    forEachSubset(
        lz, lsq, n, k,
        [&](long double s, long double q, std::uint32_t mask) {
            if (constant(mask) || constant(all & ~mask)) return;
            ++valid;
            const long double ss1 = q - s * s / k, q2 = totalSq - q;
            const long double ss2 = q2 - (total - s) * (total - s) / m;
            // The rest's sums are the totals' less the subset's: they carry the rounding of the
            // totals, however small they come out (one far value leaves a rest of small ones).
            const long double e1 = oneBound * q, e2 = oneBound * totalSq;
            if (ss1 > 1000.0L * e1 && ss2 > 1000.0L * e2) {
                const long double v1 = ss1 / (k - 1), v2 = ss2 / (m - 1);
                const long double ratio = v1 > v2 ? v1 / v2 : v2 / v1;
                const long double rel = 2.0L * (e1 / ss1 + e2 / ss2);
                if (ratio * (1.0L - rel) >= observed) {
                    ++count;
                    return;
                }
                // The largest slack the tie rule could give this split (weight/ss is at most
                // the root of the sum of squares over ss).
                const long double most =
                    tie.observedRounding() +
                    2.0L * sumRounding(n) *
                        (std::sqrt(q / (ss1 - e1)) + std::sqrt((q2 + e2) / (ss2 - e2)));
                if (ratio * (1.0L + rel) < observed * (1.0L - most)) return;
            }
            int a = 0, b = 0;
            for (int i = 0; i < n; ++i) {
                if (mask >> i & 1u)
                    part[a++] = z[i];
                else
                    rest[b++] = z[i];
            }
            count += tie.judgeSums(deviationSums(part, a), deviationSums(rest, b)) == 2;
        },
        progress);
    return valid > 0 ? double(count) / double(valid) : NAN;
}

// ---- Equal coefficients of variation ----

CvTestResult cvartests(const TarrayD& x1, const TarrayD& x2, int bootN, const Progress& progress,
                       Ran1Feed* feed) {
    CvTestResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    r.n1 = n1;
    r.n2 = n2;
    if (n1 < 2 || n2 < 2) return r;
    for (int i = 1; i <= n1; ++i)
        if (x1[i] <= 0.0) {
            r.nonPositiveColumn = 1;
            return r;
        }
    for (int i = 1; i <= n2; ++i)
        if (x2[i] <= 0.0) {
            r.nonPositiveColumn = 2;
            return r;
        }

    // The coefficients of variation do not depend on the scale: each is formed on its own sample
    // scaled, whose sums stay in range whatever the other sample holds.
    const ScaledSample s1(x1), s2(x2);
    r.cv1 = coefficientOfVariation(s1.z, n1);
    r.cv2 = coefficientOfVariation(s2.z, n2);
    if (bootN >= minBootN) {
        TarrayD work(std::size_t(bootN) + 1, 0.0);
        const long long total = 2LL * bootN;
        bootstrapCv(s1.z, r.cv1, bootN, work, r.conf1Lo, r.conf1Hi, progress, 0, total, feed);
        bootstrapCv(s2.z, r.cv2, bootN, work, r.conf2Lo, r.conf2Hi, progress, bootN, total, feed);
    }

    // Deviations of both samples, sample 1's first, and their normal scores.
    const int T = n1 + n2 - 2;
    TarrayD dev(std::size_t(T) + 1, 0.0), pos(std::size_t(T) + 1, 0.0);
    TarrayD score(std::size_t(T) + 1, 0.0);
    logDeviations(x1, dev, 0);
    logDeviations(x2, dev, n1 - 1);
    for (int i = 1; i <= T; ++i) pos[i] = i;
    heapsort2(T, dev, pos);
    TarrayD a(std::size_t(T) + 1, 0.0);
    for (int rnk = 1; rnk <= T; ++rnk) {
        double q = 0.0;
        gauinv(double(T + 1 + rnk) / (2.0 * (T + 1)), q);
        a[rnk] = q * q;
    }
    // Tied deviations share the mean score of their run.
    bool oneRun = false;
    for (int i = 1; i <= T;) {
        int j = i;
        while (j < T && dev[j + 1] == dev[i]) ++j;
        if (j > i) {
            double s = 0.0;
            for (int l = i; l <= j; ++l) s += a[l];
            for (int l = i; l <= j; ++l) a[l] = s / (j - i + 1);
        }
        if (i == 1 && j == T) oneRun = true;
        i = j + 1;
    }
    for (int rnk = 1; rnk <= T; ++rnk) score[int(pos[rnk])] = a[rnk];

    // Statistic on the smaller sample (sample 2 when the sizes are equal).
    const bool first = n1 < n2;
    const int n = first ? n1 : n2;
    const int from = first ? 1 : n1, to = first ? n1 - 1 : T;
    double S = 0.0, sum = 0.0;
    for (int i = from; i <= to; ++i) S += score[i];
    for (int i = 1; i <= T; ++i) sum += score[i];
    const double abar = sum / T;
    double ss = 0.0;
    if (!oneRun)
        for (int i = 1; i <= T; ++i) ss += (score[i] - abar) * (score[i] - abar);
    r.T = S;
    r.expectedT = abar * (n - 1);
    r.varianceT = ss * (n1 - 1) * double(n2 - 1) / (double(n1 + n2 - 3) * (n1 + n2 - 2));
    if (r.varianceT <= 0.0) {
        r.zeroStandardError = true;
        return r;
    }
    r.z = (S - r.expectedT) / std::sqrt(r.varianceT);
    // erfcc's Chebyshev fit gives 1 + 3e-8 at 0.
    r.pTwoTailed = std::min(1.0, erfcc(std::fabs(r.z) / std::sqrt(2.0)));
    r.pOneTailed = r.pTwoTailed / 2.0;
    return r;
}

}  // namespace twosample
