#include "core/tone.h"

#include <cmath>
#include <complex>
#include <limits>

#include "support/testkit.h"

namespace {

// The frequency of a sampled sine from its upward zero crossings: the time between the first and
// the last one (each placed by linear interpolation) holds a whole number of cycles. The first
// and last 10 ms, where the tone fades, are left out: near silence the rounded samples cross
// zero more than once per cycle.
double crossingFrequency(const std::vector<std::int16_t>& s, int sampleRate) {
    double first = -1, last = -1;
    int crossings = 0;
    const std::size_t skip = std::size_t(sampleRate / 100);
    for (std::size_t i = skip + 1; i + skip < s.size(); ++i) {
        if (!(s[i - 1] < 0 && s[i] >= 0)) continue;
        const double t = double(i - 1) + double(-s[i - 1]) / double(s[i] - s[i - 1]);
        if (first < 0) first = t;
        last = t;
        ++crossings;
    }
    return crossings < 2 ? 0 : (crossings - 1) * sampleRate / (last - first);
}

// The whole frequency (Hz) in [from, to] where the discrete Fourier transform of the samples is
// largest, found by summing the transform directly at each frequency.
int spectralPeak(const std::vector<std::int16_t>& s, int sampleRate, int from, int to) {
    int best = from;
    double bestPower = -1;
    for (int f = from; f <= to; ++f) {
        std::complex<double> sum = 0;
        for (std::size_t i = 0; i < s.size(); ++i)
            sum += double(s[i]) * std::polar(1.0, -2 * M_PI * f * double(i) / sampleRate);
        if (std::norm(sum) > bestPower) {
            bestPower = std::norm(sum);
            best = f;
        }
    }
    return best;
}

}  // namespace

// The pitches of the first counter panels, trunc(440 * 2^(k/12)) for k = 0, 1, 11, 36 (Python:
// [int(440 * 2 ** (k / 12)) for k in (0, 1, 11, 36)] = [440, 466, 830, 3520]), at the common
// sample rates; a tone of one second puts the spectrum's bins 1 Hz apart.
TEST(Tone, SamplesHaveTheFrequencyAndLengthAsked) {
    struct Case {
        double hz, ms;
        int rate;
        std::size_t length;
    };
    const Case cases[] = {{440, 1000, 44100, 44100}, {466, 1000, 48000, 48000},
                          {830, 1000, 8000, 8000},   {3520, 1000, 44100, 44100},
                          {440, 100, 44100, 4410},   {466, 100, 48000, 4800},
                          {440, 0.5, 44100, 22}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, " << c.ms << " ms at " << c.rate);
        const std::vector<std::int16_t> s = toneSamples(c.hz, c.ms, c.rate);
        ASSERT_EQ(s.size(), c.length);
        if (c.ms < 100) continue;
        // The tone's own length decides the precision of the crossing count: 1/100 ms.
        EXPECT_NEAR(crossingFrequency(s, c.rate), c.hz, c.ms >= 1000 ? 0.05 : 0.5);
        if (c.ms >= 1000) {
            EXPECT_EQ(spectralPeak(s, c.rate, int(c.hz) - 20, int(c.hz) + 20), int(c.hz));
        }
        // Half full scale in the middle, faded to silence at both ends.
        int peak = 0;
        for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_NEAR(peak, 16383, 1);
        const std::size_t ms1 = std::size_t(c.rate / 1000);
        for (std::size_t i = 0; i < ms1; ++i) {
            EXPECT_LE(std::abs(int(s[i])), 16383 / 5 + 1) << i;
            EXPECT_LE(std::abs(int(s[s.size() - 1 - i])), 16383 / 5 + 1) << i;
        }
    }
}

TEST(Tone, NoSamplesForWhatCannotBePlayed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double hz, ms;
        int rate;
    };
    const Case cases[] = {{0, 100, 44100},          {-440, 100, 44100}, {nan, 100, 44100},
                          {440, 0, 44100},          {440, -5, 44100},   {440, nan, 44100},
                          {440, 1e308, 44100},      {440, 100, 0},      {22050, 100, 44100},
                          {2147483647, 100, 44100}, {1e308, 100, 44100}};
    for (const Case& c : cases)
        EXPECT_TRUE(toneSamples(c.hz, c.ms, c.rate).empty())
            << c.hz << " Hz, " << c.ms << " ms at " << c.rate;
    EXPECT_EQ(toneSamples(22049, 100, 44100).size(), 4410u);
}
