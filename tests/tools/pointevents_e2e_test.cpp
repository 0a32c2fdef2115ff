// End to end through the driver: the point events tests and spectrum of the British
// coal-mining disasters 1851-1962 (boot::coal; Jarrett 1979), dates in decimal years. The
// disasters thin out over the period (negative U) and cluster (M above its expectation).
// Values from pointevents_reference.R; the Monte Carlo numbers are not checked here. The same
// dates multiplied by 9E304 by the expression evaluator (the sums of their positions beyond the
// double range) give the same statistics; set to one date they give no M and no U.
#include "timeserieskit.h"

using PointeventsEndToEnd = VornTest;

TEST_F(PointeventsEndToEnd, CoalMiningDisasters) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/coal_disasters.tsv", "--select", "A1:A191",
                      "--command", "Timeseries>Point events"},
                     {"U:\t-7.5818\tp (no trend):\t3.4072E-14", "Mean waiting time:\t0.5843",
                      "M statistic:\t0.44188", "Expected M:\t0.36688\tp (Poisson):\t0.000020527",
                      "Z:\t4.2591\tp Monte Carlo:\t0.0001"});
}

TEST_F(PointeventsEndToEnd, CoalMiningDisastersNearTheTopOfTheRangeAndAtOneTime) {
    // The mean waiting time 0.5843 x 9E304 (the reference script's last line).
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/coal_disasters.tsv", "--select", "A1:A191", "--command",
         "Transform>Evaluate expression", "--set", "Edit1=x*9E304", "--click", "computeButton",
         "--select", "A1:A191", "--command", "Timeseries>Point events"},
        {"U:\t-7.5818\tp (no trend):\t3.4072E-14", "Mean waiting time:\t5.2587E304",
         "M statistic:\t0.44188", "Expected M:\t0.36688\tp (Poisson):\t0.000020527",
         "Z:\t4.2591\tp Monte Carlo:\t0.0001"});
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/coal_disasters.tsv", "--select", "A1:A191", "--command",
         "Transform>Evaluate expression", "--set", "Edit1=0*x+1851", "--click", "computeButton",
         "--select", "A1:A191", "--command", "Timeseries>Point events"},
        {"U:\t?\tp (no trend):\t?\n\tp Monte Carlo:\t?", "Mean waiting time:\t0\n",
         "M statistic:\t?\n", "Expected M:\t0.36688\tp (Poisson):\t?", "Z:\t?\tp Monte Carlo:\t?"});
}

TEST_F(PointeventsEndToEnd, CoalMiningDisastersSpectrum) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/coal_disasters.tsv", "--select", "A1:A191",
                      "--command", "Timeseries>Spectral analysis>Point events spectrum"},
                     {"=== Numbers\nPeriod\tR\t95% level\tPhase\n0.657143\t0.0192385\t",
                      "\n18.795\t0.0833657\t", "\n37.0057\t0.0803209\t"});
}
