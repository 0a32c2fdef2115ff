// End to end through the driver: the intraclass correlations of Shrout and Fleiss's (1979,
// Table 2) six targets rated by four judges, whose published coefficients are .17, .44, .29,
// .62, .71 and .91. Numbers from psych::ICC: tests/analyses/univariate/intraclass_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using IntraclassEndToEnd = VornTest;

TEST_F(IntraclassEndToEnd, ShroutFleissTargets) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/shrout_fleiss.tsv", "--select", "A1:D6",
                              "--command", "Univariate>Intraclass correlation"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"\nBetween raters:\t97.4583\t3\t32.4861\t31.87\n", "\nResidual:\t15.2917\t15\t1.01944\n",
          "\nModel 1\tIndividual\tICC(1,1)\t0.1657\t[-0.1329, 0.7226]\n",
          "\n\tMean\tICC(1,k)\t0.4428\t[-0.8844, 0.9124]\n",
          "\nModel 2\tIndividual\tICC(2,1)\t0.2898\t[0.01879, 0.7611]\n",
          "\n\tMean\tICC(2,k)\t0.6201\t[0.07114, 0.9272]\n",
          "\nModel 3\tIndividual\tICC(3,1)\t0.7148\t[0.3425, 0.9459]\n",
          "\n\tMean\tICC(3,k)\t0.9093\t[0.6757, 0.9859]\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
