// End to end through the driver: the default lowpass FIR filter (67 taps, 0-0.1, transition
// 0.02) applied to R's Nile series (annual flow of the Nile at Aswan 1871-1970; Durbin &
// Koopman 2001). Reference: SciPy's remez with the same bands and weights, convolved centred
// with zeros outside the series (filter_reference.py's design; /usr/bin/python3):
//   out(b) = sum_i h[i] x[b + 33 - i]  ->  out(1) = 699.55, out(50) = 928.81, out(100) = 457.01
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using FilterEndToEnd = VornTest;

TEST_F(FilterEndToEnd, NileLowpass) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--open", VORN_TEST_DATA "/nile.dat", "--select", "A1:A100", "--command",
         "Timeseries>FIR filter", "--click", "applyButton", "--set", "plotCombo=Filtered data"},
        s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"i\tFiltered\n", "\n1\t699.55\n", "\n50\t928.81\n", "\n100\t457.01\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
