/*
 * Computes the samples of a beep with a short linear fade at both ends, and the wait before its
 * output may be released.
 */
#include "core/tone.h"

#include <algorithm>
#include <cmath>

std::vector<std::int16_t> toneSamples(double hz, double ms, int sampleRate) {
    if (!(hz > 0) || !(ms > 0) || sampleRate <= 0 || !(hz < sampleRate / 2.0) || ms > 60000)
        return {};
    const auto n = std::size_t(std::llround(ms * sampleRate / 1000.0));
    // 1000 Hz for 20 ms at 44100 gives n = 882 and fade = min(221, 220) = 220.
    const std::size_t fade = std::min(std::size_t(std::llround(0.005 * sampleRate)), n / 4);
    const double amplitude = 16383.0;
    const double step = 2 * M_PI * hz / sampleRate;
    std::vector<std::int16_t> samples(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t fromEnd = std::min(i, n - 1 - i);
        const double gain = fromEnd < fade ? double(fromEnd) / double(fade) : 1.0;
        samples[i] = std::int16_t(std::lround(amplitude * gain * std::sin(step * double(i))));
    }
    return samples;
}

int toneReleaseMs(std::int64_t heldUs) {
    const std::int64_t serverDelayUs = 250000;
    // The clamp bounds the result: 0 gives 250, 1 gives 251, and the largest is 60250.
    const std::int64_t us = std::min<std::int64_t>(std::max<std::int64_t>(heldUs, 0), 60000000);
    return int((us + serverDelayUs + 999) / 1000);
}
