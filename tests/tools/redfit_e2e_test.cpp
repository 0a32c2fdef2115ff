// End to end through the driver: REDFIT of the daily ozone at Roosevelt Island, New York,
// May-September 1973 (R's datasets::airquality, tests/data/airquality_ozone.tsv): one column
// with 37 empty cells, so the series is unevenly sampled at the positions of its 116 known
// values. Welch window, oversampling 2, two segments of 77 points. Reference:
// tests/analyses/timeseries/redfit_reference.py (the published algorithm written out in
// NumPy/SciPy): tau 1.2484, bandwidth 0.01562, false-alarm level 98.7, the spectrum and the
// theoretical AR(1) spectrum below.
#include "timeserieskit.h"

using RedfitEndToEnd = VornTest;

TEST_F(RedfitEndToEnd, AirqualityOzone) {
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/airquality_ozone.tsv", "--select", "B1:B153", "--command",
         "Timeseries>Spectral analysis>REDFIT", "--set", "winCombo=Welch", "--click",
         "computeButton"},
        {"=== Plot\ngraph: ", "\ngraph x axis: Frequency\ngraph y axis: Power\n",
         "label: tauLabel: 1.2484\n", "label: bwLabel: 0.01562\n", "label: alLabel: 98.7\n",
         "=== Numbers\nFreq\tPower\tTheor.AR(1)\tchi2 80%\tchi2 90%\tchi2 95%\tchi2 "
         "99%\tchi2 crit.\n",
         "\n0\t1761.4\t7098.9\t", "\n0.0049129\t2943.1\t7089.3\t", "\n0.029477\t12486\t6770.6\t",
         "\n0.049129\t10481\t6262.8\t"});
    // With the Monte Carlo test: the same tau and four more columns.
    tse2e::expectRun(
        {"--paste", VORN_TEST_DATA "/airquality_ozone.tsv", "--select", "B1:B153", "--command",
         "Timeseries>Spectral analysis>REDFIT", "--set", "winCombo=Welch", "--set", "monteCheck=1",
         "--click", "computeButton", "--set", "mc95Check=1", "--set", "AR1Check=1"},
        {"=== Plot\ngraph: ", "\ngraph x axis: Frequency\ngraph y axis: Power\n",
         "label: tauLabel: 1.2484\n", "chi2 crit.\tMoCa 80%\tMoCa 90%\tMoca 95%\tMoca 99%\n",
         "\n0\t"});
}
