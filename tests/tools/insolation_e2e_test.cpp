// End to end through the driver: the insolation window reads an orbital-parameters file that
// the user supplies (the program ships none). This test writes one holding the present-day
// elements of the orbital solution (the built-in row of t = 0) for 1100 kyr, and computes the
// daily insolation at the summer solstice at 65 N and the annual mean, against
// tests/analyses/timeseries/insolation_reference.py (480.3949 and 342.0477 W/m2).
#include <QTemporaryDir>

#include "analyses/timeseries/insolationfixture.h"
#include "timeserieskit.h"

using InsolationEndToEnd = VornTest;

TEST_F(InsolationEndToEnd, PresentDayElements) {
    QTemporaryDir dir;
    const QString path =
        insolationfixture::writeFile(dir, "orbit.txt", insolationfixture::presentDayText(1100));
    tse2e::expectRun(
        {"--answer", path, "--command", "Timeseries>Insolation", "--set", "startEdit=-0.5", "--set",
         "endEdit=-0.1", "--set", "stepEdit=100000", "--set", "RadioButton1=1", "--set",
         "latEdit=65", "--set", "longEdit=90", "--click", "computeButton"},
        {"WARNING: Please open the orbital parameters file (see VORN manual)",
         "=== Output\nkyr\tW/m2\n-500\t480.395\n-400\t480.395\n", "\n-100\t480.395\n",
         "label: statusLabel: Done"});
    tse2e::expectRun({"--answer", path, "--command", "Timeseries>Insolation", "--set",
                      "RadioButton4=1", "--set", "startEdit=-0.2", "--click", "computeButton"},
                     {"=== Output\nkyr\tW/m2\n-200\t342.048\n", "\n0\t342.048\n"});
}
