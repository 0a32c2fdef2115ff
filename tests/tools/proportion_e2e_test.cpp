// End to end through the driver: the single proportion on Mendel's peas (682 giant plants of
// 925 against the 3/4 of simple Mendelian inheritance; R's binom.test example). References:
// binom.test and prop.test(correct = FALSE), tests/analyses/univariate/proportion_reference.R.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ProportionEndToEnd = VornTest;

TEST_F(ProportionEndToEnd, MendelPeas) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver(
        {"--command", "Univariate>Single proportion test", "--set", "obsEdit=0.737297297297297",
         "--set", "nEdit=925", "--set", "hypEdit=0.75", "--click", "tcomputeButton"},
        s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line : {"95% conf. interval (exact):\t(0.7077 0.7654)", "p (same):\t0.37228"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
