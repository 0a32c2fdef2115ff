// End to end through the driver: the normality tests of R's trees data (Ryan, Joiner and Ryan:
// 31 black cherry trees). Numbers from shapiro.test and the Anderson-Darling and Jarque-Bera
// formulas: tests/analyses/univariate/normality_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using NormalityEndToEnd = VornTest;

TEST_F(NormalityEndToEnd, Trees) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/trees.tsv", "--select", "A1:C31",
                              "--command", "Univariate>Normality tests"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"=== Normality\n\tGirth\tHeight\tVolume\nN\t31\t31\t31\n",
          "\nShapiro-Wilk W\t0.9412\t0.9655\t0.8876\n  p(normal)\t0.08893\t0.4034\t0.003579\n",
          "\nAnderson-Darling A\t0.7455\t0.3593\t1.292\n  p(normal)\t0.04668\t0.4282\t0.001944\n",
          "\nJarque-Bera JB\t1.83\t1.144\t6.134\n  p(normal)\t0.4005\t0.5643\t0.04657\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
