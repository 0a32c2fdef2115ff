// The short-time Fourier transform window's computation: at every sample of an evenly spaced
// series the power spectrum of a window of fixed length centred there, with a classical data
// window or with 3, 4 or 5 Slepian multitapers (the sonogram).
#pragma once

#include <vector>

#include "core/arrays.h"
#include "core/descriptive.h"
#include "core/progress.h"

namespace stft {

// The items of the "Window" list.
enum WindowKind {
    winRectangle = 0,
    winWelch,
    winHanning,
    winHamming,
    winBlackmanHarris,
    winMultitaper3,
    winMultitaper4,
    winMultitaper5
};
inline constexpr int windowKindCount = 8;
// The names of the window kinds, in the enum's order.
inline constexpr const char* windowKindNames[windowKindCount] = {
    "Rectangle",       "Welch",        "Hanning",      "Hamming",
    "Blackman-Harris", "Multitaper 3", "Multitaper 4", "Multitaper 5"};

// The window lengths of the "Window size" list.
inline constexpr int windowSizes[] = {32, 64, 128, 256, 512, 1024};

// The classical data window w(r), r = 1..L (returned [1..L]); theta = 2 pi (r - 1)/(L - 1),
// h = L div 2.
TarrayD dataWindow(WindowKind kind, int L);

// The power of bin f (0..2L - 1, frequency f/(4L)) at sample t (1..N), stored flat:
// power[(t - 1) * bins + f], bins = 2L, for the series divided by 2^exponent (its largest
// magnitude then lies below 1, so that no power of values near 1E155 overflows and none of
// values near 1E-170 underflows; the factor is exact, so the image, which shows ratios of
// powers, does not depend on it).
struct Sonogram {
    int n = 0;
    int L = 0;
    int bins = 0;
    int exponent = 0;
    std::vector<double> power;
    double stored(int t, int f) const {
        return power[std::size_t(t - 1) * std::size_t(bins) + std::size_t(f)];
    }
    // The power in the units of the data (the stored one times 2^(2 exponent)); NaN where it
    // lies beyond the range of normal doubles.
    double at(int t, int f) const { return scaledOrNan(stored(t, f), 2 * exponent); }
};

// The window of sample t holds the samples t - L div 2 + r, r = 1..L (0 outside 1..N).
// Classical windows: the weighted window zero-padded to 4L points, transformed by fft
// (forward, scaled by 1/(8L)); power = re^2 + im^2 of points 0..2L - 1. Multitapers: the
// adaptive multitaper spectrum (mtspectrum, NW = 3, normalisation by L, padded to 4L) of the
// unweighted window at bins 0..2L - 2, and 0 at bin 2L - 1. Needs 1 <= L <= N, L a power of two.
// progress every 200 samples.
Sonogram sonogram(const TarrayD& vec, int n, WindowKind kind, int L, const Progress& progress = {});

// The sonogram image: 2L rows by N columns, [1..2L][1..N]; row 2L - f, column t holds
// log2(power / largest power), powers <= 0 taken as 1e-10 and values below -8 raised to -8.
// A sonogram without any positive power is -8 throughout. min and max receive the smallest
// and largest entries.
TarrayDD sonogramImage(const Sonogram& s, double& min, double& max);

}  // namespace stft
