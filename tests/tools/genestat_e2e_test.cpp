// Genetic sequence statistics through the test driver on the woodmouse alignment (Michaux,
// Libois & Filippucci 2003, cytochrome b of 15 wood mice, 965 sites; R's ape::woodmouse, its
// unknown bases as empty cells). Expected values: tests/data/woodmouse.R, which writes the data
// and computes each statistic on its own (ape's dist.dna agrees on the p and Jukes-Cantor
// means).
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using GenestatEndToEnd = VornTest;

TEST_F(GenestatEndToEnd, Woodmouse) {
    QString out;
    QTextStream s(&out);
    const int rc = runDriver({"--paste", VORN_TEST_DATA "/woodmouse.tsv", "--select", "all",
                              "--command", "Multivariate>Genetic sequence stats"},
                             s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    for (const char* line :
         {"Total length\t965\n", "Polymorphic sites\t105\n", "Average gap\t7\n",
          "Average A\t293.7\n", "Average T or U\t293.3\n", "Average C\t250.3\n",
          "Average G\t120.7\n", "Average p dist\t0.01317\n", "Av. Jukes-Cantor d\t0.0133\n",
          "Max Jukes-Cantor d\t0.02218\n", "Av. transitions (P)\t0.01196\n",
          "Av. transversions (Q)\t0.001208\n", "R=P/Q\t9.898"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}
