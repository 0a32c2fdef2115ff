#include "analyses/univariate/twosamplepairedCalc.h"

#include <algorithm>

#include "analyses/univariate/signedRankCalc.h"
#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/specfun.h"

namespace twosamplepaired {

PairedSamples pairByRow(const Tcolumn& col1, const Tcolumn& col2) {
    PairedSamples s;
    // Grid rows covered by both columns.
    const int first = std::max(col1.firstrow, col2.firstrow);
    const int last = std::min(col1.firstrow + col1.nall, col2.firstrow + col2.nall) - 1;
    for (int row = first; row <= last; ++row) {
        const double a = col1.vec[std::size_t(row - col1.firstrow + 1)];
        const double b = col2.vec[std::size_t(row - col2.firstrow + 1)];
        if (isMissing(a) || isMissing(b)) continue;
        s.vec1.push_back(a);
        s.vec2.push_back(b);
        s.vec.push_back(a - b);
        if (a - b != 0.0) {
            s.vec0.push_back(a - b);
            s.mag0.push_back(std::max(std::fabs(a), std::fabs(b)));
        }
    }
    s.N = int(s.vec.size()) - 1;
    s.N0 = int(s.vec0.size()) - 1;
    return s;
}

PairedTResult pairedttest(const PairedSamples& s, const Progress& progress) {
    PairedTResult r;
    const int N = s.N;
    r.N = N;
    if (N < 1) return r;
    r.mean1 = mean(s.vec1);
    r.mean2 = mean(s.vec2);
    r.median1 = median(s.vec1);
    r.median2 = median(s.vec2);
    if (N < 2) return r;

    // The differences divided by the power of two that brings the largest below 1 (exact): their
    // squares neither overflow (values near 1E155) nor underflow (near 1E-300). t is free of
    // the scale and formed from the scaled sums; the mean difference and its interval are
    // scaled back, "?" beyond the double range.
    const ScaledColumn scaled = scaledColumn(s.vec, N);
    long double ssl = 0.0L;
    for (int i = 1; i <= N; ++i) {
        const long double x = std::ldexp(s.vec[i], -scaled.e) - scaled.mean;
        ssl += x * x;
    }
    const double ss = double(ssl);
    // Differences equal in exact arithmetic differ by the rounding of their pairs' values
    // alone (100000.3 - 100000 and 100001.4 - 100001.1): some units in the last place of
    // |a| + |b|, whatever the size of the differences (0.301 and 0.3 between time stamps near
    // 1E9 are different).
    const auto size = [&s](int i) { return std::fabs(s.vec1[i]) + std::fabs(s.vec2[i]); };
    bool allTied = true;
    for (int i = 2; i <= N && allTied; ++i)
        allTied = tiedWith(s.vec[i], s.vec[1], roundingOf(std::max(size(i), size(1))));
    if (ss == 0.0 || allTied) {
        r.zeroVariance = true;
        return r;
    }
    const double sd = std::sqrt(ss / (N - 1));
    const double se = sd / std::sqrt(double(N));
    const double df = N - 1;
    // A mean difference within the rounding of the values it was formed from is 0: each
    // difference carries some units in the last place of |a| + |b| (a mean of 0 in exact
    // arithmetic between values near 1E9 is some 1E-7 from it, however small the differences),
    // and the mean the rounding of its sum (32 units of the mean |d|). Magnitudes are taken on
    // the differences' scale; one beyond the double range there dwarfs every difference.
    long double magnitude = 0.0L, sizeD = 0.0L;
    for (int i = 1; i <= N; ++i) {
        magnitude += std::ldexp(std::fabs(s.vec1[i]), -scaled.e) +
                     std::ldexp(std::fabs(s.vec2[i]), -scaled.e);
        sizeD += std::ldexp(std::fabs(s.vec[i]), -scaled.e);
    }
    const double meanMagnitude = double(magnitude / N), meanSize = double(sizeD / N);
    const bool zeroMean =
        !std::isfinite(meanMagnitude) ||
        onBound(scaled.mean, 0.0, boundSlack(meanMagnitude) + boundSlack(meanSize, 32.0));
    const double meanD = zeroMean ? 0.0 : scaled.mean;
    r.t = meanD / se;
    r.p = betai(df / 2.0, 0.5, df / (df + r.t * r.t));
    double t975 = 0.0;
    tinv(0.975, N - 1, t975);
    const double h = t975 * se;
    const double meanDiff = std::fabs(meanD);
    r.meanDiff = scaledOrNan(meanDiff, scaled.e);
    r.confLo = scaledOrNan(meanDiff - h, scaled.e);
    r.confHi = scaledOrNan(meanDiff + h, scaled.e);
    r.exact = N <= exactLimit;
    if (r.exact) r.exactP = exactSignFlipP(s.vec, N, pairMagnitude(s), progress);
    return r;
}

double pairMagnitude(const PairedSamples& s) {
    double m = 0.0;
    for (int i = 1; i <= s.N; ++i)
        if (s.vec[i] != 0.0) m += std::fabs(s.vec1[i]) + std::fabs(s.vec2[i]);
    return m;
}

double exactSignFlipP(const TarrayD& d, int n, double magnitude, const Progress& progress) {
    if (n < 1 || n > exactLimit || int(d.size()) < n + 1) return NAN;
    // step[b]: what reversing the sign of difference b adds to the sum; it changes sign each
    // time the difference is reversed. The last difference keeps its sign.
    long double step[exactLimit];
    long double sum = 0.0L, scale = 0.0L;
    for (int b = 0; b < n; ++b) {
        sum += d[std::size_t(b) + 1];
        scale += std::fabs(d[std::size_t(b) + 1]);
        step[b] = -2.0L * d[std::size_t(b) + 1];
    }
    // The observed |sum| with the slack of a tie: a pattern equal to it in exact arithmetic
    // counts whatever the order of its additions and whatever rounding the values behind the
    // differences carried. A difference of two values near 1E5 carries theirs (8 units in the
    // last place of magnitude); the walk's sum, refreshed every 65536 steps, its own (at most
    // 65536 extended units of sum |d|, 16 double units: 32 allowed).
    const long double threshold = lowestTie(
        double(std::fabs(sum)),
        roundingSlack(roundingOf(magnitude, 8.0).slack + roundingOf(double(scale), 32.0).slack));

    const unsigned long half = 1UL << (n - 1);
    unsigned long count = 1;  // the observed pattern itself
    int countdown = progressInterval;
    for (unsigned long g = 1; g < half; ++g) {
        const int b = __builtin_ctzl(g);
        sum += step[b];
        step[b] = -step[b];
        // Formed afresh now and then from the signs (-step/2 is the signed difference, exact),
        // so that the rounding of a long walk stays far below the slack of a tie.
        if ((g & 0xFFFFUL) == 0) {
            sum = 0.0L;
            for (int k = 0; k < n; ++k) sum -= step[k] / 2.0L;
        }
        if (std::fabs(sum) >= threshold) ++count;
        if (--countdown == 0) {
            countdown = progressInterval;
            reportProgress(progress, (long long)g, (long long)half);
        }
    }
    return double(count) / double(half);
}

SignTestResult signtest(const PairedSamples& s) {
    SignTestResult r;
    r.N0 = s.N0;
    int negative = 0, positive = 0;
    for (int i = 1; i <= s.N0; ++i) (s.vec0[i] < 0.0 ? negative : positive)++;
    r.r = std::max(negative, positive);
    if (s.N0 < 1) return r;
    // Equal numbers of each sign would give twice a tail above one half: p is then 1.
    r.p = std::min(1.0, 2.0 * betai(r.r, s.N0 - r.r + 1, 0.5));
    return r;
}

WilcoxonResult wilcoxontest(const PairedSamples& s, const Progress& progress) {
    WilcoxonResult r;
    r.N0 = s.N0;
    if (s.N0 < 1) return r;
    const signedrank::SignedRanks ranks = signedrank::signedRanks(s.vec0, s.mag0);
    r.W = ranks.W;
    r.z = ranks.z;
    r.p = ranks.p;

    const int n = s.N0;
    long count = 0;
    for (int rep = 1; rep <= monteCarloN; ++rep) {
        double plus = 0.0, minus = 0.0;
        for (int k = 1; k <= n; ++k) {
            double sign = ranks.signs[k];
            if (rtlRandom() > 0.5) sign = -sign;
            (sign < 0.0 ? minus : plus) += ranks.ranks[k];
        }
        // Sums of mid-ranks (multiples of one half) are exact: no slack.
        if (std::max(plus, minus) >= r.W) ++count;
        if (rep % monteCarloInterval == 0) reportProgress(progress, rep, monteCarloN);
    }
    r.monteCarloP = (count + 1.0) / (monteCarloN + 1.0);

    r.exact = n <= exactLimit;
    if (r.exact) r.exactP = signedrank::exactP(ranks);
    return r;
}

}  // namespace twosamplepaired
