/*
 * Turns one selected column into a detrended series and computes several spectra from it.
 * multitaperSeries checks and prepares the values; multitaperSpectra then takes two separate
 * routes from the same mean-free copy: a cosine-tapered transform for the raw and smoothed
 * periodogram, and Slepian tapers for the adaptive spectrum, F values and degrees of freedom. The
 * prepared series and the result vectors are 1-based with slot 0 unused, while the working copies
 * of the series are 0-based.
 */
#include "analyses/timeseries/multitaperCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/fourier.h"
#include "core/multitaper.h"

namespace multitaper {

MultitaperSeries multitaperSeries(const Tcolumns& columns) {
    MultitaperSeries s;
    if (columns.numcolumns != 1 || columns.columnlist.empty()) {
        s.error = "One column must be selected";
        return s;
    }
    s.vec = knownValues(*columns.columnlist.front());
    s.n = sizeOf(s.vec);
    // Tested before the limit of 7 so that 0 or 1 value gets its own message; 2 to 6 values get
    // the next one.
    if (s.n < 2) {
        s.error = "More than one value must be given";
        return s;
    }
    if (s.n < 7) {
        s.error = "At least 7 values must be given";
        return s;
    }
    TarrayD pos(std::size_t(s.n) + 1, 0.0);
    for (int i = 1; i <= s.n; ++i) pos[std::size_t(i)] = i;
    detrend(pos, s.vec, s.n);
    return s;
}

int get_pow_2(int inum) {
    int p = 2;
    while (p < inum) p *= 2;
    return p;
}

double remove_mean(TarrayD& x, int lx) {
    if (lx < 2) return 0.0;
    double mean = 0.0;
    for (int i = 0; i < lx; ++i) mean += x[std::size_t(i)];
    mean /= lx;
    for (int i = 0; i < lx; ++i) x[std::size_t(i)] -= mean;
    return mean;
}

double get_cos_taper(int n, int k, double percent) {
    if (k < 0 || k > n) return 0.0;
    const int m = int(std::trunc((n - 2) * percent));
    double w = 1.0;
    // For n = 100 and percent = 0.05, m is trunc(4.9) = 4: the weight rises from 0 at k = 0 to
    // about 0.905 at k = 4, is 1 from k = 5 to 94, and falls back to 0 at k = 99.
    if (k <= m) w = 0.5 * (1 - std::cos(k * pi / (m + 1)));
    if (k >= n - m - 2) w = 0.5 * (1 - std::cos((n - k - 1) * pi / (m + 1)));
    return w;
}

// A K other than 3 or 4 gets the value for 5, here and in p99level, so a further taper number
// needs its own entry in both.
double p95level(int K) {
    return K == 3 ? 6.94 : K == 4 ? 5.14 : 4.46;
}

double p99level(int K) {
    return K == 3 ? 18.0 : K == 4 ? 10.92 : 8.65;
}

MultitaperResult multitaperSpectra(const TarrayD& vec, int n, int K) {
    MultitaperResult r;
    if (n < 7 || int(vec.size()) <= n || K < 1) return r;
    r.K = K;
    r.p95 = p95level(K);
    r.p99 = p99level(K);
    const double nw = 3.0, dt = 1.0;
    const double fWidth = nw / (n * dt);
    const int klen = 2 * get_pow_2(n);
    const int nf = klen / 2 + 1;
    const double df = 2 * (0.5 / dt) / klen;
    r.klen = klen;
    r.nf = nf;

    TarrayD x(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) x[std::size_t(i)] = vec[std::size_t(i) + 1];
    remove_mean(x, n);

    // The cosine-tapered periodogram from the packed real transform, of the series divided by
    // the power of two that brings its largest magnitude below 1 (exact), so that the squared
    // amplitudes neither overflow (1E155) nor underflow (1E-170); the periodogram, in the data's
    // units squared, is scaled back, NaN ("?") where that leaves the double range.
    double big = 0.0;
    for (int i = 0; i < n; ++i) big = std::max(big, std::fabs(x[std::size_t(i)]));
    const int e = scaleExponent(big);
    TarrayD b(std::size_t(n), 0.0), packed;
    for (int i = 0; i < n; ++i)
        b[std::size_t(i)] = get_cos_taper(n, i, 0.05) * std::ldexp(x[std::size_t(i)], -e);
    padrealft(b, n, klen, packed);
    const double n2 = double(n) * n;
    TarrayD P(std::size_t(nf), 0.0);
    // The first two packed elements are not a pair: they hold the real amplitudes at frequency 0
    // and at the highest frequency, 1/2. The pair for f in between starts at 2f.
    P[0] = packed[0] * packed[0] / n2;
    P[std::size_t(nf - 1)] = packed[1] * packed[1] / n2;
    for (int f = 1; f <= nf - 2; ++f)
        P[std::size_t(f)] = (packed[std::size_t(2 * f)] * packed[std::size_t(2 * f)] +
                             packed[std::size_t(2 * f + 1)] * packed[std::size_t(2 * f + 1)]) /
                            n2;

    // Smoothed over the bandwidth: the mean of P[k], k = f - u..f + u, 0 < k < nf - 1.
    const int u = int(std::trunc(fWidth / df)) / 2;
    r.freqvec.assign(std::size_t(nf) + 1, 0.0);
    r.naive_spec2.assign(std::size_t(nf) + 1, 0.0);
    r.smoothspec.assign(std::size_t(nf) + 1, 0.0);
    for (int f = 0; f < nf; ++f) {
        double sum = 0.0;
        int count = 0;
        // For n = 100, klen is 256 and fWidth / df is 7.68, so u = 3. The window is cut at the
        // ends: f = 0 averages k = 1..3 and f = 2 averages k = 1..5, hence the division by count
        // instead of 2u + 1.
        for (int k = f - u; k <= f + u; ++k)
            if (k > 0 && k < nf - 1) {
                sum += P[std::size_t(k)];
                ++count;
            }
        r.freqvec[std::size_t(f) + 1] = f * df;
        // The amplitudes were scaled by 2^-e, so their squares need 2e to return to the data's
        // units.
        r.naive_spec2[std::size_t(f) + 1] = scaledOrNan(P[std::size_t(f)], 2 * e);
        r.smoothspec[std::size_t(f) + 1] =
            scaledOrNan(count > 0 ? sum / count : P[std::size_t(f)], 2 * e);
    }

    TarrayD lambda, tapsum, tapers;
    dpsstapers(n, K, lambda, tapsum, tapers, nw);
    r.spec.assign(std::size_t(klen) + 1, 0.0);
    r.dof.assign(std::size_t(klen) + 1, 0.0);
    r.Fvalues.assign(std::size_t(klen) + 1, 0.0);
    mtspectrum(x, n, 2, n * K, klen, tapsum, tapers, lambda, r.Fvalues, r.dof, r.spec, dt, 1, nw,
               K);
    // Only 1..nf hold results.
    r.spec.resize(std::size_t(nf) + 1);
    r.dof.resize(std::size_t(nf) + 1);
    r.Fvalues.resize(std::size_t(nf) + 1);
    return r;
}

}  // namespace multitaper
