#include "analyses/univariate/unisummaryCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/resampling.h"

namespace unisummary {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double z975 = 1.959964;

// 100 s / m with the division first: 100 s passes the double range for s above 1.8E306.
inline double coeffvar(double s, double m) {
    return m == 0.0 ? nan : 100.0 * (s / m);
}

// The sum of the ascending x[1..n]. Values of both signs near the largest double can carry the
// running sum past the double range though the total lies within it: then it is summed again in
// the extended type.
double columnSum(const TarrayD& sorted) {
    const double sum = total(sorted);
    if (std::isfinite(sum)) return sum;
    long double wide = 0.0L;
    for (std::size_t i = 1; i < sorted.size(); ++i) wide += sorted[i];
    return double(wide);
}

// Skewness and excess kurtosis of m values from their standard deviation s and the central
// sums M3 = sum (x - mean)^3 and M4 = sum (x - mean)^4, finished by the core library's formulas.
inline double skewFrom(double m3, double s, int m) {
    return s == 0.0 ? 0.0 : skewnessOfSum(m3 / (s * s * s), m);
}

inline double kurtFrom(double m4, double s, int m) {
    return s == 0.0 ? 0.0 : kurtosisOfSum(m4 / (s * s * s * s), m);
}

// How each resampled statistic scales with the data: as the values (1), as their squares (2)
// or not at all (0; the geometric mean is formed from the logarithms of the unscaled values).
constexpr std::array<int, nbootstats> bootStatPower = {1, 1, 2, 1, 1, 1, 0, 0, 0, 0};

// The magnitude against which the rounding of a resampled statistic is measured: the data's
// largest magnitude for the statistics of location (a mean near 0 of large values carries their
// rounding), at least 1 for skewness and kurtosis (no unit; their sums hold terms of order 1),
// the statistic itself for the others. x is the scaled column, ascending.
double residueScale(int stat, double theta, const double* x, int n) {
    const double t = std::fabs(theta);
    switch (stat) {
        case bsMean:
        case bsMedian:
        case bsQ25:
        case bsQ75:
            return std::max({t, std::fabs(x[1]), std::fabs(x[n])});
        case bsSkew:
        case bsKurt:
            return std::max(t, 1.0);
        default:
            return t;
    }
}

// The ascending x[1..n] divided by 2^e, e from its largest magnitude (exact): the central sums
// of powers up to the fourth stay in range for any finite data.
int scaledColumn(const TarrayD& sorted, TarrayD& z) {
    const int n = int(sorted.size()) - 1;
    const int e = n >= 1 ? scaleExponent(std::max(std::fabs(sorted[1]), std::fabs(sorted[n]))) : 0;
    z.assign(sorted.begin(), sorted.end());
    for (int i = 1; i <= n; ++i) z[i] = std::ldexp(z[i], -e);
    return e;
}

// Values beyond the double range read as undefined.
void finiteOrNan(std::array<double, nrows + 1>& v) {
    for (double& x : v)
        if (!std::isfinite(x)) x = nan;
}

// The order statistics that the median and the two quartiles of a sample of n read, in
// ascending order of position, each with its slot: 0, 1 median; 2, 3 first quartile; 4, 5 third
// quartile. A quartile is v[a] + f (v[b] - v[a]), with b = a and f = 0 where it is held to the
// first or last value.
struct OrderPlan {
    std::array<std::pair<int, int>, 6> want{};
    double f25 = 0.0, f75 = 0.0;
    bool oddMedian = true;

    explicit OrderPlan(int n) {
        int pos[6];
        oddMedian = n % 2 == 1;
        pos[0] = oddMedian ? (n + 1) / 2 : n / 2;
        pos[1] = oddMedian ? pos[0] : n / 2 + 1;
        auto quartile = [n](double p, int& a, int& b, double& f) {
            const double h = (n + 1) * p;
            f = 0.0;
            if (!(h >= 1.0)) {
                a = b = 1;
            } else if (h >= n) {
                a = b = n;
            } else {
                a = int(std::floor(h));
                b = a + 1;
                f = h - a;
            }
        };
        quartile(0.25, pos[2], pos[3], f25);
        quartile(0.75, pos[4], pos[5], f75);
        for (int k = 0; k < 6; ++k) want[k] = {pos[k], k};
        std::sort(want.begin(), want.end());
    }
};

// The ten statistics of the sample that holds counts[i] copies of the ascending x[i], i = 1..n
// (the counts add up to n): weighted sums in place of the sorted sample, so a resample needs no
// sort and no copy. counts is cleared on the way. The same arithmetic serves the column itself
// (every count 1), so that a resample equal to the column gives exactly its statistics. raw is
// the column unscaled, lnx its logarithms (0 for a value <= 0).
void countedStats(const double* x, const double* raw, const double* lnx, int* counts, int n,
                  const OrderPlan& plan, std::array<double, nbootstats>& out) {
    // Two accumulators per sum halve the chains of dependent additions.
    double sum = 0.0, sumlog = 0.0, sumB = 0.0, sumlogB = 0.0;
    int i = 1;
    for (; i < n; i += 2) {
        const double c = counts[i], cB = counts[i + 1];
        sum += c * x[i];
        sumlog += c * lnx[i];
        sumB += cB * x[i + 1];
        sumlogB += cB * lnx[i + 1];
    }
    if (i == n) {
        sum += counts[n] * x[n];
        sumlog += counts[n] * lnx[n];
    }
    sum += sumB;
    sumlog += sumlogB;
    int first = 1, last = n;
    while (counts[first] == 0) ++first;
    while (counts[last] == 0) --last;

    double v[6];
    int t = 0;
    long cum = 0;
    for (int k = first; k <= last && t < 6; ++k) {
        cum += counts[k];
        while (t < 6 && plan.want[t].first <= cum) v[plan.want[t++].second] = x[k];
    }

    const double m = sum / n;
    double ss = 0.0, s3 = 0.0, s4 = 0.0, ssB = 0.0, s3B = 0.0, s4B = 0.0;
    auto moments = [&](int k, double& a2, double& a3, double& a4) {
        const double c = counts[k];
        const double d = x[k] - m, cd2 = c * d * d;
        a2 += cd2;
        a3 += cd2 * d;
        a4 += cd2 * d * d;
        counts[k] = 0;
    };
    for (i = 1; i < n; i += 2) {
        moments(i, ss, s3, s4);
        moments(i + 1, ssB, s3B, s4B);
    }
    if (i == n) moments(n, ss, s3, s4);
    ss += ssB;
    s3 += s3B;
    s4 += s4B;
    // Equal values have no spread, whatever the rounding of their mean.
    const bool constant = x[first] == x[last];
    const double var = n >= 2 && !constant ? ss / (n - 1) : 0.0;
    const double s = std::sqrt(var);
    out[bsMean] = m;
    out[bsStdDev] = s;
    out[bsVariance] = var;
    out[bsMedian] = plan.oddMedian ? v[0] : (v[0] + v[1]) / 2.0;
    out[bsQ25] = v[2] + plan.f25 * (v[3] - v[2]);
    out[bsQ75] = v[4] + plan.f75 * (v[5] - v[4]);
    out[bsSkew] = skewFrom(s3, s, n);
    out[bsKurt] = kurtFrom(s4, s, n);
    // The smallest value decides, unscaled (a tiny one may scale to 0): a negative one leaves
    // the geometric mean undefined, a zero makes it zero.
    out[bsGeom] = raw[first] > 0.0 ? std::exp(sumlog / n) : raw[first] == 0.0 ? 0.0 : nan;
    out[bsCV] = coeffvar(s, m);
}

// Interval limits of one statistic from its sorted replicates r[1..B].
struct Limits {
    double lower = nan;
    double upper = nan;
};

Limits simpleLimits(double theta, const TarrayD& r, int lo, int hi) {
    return {2.0 * theta - r[hi], 2.0 * theta - r[lo]};
}

Limits percentileLimits(const TarrayD& r, int lo, int hi) {
    return {r[lo], r[hi]};
}

// BCa positions: bias correction z0 from the share of replicates strictly below theta, the
// acceleration a from the jackknife, then a1, a2 = floor((B + 1) Phi(z0 + (z0 -+ z)/(1 - a(z0
// -+ z)))) held to 1..B. A replicate counts as below only when it is not tied with theta (the
// tie rule of core/resampling.h on the magnitude scale, some units in the last place of it per
// value of the resample): a resample whose statistic equals theta (other values, the same mean)
// is formed by other roundings and may differ from it in the last bits, and such a tie is no
// replicate below.
Limits bcaLimits(double theta, double scale, int n, double a, const TarrayD& r, int nboot) {
    const long c = std::lower_bound(r.begin() + 1, r.begin() + 1 + nboot,
                                    lowestTie(theta, roundingOf(scale, 16.0 + 2.0 * n))) -
                   (r.begin() + 1);
    double z0 = 0.0;
    gauinv(double(c) / (nboot + 1), z0);
    auto position = [&](double zalpha) {
        const double zz = z0 + (z0 + zalpha) / (1.0 - a * (z0 + zalpha));
        const long double prod = (long double)(nboot + 1) * (long double)alnorm(zz, false);
        const long k = std::isnan(double(prod)) ? 1 : long(std::floor(prod));
        return int(std::clamp<long>(k, 1, nboot));
    };
    return {r[position(-z975)], r[position(z975)]};
}

}  // namespace

const QStringList& rowTitles() {
    static const QStringList titles = {"N",        "Min",        "Max",        "Sum",
                                       "Mean",     "Std. error", "Variance",   "Stand. dev",
                                       "Median",   "25 prcntil", "75 prcntil", "Skewness",
                                       "Kurtosis", "Geom. mean", "Coeff. var"};
    return titles;
}

const QStringList& bootTypeNames() {
    static const QStringList names = {"Simple", "Percentile", "BCa"};
    return names;
}

TarrayD sortedKnown(const TarrayD& vec) {
    TarrayD x = knownValues(vec);
    const int n = int(x.size()) - 1;
    if (n >= 1) heapsort(n, x);
    return x;
}

void bootstats(const double* x, int n, std::array<double, nbootstats>& out) {
    const TarrayD v(x, x + n + 1);
    out[bsMean] = mean(v);
    out[bsVariance] = n >= 2 ? variance(v) : 0.0;
    out[bsStdDev] = n >= 2 ? stdev(v) : 0.0;
    out[bsMedian] = sortedmedian(x, n);
    out[bsQ25] = quantileinterp(x, n, 0.25);
    out[bsQ75] = quantileinterp(x, n, 0.75);
    out[bsSkew] = skewness(v);
    out[bsKurt] = kurtosis(v);
    out[bsGeom] = geomean(v);
    out[bsCV] = coeffvar(out[bsStdDev], out[bsMean]);
}

ColumnSummary describe(const TarrayD& sorted) {
    ColumnSummary c;
    c.value.fill(nan);
    c.lower.fill(nan);
    c.upper.fill(nan);
    const int n = int(sorted.size()) - 1;
    c.n = std::max(n, 0);
    c.value[rowN] = c.n;
    if (n < 1) return c;
    std::array<double, nbootstats> st{};
    bootstats(sorted.data(), n, st);
    c.value[rowMin] = sorted[1];
    c.value[rowMax] = sorted[n];
    c.value[rowSum] = columnSum(sorted);
    c.value[rowStdErr] = st[bsStdDev] / std::sqrt(double(n));
    for (int s = 0; s < nbootstats; ++s) c.value[bootStatRow[s]] = st[s];
    finiteOrNan(c.value);
    return c;
}

void jackknife(const TarrayD& sorted, std::array<TarrayD, nbootstats>& jack) {
    const int n = int(sorted.size()) - 1;
    if (n < 2) return;
    for (auto& v : jack)
        if (int(v.size()) < n + 1) v.assign(std::size_t(n) + 1, 0.0);
    // Moments and order statistics on the column divided by a power of two (scaled back at
    // the end); the logarithms of the geometric mean on the values themselves.
    TarrayD scaled;
    const int scaleE = scaledColumn(sorted, scaled);
    const double* raw = sorted.data();
    const double* x = scaled.data();
    const int m = n - 1;  // size of each jackknife sample

    // Central power sums about the column's mean; one value leaves by subtraction.
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += x[i];
    const double c = sum / n;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0, a4 = 0.0;
    double sumlog = 0.0;
    int zeros = 0, negatives = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = x[i] - c, d2 = d * d;
        a1 += d;
        a2 += d2;
        a3 += d2 * d;
        a4 += d2 * d2;
        if (raw[i] > 0.0)
            sumlog += std::log(raw[i]);
        else if (raw[i] == 0.0)
            ++zeros;
        else
            ++negatives;
    }

    // Order statistics of the sample without value i: position k is x[k] below i, x[k + 1]
    // from i on.
    auto at = [x](int k, int i) { return k < i ? x[k] : x[k + 1]; };
    auto quantile = [&](double p, int i) {
        const double h = (m + 1) * p;
        if (!(h >= 1.0)) return at(1, i);
        if (h >= m) return at(m, i);
        const int k = int(std::floor(h));
        const double lo = at(k, i);
        return lo + (h - k) * (at(k + 1, i) - lo);
    };

    for (int i = 1; i <= n; ++i) {
        const double e = x[i] - c, e2 = e * e;
        const double b1 = a1 - e, b2 = a2 - e2, b3 = a3 - e2 * e, b4 = a4 - e2 * e2;
        const double mu = b1 / m;  // sample mean less c
        const double mean = c + mu;
        // Equal values have no spread; decided exactly from the sorted column.
        const bool constant = at(1, i) == at(m, i);
        double var = 0.0, m3 = 0.0, m4 = 0.0;
        if (m >= 2 && !constant) {
            const double mu2 = mu * mu;
            var = std::max(0.0, b2 - m * mu2) / (m - 1);
            m3 = b3 - 3.0 * mu * b2 + 2.0 * m * mu2 * mu;
            m4 = b4 - 4.0 * mu * b3 + 6.0 * mu2 * b2 - 3.0 * m * mu2 * mu2;
        }
        const double s = std::sqrt(var);
        jack[bsMean][i] = mean;
        jack[bsStdDev][i] = s;
        jack[bsVariance][i] = var;
        jack[bsMedian][i] =
            m % 2 == 1 ? at((m + 1) / 2, i) : (at(m / 2, i) + at(m / 2 + 1, i)) / 2.0;
        jack[bsQ25][i] = quantile(0.25, i);
        jack[bsQ75][i] = quantile(0.75, i);
        jack[bsSkew][i] = skewFrom(m3, s, m);
        jack[bsKurt][i] = kurtFrom(m4, s, m);
        const bool negative = negatives - (raw[i] < 0.0 ? 1 : 0) > 0;
        const bool zero = zeros - (raw[i] == 0.0 ? 1 : 0) > 0;
        const double lnxi = raw[i] > 0.0 ? std::log(raw[i]) : 0.0;
        jack[bsGeom][i] = negative ? nan : zero ? 0.0 : std::exp((sumlog - lnxi) / m);
        jack[bsCV][i] = coeffvar(s, mean);
    }
    for (int st = 0; st < nbootstats; ++st) {
        if (bootStatPower[st] == 0) continue;
        for (int i = 1; i <= n; ++i)
            jack[st][i] = scaledOrNan(jack[st][i], bootStatPower[st] * scaleE);
    }
}

double bcavalue(const TarrayD& s) {
    const int k = int(s.size()) - 1;
    if (k < 1) return 0.0;
    // On the values over a power of two near their largest magnitude (exact; a does not depend
    // on the scale), so that the powers stay in range for very large or small statistics.
    double big = 0.0;
    for (int i = 1; i <= k; ++i) big = std::max(big, std::fabs(s[i]));
    const int e = scaleExponent(big);
    double mean = 0.0;
    for (int i = 1; i <= k; ++i) mean += std::ldexp(s[i], -e);
    mean /= k;
    double s2 = 0.0, s3 = 0.0;
    for (int i = 1; i <= k; ++i) {
        const double d = mean - std::ldexp(s[i], -e);
        s2 += d * d;
        s3 += d * d * d;
    }
    if (s2 == 0.0) return 0.0;
    return s3 / (6.0 * std::pow(s2, 1.5));
}

void BootWork::reserve(int nboot, int maxn) {
    for (auto& r : rep) r.assign(std::size_t(nboot) + 1, 0.0);
    for (auto& j : jack) j.assign(std::size_t(maxn) + 1, 0.0);
    counts.assign(std::size_t(maxn) + 1, 0);
    lnx.assign(std::size_t(maxn) + 1, 0.0);
    scaled.assign(std::size_t(maxn) + 1, 0.0);
}

void bootstrapColumn(const TarrayD& sorted, ColumnSummary& summary, const SummaryOptions& options,
                     BootWork& work, const Progress& progress) {
    const int n = int(sorted.size()) - 1;
    const int nboot = options.nboot;
    if (n < 1 || nboot < minBootN) return;
    if (int(work.rep[0].size()) < nboot + 1 || int(work.counts.size()) < n + 1)
        work.reserve(nboot, n);
    // The replicates are formed on the column divided by a power of two (exact), so that no
    // power sum leaves the double range; limits are scaled back at the end.
    const int e = scaledColumn(sorted, work.scaled);
    const double* x = work.scaled.data();

    // Jackknife accelerations (BCa only, and only when a value can be left out), on the scaled
    // column: they do not depend on the scale, and its variances stay in range.
    std::array<double, nbootstats> accel{};
    if (options.type == BootType::BCa && n >= 2) {
        jackknife(work.scaled, work.jack);
        TarrayD view;
        for (int s = 0; s < nbootstats; ++s) {
            view.assign(work.jack[s].begin(), work.jack[s].begin() + n + 1);
            accel[s] = bcavalue(view);
        }
    }

    // The column's own statistics by the resampling arithmetic (every count 1): replicates
    // are compared with them, and a resample equal to the column must give them exactly.
    for (int i = 1; i <= n; ++i) work.lnx[i] = sorted[i] > 0.0 ? std::log(sorted[i]) : 0.0;
    int* counts = work.counts.data();
    const OrderPlan plan(n);
    std::array<double, nbootstats> theta{};
    std::fill(counts + 1, counts + n + 1, 1);
    countedStats(x, sorted.data(), work.lnx.data(), counts, n, plan, theta);

    // Resampling: counts of the draws per position of the sorted column stand for the sorted
    // resample.
    reportProgress(progress, 0, nboot);
    bool cvUndefined = std::isnan(theta[bsCV]);
    // A geometric mean undefined for the column (a negative value) has no interval, whatever
    // the resamples that miss the value give.
    const bool geomUndefined = std::isnan(theta[bsGeom]);
    std::array<double, nbootstats> st{};
    {
        Ran1Stream rng;
        for (int j = 1; j <= nboot; ++j) {
            if (j % progressInterval == 0) reportProgress(progress, j, nboot);
            for (int i = 1; i <= n; ++i) ++counts[rng.below(n) + 1];
            countedStats(x, sorted.data(), work.lnx.data(), counts, n, plan, st);
            if (std::isnan(st[bsCV])) cvUndefined = true;
            for (int s = 0; s < nbootstats; ++s) work.rep[s][j] = st[s];
        }
    }

    const PercentilePositions at = bootPositions(nboot);
    const int lo = at.lo, hi = at.hi;
    std::array<Limits, nbootstats> lim;
    for (int s = 0; s < nbootstats; ++s) {
        if (s == bsCV && cvUndefined) continue;      // stays undefined
        if (s == bsGeom && geomUndefined) continue;  // likewise
        TarrayD& rep = work.rep[s];
        heapsort(nboot, rep);
        switch (options.type) {
            case BootType::Simple:
                lim[s] = simpleLimits(theta[s], rep, lo, hi);
                break;
            case BootType::Percentile:
                lim[s] = percentileLimits(rep, lo, hi);
                break;
            case BootType::BCa:
                if (n == 1)
                    lim[s] = {theta[s], theta[s]};
                else if (!std::isnan(accel[s]))
                    lim[s] = bcaLimits(theta[s], residueScale(s, theta[s], x, n), n, accel[s], rep,
                                       nboot);
                break;
        }
    }

    summary.hasInterval = true;
    summary.lower.fill(nan);
    summary.upper.fill(nan);
    summary.lower[rowN] = summary.upper[rowN] = n;
    for (int s = 0; s < nbootstats; ++s) {
        summary.lower[bootStatRow[s]] = scaledOrNan(lim[s].lower, bootStatPower[s] * e);
        summary.upper[bootStatRow[s]] = scaledOrNan(lim[s].upper, bootStatPower[s] * e);
    }
    // Sum and standard error have no replicates of their own.
    summary.lower[rowSum] = scaledOrNan(n * lim[bsMean].lower, e);
    summary.upper[rowSum] = scaledOrNan(n * lim[bsMean].upper, e);
    double seLower, seUpper;
    if (options.type == BootType::Simple) {
        // The basic interval of the variance, a negative difference counted as 0.
        const double v = theta[bsVariance];
        const TarrayD& rv = work.rep[bsVariance];
        seLower = std::sqrt(std::max(0.0, 2.0 * v - rv[hi]) / n);
        seUpper = std::sqrt(std::max(0.0, 2.0 * v - rv[lo]) / n);
    } else {
        seLower = std::sqrt(lim[bsVariance].lower / n);
        seUpper = std::sqrt(lim[bsVariance].upper / n);
    }
    summary.lower[rowStdErr] = scaledOrNan(seLower, e);
    summary.upper[rowStdErr] = scaledOrNan(seUpper, e);
    finiteOrNan(summary.lower);
    finiteOrNan(summary.upper);
    // An estimate without a value (beyond the double range, or undefined) has no interval.
    for (int row = rowSum; row <= nrows; ++row)
        if (std::isnan(summary.value[row])) summary.lower[row] = summary.upper[row] = nan;
}

std::vector<ColumnSummary> summarize(const std::vector<TarrayD>& vecs, const QStringList& names,
                                     const SummaryOptions& options, const Progress& progress) {
    std::vector<ColumnSummary> results;
    std::vector<TarrayD> sorted;
    int maxn = 0;
    for (std::size_t c = 0; c < vecs.size(); ++c) {
        sorted.push_back(sortedKnown(vecs[c]));
        results.push_back(describe(sorted.back()));
        results.back().name = int(c) < names.size() ? names[int(c)] : QString();
        maxn = std::max(maxn, results.back().n);
    }
    if (!options.bootstrap || options.nboot < minBootN) return results;
    BootWork work;
    work.reserve(options.nboot, maxn);
    for (std::size_t c = 0; c < vecs.size(); ++c)
        bootstrapColumn(sorted[c], results[c], options, work, progress);
    return results;
}

}  // namespace unisummary
