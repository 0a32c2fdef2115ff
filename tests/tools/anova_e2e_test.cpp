// End to end through the driver: the several-sample tests on R's PlantGrowth (dried weights of
// plants under a control and two treatments, Dobson 1983), one column per group. Numbers from
// aov, Levene by hand, oneway.test, TukeyHSD, kruskal.test and wilcox.test:
// tests/analyses/univariate/anova_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using AnovaEndToEnd = VornTest;

TEST_F(AnovaEndToEnd, PlantGrowth) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/plantgrowth_wide.tsv", "--select", "A1:C10", "--command",
         "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "--set", "mannwhitCombo=3"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"\nBetween groups:\t3.76634\t2\t1.88317\t4.846\t0.01591\n",
          "\nWithin groups:\t10.4921\t27\t0.388596\n", "from means\tp (same):\t0.3062\n",
          "from medians\tp (same):\t0.3412\n", "F=5.181, df=17.13, p=0.01739",
          "=== Tukey's pairwise\n\tctrl\ttrt1\ttrt2\n", "\ntrt2\t2.506\t4.388\t\n",
          "\nHc (tie corrected):\t7.988\np (same):\t0.01842\n",
          // Mann-Whitney U, the statistic display
          "=== Mann-Whitney pairwise\n\tctrl\ttrt1\ttrt2\nctrl\t\t32.5\t25\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
