// End to end through the driver: the Mann-Kendall test of the annual flow of the Nile at Aswan
// 1871-1970 (R's datasets::Nile, Cobb 1978), which fell after 1898. S, the tie-corrected
// variance and the normal p as in tests/analyses/timeseries/trendruns_reference.R (mkNormal).
#include "timeserieskit.h"

using MannKendallEndToEnd = VornTest;

TEST_F(MannKendallEndToEnd, Nile) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Mann-Kendall trend test"},
                     {"=== Report\nS :\t-1387\nZ :\t4.1281\np (no trend):\t0.000036583\n",
                      "There is a statistically significant decreasing trend"});
}
