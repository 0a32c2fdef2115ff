// A beep at a chosen pitch on the default sound output.
#pragma once

// Starts a tone of hz for ms milliseconds on the default audio output and returns at once; the
// tone plays on while the event loop runs. Silent, without a message, on a machine without a
// sound device, or for a pitch or length that cannot be played (see toneSamples).
void playTone(int hz, int ms);

// The beeps whose sound output is still kept (held), and among them those whose output has read
// every sample and plays what it holds (allTaken).
struct TonesHeld {
    int held = 0;
    int allTaken = 0;
};
TonesHeld tonesHeld();
