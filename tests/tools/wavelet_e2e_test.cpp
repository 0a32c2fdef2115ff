// End to end through the driver: the Morlet scalogram of the Nile flows at Aswan 1871-1970
// (R's datasets::Nile) with and without the 5 % significance contour: the plot's axes and the
// Numbers page's header row. The transform's numbers and the level of the contour are checked
// against Torrence and Compo's formulas in tests/analyses/timeseries/wavelet_calc_test.cpp and
// wavelet_window_test.cpp.
#include "timeserieskit.h"

using WaveletEndToEnd = VornTest;

TEST_F(WaveletEndToEnd, NileScalogram) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Wavelet transform", "--set", "sigCheck=1"},
                     {"=== Plot\ngraph: ", "\ngraph x axis: i\ngraph y axis: log2 scale\n",
                      "=== Numbers\nScale\t"});
    // Without the contour.
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Wavelet transform"},
                     {"=== Plot\ngraph: ", "\ngraph x axis: i\ngraph y axis: log2 scale\n"});
}
