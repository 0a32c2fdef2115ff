// End to end through the driver: the Walsh spectrum of the Canadian lynx trappings 1821-1934
// (R's datasets::lynx) as a binary series, 1 for the years above the median of 771 skins.
// Reference: the product with the sequency-ordered Hadamard matrix of order 128 (SciPy, see
// tests/analyses/timeseries/walsh_calc_test.cpp), powers y[2k]^2 + y[2k+1]^2; the peak at
// sequency 13/128 is the lynx's ten-year cycle.
#include "timeserieskit.h"

using WalshEndToEnd = VornTest;

TEST_F(WalshEndToEnd, LynxAboveMedian) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/lynx_above_median.tsv", "--select", "B1:B114",
                      "--command", "Timeseries>Spectral analysis>Walsh transform"},
                     {"=== Plot\ngraph: ", "graph x axis: Sequency", "label: fLabel: 0.1016\n",
                      "label: powLabel: 0.09473\n", "=== Numbers\nSequency\tPower\n", "\n0\t0\n",
                      "\n0.0078125\t0.0048828\n", "\n0.17969\t0.016602\n", "\n0.5\t0.0021973\n"});
}
