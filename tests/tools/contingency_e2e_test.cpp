// End to end through the driver: the contingency table window on job satisfaction by income
// (Agresti, Categorical Data Analysis, 2002, p. 57; R's fisher.test example). Numbers from
// fisher.test and chisq.test(correct = FALSE): tests/analyses/univariate/contingency_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ContingencyEndToEnd = VornTest;

TEST_F(ContingencyEndToEnd, JobSatisfaction) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--paste", VORN_TEST_DATA "/job_satisfaction.tsv", "--select", "A1:D4", "--command",
         "Univariate>Contingency table (chi^2 etc.)", "--set", "residCombo=2"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"Degrees freedom:\t9", "Chi2:\t5.9655", "p (no assoc.):\t0.74336",
                             "p (no assoc.):\t0.78268", "Contingency C :\t0.24188",
                             "\n15-25k\t1.3165\t0.014785\t0.071214\t-0.62699\n"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
