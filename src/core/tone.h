// A pure tone as 16-bit PCM samples: the sound of a beep at a chosen pitch.
#pragma once

#include <cstdint>
#include <vector>

// The samples (mono, signed 16 bits) of a sine of hz cycles per second lasting ms milliseconds
// at sampleRate samples per second: round(ms · sampleRate / 1000) samples at half full scale,
// starting at phase 0. The first and last 5 ms (at most a quarter of the tone each) fade in and
// out linearly, so that the loudspeaker does not click at the ends. Empty when an argument is
// not a positive number, when hz is not below half the sample rate (the samples would sound at
// an alias pitch) or when the tone would last longer than a minute.
std::vector<std::int16_t> toneSamples(double hz, double ms, int sampleRate);

// How long a sound output must be kept after it has read the last sample of a tone, so that the
// tone is heard whole: what it still holds, heldUs microseconds at most (its buffer, or the
// whole tone when that is shorter), then the sound server's own delay (at most a quarter of a
// second). In milliseconds, rounded up.
int toneReleaseMs(std::int64_t heldUs);
