// End to end through the driver: two-way repeated-measures ANOVA on MASS::Rabbit (blood pressure
// change of five rabbits under two treatments and six doses), opened from a file in the
// program's own format with treatment, dose and animal as group columns. Numbers from
// aov(BPchange ~ Treatment * Dose + Error(Animal/(Treatment * Dose))):
// tests/analyses/univariate/twoway_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TwowayRepmeasEndToEnd = VornTest;

TEST_F(TwowayRepmeasEndToEnd, Rabbits) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/rabbit.dat", "--select", "A1:D60", "--command",
                   "Univariate>ANOVA etc. (several samples)>Two-way repeated measures ANOVA"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"\nFactor A:\t328.536\t1\t328.536\t13.65\t0.02094\n",
          "\nFactor B:\t6021.52\t5\t1204.3\t66.18\t9.482E-12\n",
          "\nA x B:\t419.934\t5\t83.9868\t8.773\t0.0001558\n", "\nA x subj:\t96.2786\t4\t24.0696\n",
          "\nB x subj:\t363.973\t20\t18.1987\n", "\nA x B x sub:\t191.476\t20\t9.57382\n",
          "\nTotal:\t7773.16\t59",
          // the treatments along the axis, a line per dose
          "=== Graph of means\ngraph: ",
          "\ngraph category: Control\ngraph category: MDL\ngraph y axis: BPchange\n"
          "graph legend: 6.25\ngraph legend: 12.5\ngraph legend: 25\ngraph legend: 50\n"
          "graph legend: 100\ngraph legend: 200\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
