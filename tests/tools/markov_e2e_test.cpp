// End to end through the driver: the Old Faithful eruptions of R's faithful data (Azzalini &
// Bowman 1990; 272 successive eruptions) as short (1, at most 3 minutes) or long (2), a
// classic Markov dependence. Counts and chi-square from R:
//   s <- ifelse(faithful$eruptions > 3, 2, 1); f <- table(head(s, -1), tail(s, -1))
//   r <- rowSums(f); e <- outer(r, r) / sum(f); sum((f - e)^2 / e)   # 57.626386
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using MarkovEndToEnd = VornTest;

TEST_F(MarkovEndToEnd, OldFaithfulEruptions) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--open", VORN_TEST_DATA "/faithful_states.dat", "--select",
                              "A1:A272", "--command", "Timeseries>Markov chain"},
                             s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* text :
         {"\t1\t2\n", "1\t6\t91\n", "2\t91\t83\n", "chi2Label: 57.63", "pLabel: 3.169E-14"})
        EXPECT_TRUE(out.contains(text)) << text << "\n" << out.toStdString();
}
