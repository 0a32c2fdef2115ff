// End to end through the driver: a five-point moving average of the annual flow of the Nile at
// Aswan 1871-1970 (R's datasets::Nile, Cobb 1978), windows cut at the ends:
// zoo::rollapply(Nile, 5, mean, partial = TRUE).
#include "timeserieskit.h"

using SmoothEndToEnd = VornTest;

TEST_F(SmoothEndToEnd, Nile) {
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
         "Timeseries>Simple smoothers", "--set", "avnSpin=5"},
        {"=== Plot\ngraph: ", "=== Numbers\n1081\n1113.3\n1122.6\n1130.6\n", "\n772.75\n724\n"});
}
