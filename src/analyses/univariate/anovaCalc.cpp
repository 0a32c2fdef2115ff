#include "analyses/univariate/anovaCalc.h"

#include <algorithm>

#include "analyses/univariate/rankTestsCalc.h"
#include "core/centredsums.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/roundingbounds.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace anova {

double fprob(double F, double df1, double df2) {
    if (std::isnan(F) || !(df1 > 0.0) || !(df2 > 0.0)) return NAN;
    if (std::isinf(F)) return 0.0;
    return betai(df2 / 2.0, df1 / 2.0, df2 / (df2 + df1 * F));
}

bool residueSquares(double ss, double n) {
    const double unit = boundSlack(1.0);
    return !(ss > n * unit * unit);
}

bool residueDifference(double ss, double rounding) {
    return !(ss > boundSlack(rounding));
}

namespace {

// The exponent of the largest magnitude of all samples (scaleExponent).
int samplesExponent(const Samples& samples) {
    int e = 0;
    bool any = false;
    for (const TarrayD& x : samples)
        if (sizeOf(x) > 0) {
            const int ex = scaleExponentOf(x, sizeOf(x));
            e = any ? std::max(e, ex) : ex;
            any = true;
        }
    return e;
}

// The samples divided by 2^e (exact for normal doubles).
Samples scaledSamples(const Samples& samples, int e) {
    const PowerOfTwo down(e);
    Samples out = samples;
    for (TarrayD& x : out)
        for (std::size_t j = 1; j < x.size(); ++j) x[j] = down(x[j]);
    return out;
}

}  // namespace

LeveneResult levene(const Samples& data, bool fromMedians) {
    LeveneResult r;
    // All samples divided by one power of two near the largest magnitude: the F ratio does not
    // depend on the scale, and the squares of the deviations neither overflow nor underflow.
    const Samples samples = scaledSamples(data, samplesExponent(data));
    const int k = int(samples.size());
    // Absolute deviations, their sample means and their grand mean.
    std::vector<TarrayD> z(static_cast<std::size_t>(k));
    TarrayD zmean(std::size_t(k) + 1, 0.0);
    double zsum = 0.0;
    int N = 0;
    for (int i = 1; i <= k; ++i) {
        const TarrayD& x = samples[std::size_t(i - 1)];
        const int n = sizeOf(x);
        const double centre = fromMedians ? median(x) : mean(x);
        TarrayD& zi = z[std::size_t(i - 1)];
        zi.assign(std::size_t(n) + 1, 0.0);
        for (int j = 1; j <= n; ++j) {
            zi[j] = std::fabs(x[j] - centre);
            zmean[i] += zi[j];
            zsum += zi[j];
        }
        if (n > 0) zmean[i] /= n;
        N += n;
    }
    if (N == 0) return r;
    const double zbar = zsum / N;
    double between = 0.0, within = 0.0;
    for (int i = 1; i <= k; ++i) {
        const TarrayD& zi = z[std::size_t(i - 1)];
        const int n = sizeOf(zi);
        between += n * (zmean[i] - zbar) * (zmean[i] - zbar);
        for (int j = 1; j <= n; ++j) within += (zi[j] - zmean[i]) * (zi[j] - zmean[i]);
    }
    const double dfb = k - 1, dfw = N - k;
    const double msw = within / dfw;
    if (msw == 0.0 || !(dfw > 0.0)) return r;
    r.F = (between / dfb) / msw;
    r.p = fprob(r.F, dfb, dfw);
    return r;
}

OnewayResult oneway(const Samples& data) {
    OnewayResult r;
    // Everything is formed on the samples divided by one power of two near their largest
    // magnitude (exact): F, p, omega^2, Welch's test and Tukey's table do not depend on the
    // scale, and no square of data near 1E300 or 1E-300 leaves the double range. The means, sums
    // and mean squares are multiplied back into the data's units ("?" beyond the double range).
    const int E = samplesExponent(data);
    const Samples samples = scaledSamples(data, E);
    const int k = int(samples.size());
    r.k = k;
    TarrayD n(std::size_t(k) + 1, 0.0), var(std::size_t(k) + 1, 0.0);
    r.means.assign(std::size_t(k) + 1, 0.0);
    for (int i = 1; i <= k; ++i) {
        const TarrayD& x = samples[std::size_t(i - 1)];
        n[i] = sizeOf(x);
        if (n[i] <= 1) {
            r.error = "More than one value must be given in each column";
            return r;
        }
        var[i] = variance(x);
        // Asked of the sample as it is: a sample far below the largest of the others is no
        // sample without variance.
        if (variance(data[std::size_t(i - 1)]) == 0.0) {
            r.error = "Column contains all equal values (no variance)";
            return r;
        }
        r.means[i] = mean(x);
        r.N += int(n[i]);
    }
    const double N = r.N;

    double grand = 0.0, invn = 0.0, wsum = 0.0, wmean = 0.0;
    for (int i = 1; i <= k; ++i) {
        grand += n[i] * r.means[i];
        invn += 1.0 / n[i];
        wsum += n[i] / var[i];
        wmean += n[i] / var[i] * r.means[i];
    }
    grand /= N;
    wmean /= wsum;
    r.nh = k / invn;

    // The deviations of the means are divided by a power of two near the largest (exact), so
    // that their squares neither overflow nor underflow; SSB beyond the double range is
    // undefined, as the variances are.
    double largest = 0.0;
    for (int i = 1; i <= k; ++i) largest = std::max(largest, std::fabs(r.means[i] - grand));
    const int e = scaleExponent(largest);
    double ssb = 0.0, ssw = 0.0;
    for (int i = 1; i <= k; ++i) {
        const double d = std::ldexp(r.means[i] - grand, -e);
        ssb += n[i] * d * d;
        ssw += (n[i] - 1.0) * var[i];
    }
    ssb = scaledOrNan(ssb, 2 * e);
    r.dfb = k - 1;
    r.dfw = r.N - k;
    const double msb = ssb / r.dfb, msw = ssw / r.dfw;
    r.F = msb / msw;
    r.p = fprob(r.F, r.dfb, r.dfw);
    // A negative estimate is written as 0; an undefined one (a sum of squares beyond the
    // double range) stays undefined.
    const double omega2 = (ssb - r.dfb * msw) / (ssb + ssw + msw);
    r.omega2 = std::isnan(omega2) ? NAN : std::max(0.0, omega2);

    r.leveneMeans = levene(samples, false);
    r.leveneMedians = levene(samples, true);

    double A = 0.0, L = 0.0;
    for (int i = 1; i <= k; ++i) {
        const double w = n[i] / var[i];
        A += w * (r.means[i] - wmean) * (r.means[i] - wmean);
        L += (1.0 - w / wsum) * (1.0 - w / wsum) / (n[i] - 1.0);
    }
    A /= k - 1.0;
    const double k2 = double(k) * k - 1.0;
    r.welchF = A / (1.0 + 2.0 * (k - 2.0) * L / k2);
    r.welchDf = k2 / (3.0 * L);
    r.welchP = fprob(r.welchF, r.dfb, r.welchDf);

    r.tukey = pairwise::tukey(r.means, k, msw, r.nh, r.dfw);

    // Back in the data's units.
    r.SSB = scaledOrNan(ssb, 2 * E);
    r.SSW = scaledOrNan(ssw, 2 * E);
    r.MSB = scaledOrNan(msb, 2 * E);
    r.MSW = scaledOrNan(msw, 2 * E);
    for (int i = 1; i <= k; ++i) {
        r.means[i] = scaledOrNan(r.means[i], E);
        const TarrayD& x = data[std::size_t(i - 1)];
        for (int j = 1; j < int(x.size()); ++j) {
            r.resvals.push_back(x[j]);
            r.resmeans.push_back(r.means[i]);
        }
    }
    return r;
}

TarrayD residuals(const OnewayResult& r) {
    TarrayD e(r.resvals.size(), 0.0);
    for (std::size_t j = 1; j < e.size(); ++j) e[j] = r.resvals[j] - r.resmeans[j];
    return e;
}

TarrayD residualMagnitudes(const OnewayResult& r) {
    TarrayD m(r.resvals.size(), 0.0);
    for (std::size_t j = 1; j < m.size(); ++j)
        m[j] = std::fabs(r.resvals[j]) + std::fabs(r.resmeans[j]);
    return m;
}

ShapiroResult shapiro(const TarrayD& residuals) {
    ShapiroResult s;
    const int N = sizeOf(residuals);
    if (N < 3) return s;
    // Divided by a power of two near the largest residual (exact; W does not depend on the
    // scale), so that the routine's test of a range below 1e-19 (all values equal) does not
    // take residuals of very small data for equal ones.
    TarrayD x = residuals;
    double largest = 0.0;
    for (int i = 1; i <= N; ++i) largest = std::max(largest, std::fabs(x[i]));
    const int e = scaleExponent(largest);
    for (int i = 1; i <= N; ++i) x[i] = std::ldexp(x[i], -e);
    heapsort(N, x);
    TarrayD a(std::size_t(N) + 1, 0.0);
    bool init = false;
    double w = 0.0, pw = 1.0;
    swilk(init, x, N, N, N / 2, a, w, pw, 0);
    s.W = w;
    s.p = pw;
    return s;
}

KruskalResult kruskal(const Samples& samples) {
    KruskalResult r;
    const int k = int(samples.size());
    r.k = k;
    r.df = k - 1;
    for (const TarrayD& x : samples) r.N += sizeOf(x);
    const int N = r.N;

    // Pool with sample numbers, sort, and give mid-ranks.
    TarrayD value(std::size_t(N) + 1, 0.0), sample(std::size_t(N) + 1, 0.0);
    for (int i = 1, m = 0; i <= k; ++i) {
        const TarrayD& x = samples[std::size_t(i - 1)];
        for (int j = 1; j <= sizeOf(x); ++j) {
            value[++m] = x[j];
            sample[m] = i;
        }
    }
    heapsort2(N, value, sample);
    double ties = 0.0;
    crank(N, value, ties);
    TarrayD R(std::size_t(k) + 1, 0.0);
    for (int m = 1; m <= N; ++m) R[std::size_t(sample[m])] += value[m];

    // The rank sums about their expectations n_i (N + 1)/2 (exact in halves), so that equal mean
    // ranks give H = 0 and not a residue of opposite sign.
    const double dN = N;
    double sum = 0.0;
    for (int i = 1; i <= k; ++i) {
        const int n = sizeOf(samples[std::size_t(i - 1)]);
        const double d = R[i] - n * (dN + 1.0) / 2.0;
        if (n > 0) sum += d * d / n;
    }
    r.H = 12.0 / (dN * (dN + 1.0)) * sum;
    const double correction = 1.0 - ties / (dN * dN * dN - dN);
    r.Hc = correction > 0.0 ? r.H / correction : NAN;
    r.p = std::isnan(r.Hc) || r.Hc < 0.0 ? 1.0 : GAMMQ(r.df / 2.0, r.Hc / 2.0);

    r.mannwhitney = pairwise::newPairTable(k);
    for (int i = 1; i <= k; ++i)
        for (int j = i + 1; j <= k; ++j) {
            const TarrayD& x1 = samples[std::size_t(i - 1)];
            const TarrayD& x2 = samples[std::size_t(j - 1)];
            const twosample::MannWhitneyResult m =
                twosample::mannwhit(x1, x2, sizeOf(x1), sizeOf(x2));
            pairwise::setPair(r.mannwhitney, i, j, m.sig, m.u);
        }
    pairwise::seqbonferroni(r.mannwhitney);
    return r;
}

}  // namespace anova
