/*
 * Computes a continuous wavelet transform and the significance levels of its power. transform
 * scales the series by a power of two, removes its mean, pads it with zeros and takes one forward
 * FFT; for each scale it multiplies that spectrum by the weights of waveFunction and transforms
 * back. scaledSignif works on the same scaled series, and its two callers bring the levels to the
 * data's units or to those of the stored power. Arrays count from 1, except the FFT buffers and
 * the stored parts, which count from 0.
 */
#include "analyses/timeseries/waveletCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/distributions.h"
#include "core/fourier.h"
#include "core/specfun.h"

namespace wavelet {

Basis basisOf(BasisKind kind) {
    switch (kind) {
        case BasisKind::Paul4:
            return {motherPaul, 4};
        case BasisKind::Dog2:
            return {motherDog, 2};
        case BasisKind::Dog6:
            return {motherDog, 6};
        case BasisKind::Morlet:
            break;
    }
    return {motherMorlet, 6};
}

int scaleCount(int n) {
    // Sixteen scales per doubling, less one octave: N = 64 gives log2(32) = 5 and 5 * 16 - 16 = 64
    // scales. For N up to 4 the count is 0 or less, and transform then returns an empty result.
    return int(std::trunc(std::log(n / 2.0) / std::log(2.0) / 0.0625)) - 16;
}

int padLength(int n) {
    int a = 1;
    while (a <= n / 2) a *= 2;
    // The loop leaves a above n / 2, so the padded length exceeds 2n, which keeps the two ends of
    // the series apart in the circular transform: n = 100 stops at a = 64 and gives 256.
    return 4 * a;
}

double factoril(int n) {
    double f = 1;
    for (int i = 2; i <= n; ++i) f *= i;
    return f;
}

void waveFunction(int nk, double dt, int mother, double param, double scale1, const TarrayD& kwave,
                  Daughter& d) {
    d.values.assign(std::size_t(nk) + 1, 0.0);
    const double norm0 = std::sqrt(2 * pi * scale1 / dt);
    // Elements 1 to half are the wave numbers from zero up; Morlet and Paul leave the rest at
    // zero, which makes their transforms complex.
    const int half = nk / 2 + 1;
    double fourier = 0, cone = 0;
    if (mother == motherMorlet) {
        const double w0 = param;
        const double amp = norm0 * std::pow(pi, -0.25);
        for (int k = 1; k <= half; ++k) {
            const double e = scale1 * kwave[std::size_t(k)] - w0;
            d.values[std::size_t(k)] = amp * std::exp(-e * e / 2);
        }
        fourier = 4 * pi / (w0 + std::sqrt(2 + w0 * w0));
        cone = fourier / std::sqrt(2.0);
    } else if (mother == motherPaul) {
        const int m = int(param);
        const double amp = norm0 * std::pow(2.0, m) / std::sqrt(m * factoril(2 * m - 1));
        for (int k = 1; k <= half; ++k) {
            const double sk = scale1 * kwave[std::size_t(k)];
            d.values[std::size_t(k)] = amp * std::pow(sk, m) * std::exp(-sk);
        }
        fourier = 4 * pi / (2 * m + 1);
        cone = fourier * std::sqrt(2.0);
    } else {
        const int m = int(param);
        const double amp = norm0 * std::sqrt(1 / std::exp(lngamma(m + 0.5)));
        // Both DOG bases of basisOf have an even m, so negative wave numbers get the same weights
        // as positive ones and the transform is real.
        for (int k = 1; k <= nk; ++k) {
            const double sk = scale1 * kwave[std::size_t(k)];
            d.values[std::size_t(k)] = amp * std::pow(sk, m) * std::exp(-sk * sk / 2);
        }
        fourier = 2 * pi * std::sqrt(2.0 / (2 * m + 1));
        cone = fourier / std::sqrt(2.0);
    }
    d.period = scale1 * fourier;
    d.coi = cone;
}

Transform transform(const TarrayD& y, int n, double dt, int mother, double param, double s0,
                    double dj, int jtot, int npad, const Progress& progress) {
    Transform w;
    // y needs n + 1 elements because element 0 is not used. The empty result has n = jtot = 0,
    // which callers can test.
    if (n < 1 || jtot < 1 || npad < n || !isPowerOfTwo(npad) || int(y.size()) <= n) return w;
    w.n = n;
    w.jtot = jtot;
    w.npad = npad;
    w.exponent = scaleExponentOf(y, n);
    double mean = 0;
    for (int i = 1; i <= n; ++i) mean += std::ldexp(y[std::size_t(i)], -w.exponent);
    mean /= n;
    TarrayD series(std::size_t(2) * std::size_t(npad), 0.0);
    for (int i = 0; i < n; ++i)
        series[std::size_t(2 * i)] = std::ldexp(y[std::size_t(i) + 1], -w.exponent) - mean;
    fft(series, npad, true);

    TarrayD kwave(std::size_t(npad) + 1, 0.0);
    for (int k = 2; k <= npad / 2 + 1; ++k) kwave[std::size_t(k)] = (k - 1) * 2 * pi / (npad * dt);
    // Wave numbers past the middle are the negative ones: with npad = 8, k = 8 takes -kwave[2].
    for (int k = npad / 2 + 2; k <= npad; ++k)
        kwave[std::size_t(k)] = -kwave[std::size_t(npad - k + 2)];

    w.re.assign(std::size_t(n) * std::size_t(jtot), 0.0);
    w.im.assign(std::size_t(n) * std::size_t(jtot), 0.0);
    w.scale.assign(std::size_t(jtot) + 1, 0.0);
    w.period.assign(std::size_t(jtot) + 1, 0.0);
    TarrayD work(series.size(), 0.0);
    Daughter d;
    double cone = 0;
    for (int r = 1; r <= jtot; ++r) {
        const double s = s0 * std::pow(2.0, (r - 1) * dj);
        w.scale[std::size_t(r)] = s;
        waveFunction(npad, dt, mother, param, s, kwave, d);
        w.period[std::size_t(r)] = d.period;
        // The factor depends on the mother and its parameter but not on the scale, so the last one
        // serves all.
        cone = d.coi;
        for (int k = 1; k <= npad; ++k) {
            const double f = d.values[std::size_t(k)];
            work[std::size_t(2 * (k - 1))] = series[std::size_t(2 * (k - 1))] * f;
            work[std::size_t(2 * (k - 1) + 1)] = series[std::size_t(2 * (k - 1) + 1)] * f;
        }
        fft(work, npad, false);
        for (int i = 1; i <= n; ++i) {
            const std::size_t at = std::size_t(i - 1) * std::size_t(jtot) + std::size_t(r - 1);
            w.re[at] = 2 * work[std::size_t(2 * (i - 1))];
            w.im[at] = 2 * work[std::size_t(2 * (i - 1) + 1)];
        }
        reportProgress(progress, r, jtot);
    }
    w.coi.assign(std::size_t(n) + 1, 0.0);
    // The cone widens by dt * cone per step from both ends to the middle: n = 5 gives 0, 1, 2, 1,
    // 0 times that.
    for (int l = 0; l <= (n + 1) / 2 - 1; ++l) {
        w.coi[std::size_t(l) + 1] = dt * cone * l;
        w.coi[std::size_t(n - l)] = dt * cone * l;
    }
    // The ends would be 0, which has no logarithm for the plot to take.
    w.coi[1] = 1e-5;
    w.coi[std::size_t(n)] = 1e-5;
    return w;
}

namespace {

// The levels of waveSignif for the series divided by 2^e: the data's times 2^(-2e).
TarrayD scaledSignif(const TarrayD& y, int n, int e, double dt, int mother, const TarrayD& period,
                     int jtot, double lag1, double siglvl, int& error) {
    TarrayD signif(std::size_t(jtot) + 1, 0.0);
    double mean = 0;
    for (int i = 1; i <= n; ++i) mean += std::ldexp(y[std::size_t(i)], -e);
    mean /= n;
    double variance = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = std::ldexp(y[std::size_t(i)], -e) - mean;
        variance += d * d;
    }
    variance /= n;
    const double dofmin = mother == motherDog ? 1 : 2;
    const double chi = GETCHI2(dofmin, siglvl, error);
    const double a = lag1;
    for (int j = 1; j <= jtot; ++j) {
        // With a = 0 the background equals the variance; a = 0.5 raises it towards 3 times the
        // variance at long periods and lowers it to a third at period 2 dt.
        const double background =
            variance * (1 - a * a) /
            (1 - 2 * a * std::cos(2 * pi * dt / period[std::size_t(j)]) + a * a);
        signif[std::size_t(j)] = background * chi / dofmin;
    }
    return signif;
}

}  // namespace

TarrayD waveSignif(const TarrayD& y, int n, double dt, int mother, const TarrayD& period, int jtot,
                   double lag1, double siglvl, int& error) {
    const int e = scaleExponentOf(y, n);
    TarrayD signif = scaledSignif(y, n, e, dt, mother, period, jtot, lag1, siglvl, error);
    for (std::size_t j = 1; j < signif.size(); ++j) signif[j] = scaledOrNan(signif[j], 2 * e);
    return signif;
}

// y must be the series that w was computed from, since w supplies its length and exponent.
TarrayD storedPowerSignif(const Transform& w, const TarrayD& y, double dt, int mother, double lag1,
                          double siglvl, int& error) {
    TarrayD signif =
        scaledSignif(y, w.n, w.exponent, dt, mother, w.period, w.jtot, lag1, siglvl, error);
    for (std::size_t j = 1; j < signif.size(); ++j) signif[j] *= 4;
    return signif;
}

}  // namespace wavelet
