// End to end through the driver: the sonogram of the Nile flows at Aswan 1871-1970 (R's
// datasets::Nile) with a Hanning window of 32 samples; the powers themselves are checked
// against a direct FFT per window in tests/analyses/timeseries/stft_calc_test.cpp and through
// the Numbers grid in stft_window_test.cpp; here the Numbers page's header row.
#include "timeserieskit.h"

using StftEndToEnd = VornTest;

TEST_F(StftEndToEnd, NileSonogram) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Short-time Fourier", "--set",
                      "winCombo=Hanning", "--set", "winsizeCombo=64"},
                     {"=== Plot\ngraph: ", "\ngraph x axis: i\ngraph y axis: Frequency\n",
                      "=== Numbers\ni\t0\t"});
}
