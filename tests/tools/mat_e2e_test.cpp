// The Modern Analog Technique through the test driver on vegan's varespec lichen pastures
// (Väre, Ohtonen & Oksanen 1995) with soil pH from varechem: 20 sites as the modern samples, the
// last 4 as downcore samples with their pH left out. Squared chord (the default), 5 analogs,
// equal weights. Expected values worked directly in R: tests/analyses/multivariate/
// mat_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using MatEndToEnd = VornTest;

TEST_F(MatEndToEnd, VarespecPh) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/varespec_ph.tsv", "--select", "A1:AS24",
                              "--command", "Multivariate>Calibration>Modern Analog Technique"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"=== Reconstructions\nSample\tpH\n12\t2.975\n10\t3.067\n11\t2.925\n21\t2.7\n",
          "label: r2Label: 0.08997\n", "label: r2matLabel: 0.0015491\n",
          "=== Cross validation\n\tpH\tReconstructed\tResidual\n18\t2.7\t2.925\t0.225\n"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
    EXPECT_TRUE(out.contains("=== Plot\ngraph: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("=== Semivariogram\ngraph: ")) << out.toStdString();
}
