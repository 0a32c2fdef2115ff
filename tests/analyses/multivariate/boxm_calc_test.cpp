// Box's M test against the statistic written out by hand in R (boxm_reference.R beside this
// file) on Anderson's iris measurements; its chi-square form M(1 - c1) = 140.94 on 20 df is the
// textbook value for the three species. The Monte Carlo p against 100 000 R relabellings, within
// its Monte Carlo error.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/boxmCalc.h"
#include "analyses/multivariate/boxmReport.h"
#include "core/random.h"
#include "irisdata.h"
#include "support/numkit.h"

using boxm::boxmReplicates;
using boxm::BoxMResult;

TEST(BoxmCalc, IrisSpecies) {
    const irisdata::Data d = irisdata::iris();
    const BoxMResult r = boxm::boxm(d.x, d.N, d.n, d.groups, d.G, 0);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.M, 146.6632492, 1e-6);
    EXPECT_NEAR(r.F, 7.045261696, 1e-8);
    EXPECT_DOUBLE_EQ(r.df1, 20);
    EXPECT_NEAR(r.df2, 77566.75127, 1e-3);
    EXPECT_NEAR(r.p / 3.578106020e-20, 1, 1e-6);
    const QString report = boxm::boxmReport(r);
    EXPECT_TRUE(report.contains("<b>Box\u00b4s <i>M</i>:</b><ind x=\"150\">146.66<br>"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("<ind x=\"150\">20; 77567<br>")) << report.toStdString();
}

TEST(BoxmCalc, MonteCarloAndUnknownRows) {
    // Sepal length and width of versicolor and virginica.
    const irisdata::Data all = irisdata::iris();
    TarrayDD x = newMatrix(101, 2);
    TarrayI g(102, 0);
    for (int i = 1; i <= 100; ++i) {
        x[i][1] = all.x[i + 50][1];
        x[i][2] = all.x[i + 50][2];
        g[i] = all.groups[i + 50] - 1;
    }
    // A row of unknown group is left out of N, the matrices and the shuffle.
    x[101][1] = 100;
    x[101][2] = -50;
    g[101] = missinggroup;
    setseed(7);
    const BoxMResult r = boxm::boxm(x, 101, 2, g, 2, boxmReplicates);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.N, 100);
    EXPECT_NEAR(r.M, 3.157637858, 1e-8);
    EXPECT_NEAR(r.p, 0.3782824352, 1e-7);
    ASSERT_TRUE(r.monteCarlo);
    numkit::expectWithinMonteCarloError(r.pMonteCarlo, 0.44182, boxmReplicates);
}

TEST(BoxmCalc, SingularGroupAndDeterminant) {
    // A group of one row has an all-zero covariance matrix.
    TarrayDD x = newMatrix(5, 2);
    const double v[5][2] = {{1, 2}, {2, 1}, {3, 5}, {4, 4}, {9, 1}};
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 2; ++j) x[i][j] = v[i - 1][j - 1];
    const BoxMResult r = boxm::boxm(x, 5, 2, TarrayI{0, 1, 1, 1, 1, 2}, 2, 10);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(r.error, "Singular covariance matrix");

    // The determinant with a row exchange: det [[0 2 1][1 1 0][3 0 1]] = -5.
    TarrayDD a{{}, {0, 0, 2, 1}, {0, 1, 1, 0}, {0, 3, 0, 1}};
    TarrayD vv = newVector(3);
    bool singular = false;
    EXPECT_NEAR(boxm::boxmDet(a, 3, vv, singular), -5, 1e-12);
    EXPECT_FALSE(singular);

    EXPECT_EQ(boxm::checkSelection(3, 2, 2), "At least 4 rows and 2 columns required");
    EXPECT_EQ(boxm::checkSelection(5, 1, 2), "At least 4 rows and 2 columns required");
    EXPECT_EQ(boxm::checkSelection(5, 2, 1), "At least two groups required");
}
