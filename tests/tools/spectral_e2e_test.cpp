// End to end through the driver: the Lomb periodogram of the Canadian lynx trappings 1821-1934
// (R's datasets::lynx, Elton and Nicholson 1942) against the years. The ten-year cycle peaks at
// 0.10398 per year; numbers from the direct evaluation in
// tests/analyses/timeseries/spectral_reference.R.
#include "timeserieskit.h"

using SpectralEndToEnd = VornTest;

TEST_F(SpectralEndToEnd, Lynx) {
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/lynx.tsv", "--select", "A1:B114", "--command",
         "Timeseries>Spectral analysis>Simple periodogram"},
        {"=== Plot\ngraph: ", "\ngraph x axis: Frequency\ngraph y axis: Power\n",
         "\nlabel: fLabel: 0.104\n", "\nlabel: powLabel: 31.84\n", "\nlabel: pLabel: 3.379E-12\n",
         "\nlabel: Label001: 10.03\n", "\nlabel: Label005: 8.4\n",
         "=== Numbers\nFrequency\tPower\n", "\n0.0011062\t0.00018202\n", "\n0.10398\t31.843\n",
         "\n0.11062\t2.7005\n", "\n0.50553\t0.0093296\n"});
}
