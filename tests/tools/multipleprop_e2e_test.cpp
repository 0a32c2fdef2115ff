// End to end through the driver: exact intervals of the proportions of smokers among lung
// cancer patients in four studies (Fleiss 1981; R's prop.test example), typed as percentages.
// References: binom.test, tests/analyses/univariate/multipleprop_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using MultiplePropEndToEnd = VornTest;

TEST_F(MultiplePropEndToEnd, FleissSmokers) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/smokers_percent.tsv", "--select", "A1:B4",
                              "--command", "Univariate>Multiple proportion CIs"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"\nStudy 1\t96.5116279069767\t0.901424\t0.992748\t86\n",
                             "\nStudy 4\t85.3658536585366\t0.75832\t0.922032\t82\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
