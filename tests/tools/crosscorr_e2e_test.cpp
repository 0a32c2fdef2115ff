// End to end through the driver: the cross correlation of the monthly deaths from lung diseases
// in the UK 1974-1979, males and females (R's datasets::mdeaths and fdeaths, Diggle 1990).
// With m, f the two series: cor.test(m, f) at lag 0, cor.test(m[4:72], f[1:69]) at lag 3.
#include "timeserieskit.h"

using CrosscorrEndToEnd = VornTest;

TEST_F(CrosscorrEndToEnd, UkLungDeaths) {
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/ukdeaths.tsv", "--select", "A1:B72", "--command",
         "Timeseries>Correlation>Cross correlation"},
        {"=== Plot\ngraph: ", "\ngraph x axis: Lag\ngraph y axis: Correlation\n",
         "\nlabel: lagLabel: Female leads\n", "=== Numbers\nLag\tCorrelation\tp\n", "\n-36\t",
         "\n0\t0.97624\t3.1348E-48\n", "\n3\t-0.010254\t0.93336\n", "\n36\t"});
}
