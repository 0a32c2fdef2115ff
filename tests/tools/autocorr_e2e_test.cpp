// End to end through the driver: the autocorrelation of the Canadian lynx trappings 1821-1934
// (R's datasets::lynx). With l = as.numeric(lynx): cor(l[1:(114 - L)], l[(1 + L):114]) and the
// band 1.76 / sqrt(57 - L + 2).
#include "timeserieskit.h"

using AutocorrEndToEnd = VornTest;

TEST_F(AutocorrEndToEnd, Lynx) {
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/lynx.tsv", "--select", "B1:B114", "--command",
         "Timeseries>Correlation>Autocorrelation", "--set", "confCheck=1"},
        {"=== Plot\ngraph: ", "\ngraph x axis: Lag\ngraph y axis: Correlation\n",
         "=== Numbers\nLag\tCorrelation\tConfidence\n", "\n0\t1\t0.22913\n",
         "\n1\t0.71734\t0.2311\n", "\n2\t0.21768\t0.23312\n", "\n10\t0.57316\t0.25143\n"});
}
