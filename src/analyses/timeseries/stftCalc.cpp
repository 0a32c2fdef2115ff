/*
 * Computes the sonogram of an evenly spaced series and turns it into a logarithmic image. sonogram
 * slides a window along the series one sample at a time and fills one row of bins per sample,
 * either by a weighted FFT or by the multitaper estimate. It works on a copy divided by a power of
 * two and keeps the powers in those units together with the exponent. sonogramImage needs only
 * ratios to the largest power, so it reads the stored values directly.
 */
#include "analyses/timeseries/stftCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/fourier.h"
#include "core/multitaper.h"

namespace stft {

TarrayD dataWindow(WindowKind kind, int L) {
    TarrayD w(std::size_t(L) + 1, 1.0);
    w[0] = 0.0;
    const int h = L / 2;
    for (int r = 1; r <= L; ++r) {
        const double theta = L > 1 ? 2.0 * pi * (r - 1) / (L - 1) : 0.0;
        double v = 1.0;
        switch (kind) {
            case winWelch: {
                // L = 32 gives h = 16: the weight is 0 at r = 1, 1 at r = 17 and 31/256 at r = 32.
                const double s = h > 0 ? double(r - 1 - h) / h : 0.0;
                v = 1.0 - s * s;
                break;
            }
            case winHanning:
                v = 0.5 - 0.5 * std::cos(theta);
                break;
            case winHamming:
                v = 0.54 - 0.46 * std::cos(theta);
                break;
            case winBlackmanHarris:
                v = 0.35875 - 0.48829 * std::cos(theta) + 0.14128 * std::cos(2 * theta) -
                    0.01168 * std::cos(3 * theta);
                break;
            default:
                break;
        }
        w[std::size_t(r)] = v;
    }
    return w;
}

Sonogram sonogram(const TarrayD& vec, int n, WindowKind kind, int L, const Progress& progress) {
    Sonogram s;
    // vec is 1-based, so it must hold at least n + 1 elements; a failed check returns a sonogram
    // with n = 0.
    if (L < 1 || n < L || int(vec.size()) <= n || !isPowerOfTwo(L)) return s;
    s.n = n;
    s.L = L;
    s.bins = 2 * L;
    s.exponent = scaleExponentOf(vec, n);
    TarrayD scaled(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        scaled[std::size_t(i)] = std::ldexp(vec[std::size_t(i)], -s.exponent);
    s.power.assign(std::size_t(n) * std::size_t(s.bins), 0.0);
    const int h = L / 2;
    const int padded = 4 * L;
    const bool tapers = kind >= winMultitaper3;
    // Relies on the multitaper kinds being last and consecutive in the enum: winMultitaper4 gives
    // K = 4.
    const int K = tapers ? 3 + (kind - winMultitaper3) : 0;
    TarrayD w, buffer, lambda, tapsum, taperv, F, dof, spec, values;
    if (tapers) {
        dpsstapers(L, K, lambda, tapsum, taperv, 3.0);
        values.assign(std::size_t(L), 0.0);
        F.assign(std::size_t(padded) + 1, 0.0);
        dof.assign(std::size_t(padded) + 1, 0.0);
        spec.assign(std::size_t(padded) + 1, 0.0);
    } else {
        w = dataWindow(kind, L);
        buffer.assign(std::size_t(2 * padded), 0.0);
    }
    for (int t = 1; t <= n; ++t) {
        double* row = s.power.data() + std::size_t(t - 1) * std::size_t(s.bins);
        if (tapers) {
            for (int r = 1; r <= L; ++r) {
                // For L = 32 and t = 1, k runs from -14 to 17, and the places before sample 1 hold
                // 0.
                const int k = t - h + r;
                values[std::size_t(r - 1)] = k >= 1 && k <= n ? scaled[std::size_t(k)] : 0.0;
            }
            mtspectrum(values, L, 2, L * K, padded, tapsum, taperv, lambda, F, dof, spec, 1.0, 1,
                       3.0, K);
            // spec counts from 1, so bin f is element f + 1.
            for (int f = 0; f <= s.bins - 2; ++f) row[f] = spec[std::size_t(f) + 1];
            row[s.bins - 1] = 0.0;
        } else {
            // The transform leaves its result in the buffer, so the padding, the imaginary parts
            // and the places outside the series must be zeroed again for each sample.
            std::fill(buffer.begin(), buffer.end(), 0.0);
            for (int r = 1; r <= L; ++r) {
                const int k = t - h + r;
                if (k >= 1 && k <= n)
                    buffer[std::size_t(2 * (r - 1))] = w[std::size_t(r)] * scaled[std::size_t(k)];
            }
            fft(buffer, padded, true);
            for (int f = 0; f < s.bins; ++f) {
                const double re = buffer[std::size_t(2 * f)], im = buffer[std::size_t(2 * f + 1)];
                row[f] = re * re + im * im;
            }
        }
        if (t % 200 == 0) reportProgress(progress, t, n);
    }
    return s;
}

TarrayDD sonogramImage(const Sonogram& s, double& min, double& max) {
    const int rows = s.bins;
    TarrayDD m(std::size_t(rows) + 1, TarrayD(std::size_t(s.n) + 1, 0.0));
    double pmax = 0.0;
    for (double v : s.power) pmax = std::max(pmax, v);
    min = 0.0;
    max = -8.0;
    bool first = true;
    for (int t = 1; t <= s.n; ++t)
        for (int f = 0; f < rows; ++f) {
            double v = pmax > 0.0 ? s.stored(t, f) / pmax : 0.0;
            if (v <= 0.0) v = 1e-10;
            v = std::log2(v);
            // The floor of -8 stands for 1/256 of the largest power.
            if (v < -8.0) v = -8.0;
            // Bin 0 goes to the last row, so frequency rises towards row 1.
            m[std::size_t(rows - f)][std::size_t(t)] = v;
            if (first || v < min) min = v;
            if (first || v > max) max = v;
            first = false;
        }
    return m;
}

}  // namespace stft
