// End to end through the driver: the Morlet scalogram of the Nile flows at Aswan 1871-1970
// (R's datasets::Nile) with the 5 % significance contour: the image, the cone of influence and
// the contour pieces where the power reaches its level (two, with the level in the units of
// the power shown; fourteen when the level was that of |W|^2 and marked much of the noise). The
// transform's numbers are checked against Torrence and Compo's formulas in
// tests/analyses/timeseries/wavelet_calc_test.cpp (here the Numbers page's header row).
#include "timeserieskit.h"

using WaveletEndToEnd = VornTest;

TEST_F(WaveletEndToEnd, NileScalogram) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Wavelet transform", "--set", "sigCheck=1"},
                     {"=== Plot\ngraph: 4 objects\ngraph x axis: i\ngraph y axis: log2 scale\n",
                      "=== Numbers\nScale\t"});
    // Without the contour: the image and the cone only.
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Wavelet transform"},
                     {"=== Plot\ngraph: 2 objects\n"});
}
