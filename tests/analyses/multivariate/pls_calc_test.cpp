// Two-block partial least squares against R's svd(cov(X1, X2)) and svd(cor(X1, X2)) on the iris
// sepal (block 1) and petal (block 2) measurements (R's datasets::iris; pls_reference.R beside
// this file). Singular vectors are compared up to the sign of each axis.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/plsCalc.h"
#include "irisdata.h"

TEST(PlsCalc, IrisSepalAgainstPetal) {
    const irisdata::Data d = irisdata::iris();
    const pls::PlsResult r = pls::pls(d.x, d.N, 2, 2, pls::Matrix::Covariance);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.pmin, 2);
    EXPECT_NEAR(r.D[1], 1.419073719, 1e-9);
    EXPECT_NEAR(r.D[2], 0.01070063813, 1e-10);
    EXPECT_NEAR(r.percent[1], 99.99431429, 1e-7);
    EXPECT_NEAR(r.percent[1] + r.percent[2], 100, 1e-10);
    EXPECT_NEAR(r.sqcovar, 62.20278901, 1e-7);
    const double s1 = r.F1[1][1] < 0 ? 1 : -1, s2 = r.F2[1][1] < 0 ? 1 : -1;
    EXPECT_NEAR(s1 * r.F1[1][1], -0.9688863656, 1e-9);
    EXPECT_NEAR(s1 * r.F1[2][1], 0.247505981, 1e-9);
    EXPECT_NEAR(s2 * r.F2[2][1], -0.3737044111, 1e-9);
    EXPECT_NEAR(s1 * pls::plsScore(r, 1, 1, 1), 0.8297681793, 1e-9);

    const pls::PlsResult c = pls::pls(d.x, d.N, 2, 2, pls::Matrix::Correlation);
    EXPECT_NEAR(c.D[1], 1.321374866, 1e-9);
    EXPECT_NEAR(c.sqcovar, 43.66478633, 1e-7);
}

TEST(PlsCalc, ZeroStdevWithCorrelation) {
    TarrayDD x = newMatrix(5, 4);
    for (int i = 1; i <= 5; ++i) {
        x[i][1] = i;
        x[i][2] = i * i;
        x[i][3] = 7;
        x[i][4] = std::sin(i);
    }
    EXPECT_EQ(pls::pls(x, 5, 2, 2, pls::Matrix::Correlation).error, "Zero stdev in column");
    EXPECT_EQ(pls::pls(x, 5, 2, 2, pls::Matrix::Covariance).error, "");
}
