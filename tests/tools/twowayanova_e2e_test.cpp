// End to end through the driver: two-way ANOVA on R's ToothGrowth (tooth length of 60 guinea
// pigs by vitamin C supplement and dose; Crampton 1947), opened from a file in the program's own
// format whose first two columns are group columns. Numbers from aov(len ~ supp * dose) and
// aov(len ~ supp / dose): tests/analyses/univariate/twoway_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwowayAnovaEndToEnd = VornTest;

TEST_F(TwowayAnovaEndToEnd, ToothGrowthCrossedThenNested) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/toothgrowth.dat", "--select", "A1:C60",
                              "--command", "Univariate>ANOVA etc. (several samples)>Two-way ANOVA"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"\nsupp:\t205.35\t1\t205.35\t15.57\t0.0002312\n",
                             "\ndose:\t2426.43\t2\t1213.22\t92\t4.046E-18\n",
                             "\nInteraction:\t108.319\t2\t54.1595\t4.107\t0.02186\n",
                             "\nWithin:\t712.106\t54\t13.1871\n", "\nTotal:\t3452.21\t59\n",
                             // the supplements along the axis, a line per dose
                             "=== Graph of means\ngraph: ",
                             "\ngraph category: VC\ngraph category: OJ\ngraph y axis: len\n"
                             "graph legend: 0.5\ngraph legend: 1\ngraph legend: 2\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();

    // The doses of each supplement as levels nested in it: supplement against dose(supp).
    out.clear();
    runDriver({"--open", VORN_TEST_DATA "/toothgrowth.dat", "--select", "A1:C60", "--command",
               "Univariate>ANOVA etc. (several samples)>Two-way ANOVA", "--set", "nestedCheck=1"},
              s);
    for (const char* line : {"\nsupp:\t205.35\t1\t205.35\t0.3241\t0.5996\n",
                             "\ndose(supp):\t2534.75\t4\t633.688\t48.05\t3.574E-17\n",
                             "\nWithin:\t712.106\t54\t13.1871\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
    EXPECT_FALSE(out.contains("Interaction"));
}
