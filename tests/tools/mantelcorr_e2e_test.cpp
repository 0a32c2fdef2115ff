// End to end through the driver: the Mantel correlogram of the monthly deaths from lung
// diseases in the UK 1974-1979, males and females (R's mdeaths and fdeaths; Diggle 1990). The
// annual cycle shows as a high similarity at lag 12. Values from mantelcorr_reference.R.
#include "timeserieskit.h"

using MantelcorrEndToEnd = VornTest;

TEST_F(MantelcorrEndToEnd, UkLungDeaths) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/ukdeaths.tsv", "--select", "A1:B72", "--command",
                      "Timeseries>Correlation>Mantel correlogram"},
                     {"=== Numbers\nLag\tSimilarity\n0\t0\n1\t-242.84\n", "\n6\t-761.29\n",
                      "\n12\t-191.01\n", "\n36\t-224.18\n", "Frequency\tPower\n", "\n1\t10.475\n",
                      "\n6\t141.31\n", "=== Scalogram\n"});
}
