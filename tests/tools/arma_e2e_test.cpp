// End to end through the driver: an AR(1) model of the luteinizing hormone series lh (R's
// datasets; Diggle 1990, 48 samples at 10-minute intervals). R:
//   m <- arima(lh - mean(lh), c(1, 0, 0), include.mean = FALSE, method = "ML")
//   m$loglik  # -29.38327; coef 0.57374 (stored negated: -0.5737)
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ArmaEndToEnd = VornTest;

TEST_F(ArmaEndToEnd, LuteinizingHormoneAr1) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/lh.dat", "--select", "A1:A48", "--command",
                              "Timeseries>ARMA", "--set", "pSpin=1"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text : {"lhoodLabel: -29.38", "akaLabel: 60.77", "AR\tMA\n-0.57"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
