// End to end through the driver: runs about the mean and runs up and down of the annual flow of
// the Nile at Aswan 1871-1970 (R's datasets::Nile, Cobb 1978). Moments and normal p as in
// tests/analyses/timeseries/trendruns_reference.R (ww and ud).
#include "timeserieskit.h"

using RunsEndToEnd = VornTest;

TEST_F(RunsEndToEnd, Nile) {
    const QStringList args = {"--paste",   VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100",
                              "--command", "Timeseries>Runs test"};
    tse2e::expectRun(args + QStringList{"--set", "meanRadio=1"},
                     {"=== Report\nN1:\t57\nN2:\t43\nRuns:\t30\nExpected runs:\t50.02\n"
                      "Z\t-4.1057\np(random):\t0.000040315\n"});
    tse2e::expectRun(args + QStringList{"--set", "diffRadio=1"},
                     {"=== Report\nN1:\t52\nN2:\t47\nRuns:\t67\nExpected runs:\t66.333\n"
                      "Z\t0.15957\np(random):\t0.87322\n"});
}
