// End to end: the combine-errors window through the test driver on the eight schools coaching
// experiments (Rubin 1981, J. Educ. Statist. 6: estimated effects and their standard errors;
// tests/data/eight_schools.tsv). The complete-pooling estimate by hand (R 4.2):
//   y <- c(28, 8, -3, 7, -1, 1, 18, 12); s <- c(15, 10, 16, 11, 9, 11, 10, 18); w <- 1/s^2
//   sum(w * y)/sum(w) = 7.6856167; sqrt(1/sum(w)) = 4.0719192
#include "plote2ekit.h"

TEST_F(PlotE2eTest, CombineErrorsOfEightSchools) {
    const PlotRun r = drivePlot({"--paste", plotData("eight_schools.tsv"), "--select", "A1:B8",
                                 "--command", "Univariate>Combine errors"});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.full.contains("label: meanLabel: 7.6856")) << r.full.toStdString();
    EXPECT_TRUE(r.full.contains("label: stdLabel: 4.0719")) << r.full.toStdString();
    EXPECT_TRUE(r.full.contains("graph x axis: effect")) << r.full.toStdString();
}
