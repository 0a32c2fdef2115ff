// End to end through the driver: the multitaper spectrum of the Nile flows at Aswan 1871-1970
// (R's datasets::Nile) with five tapers, the F values shown. Numbers from
// tests/analyses/timeseries/multitaper_reference.py (SciPy's dpss tapers, direct
// eigenspectra, adaptive weighting written out).
#include "timeserieskit.h"

using MultitaperEndToEnd = VornTest;

TEST_F(MultitaperEndToEnd, Nile) {
    tse2e::expectRun({"--paste", VORN_TEST_DATA "/nile.tsv", "--select", "B1:B100", "--command",
                      "Timeseries>Spectral analysis>Multitaper", "--set", "FvaluesCheck=1"},
                     {"=== Plot\ngraph: ", "\ngraph x axis: Frequency\ngraph y axis: F\n",
                      "=== Numbers\nFrequency\tMultitaper\tF values\tDOF\tPeriodogram\tSmoothed\n",
                      "\n0\t918.29\t0.000096499\t10.081\t0.3219\t1198.3\n",
                      "\n0.0039063\t867.64\t0.11181\t10.076\t144.96\t1250.2\n",
                      "\n0.039063\t449.25\t0.012895\t9.9994\t19.919\t389.74\n",
                      "\n0.5\t123.63\t3.6457\t9.632\t301\t123.02\n"});
}
