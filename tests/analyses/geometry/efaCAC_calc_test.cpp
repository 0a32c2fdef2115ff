// The common allometric component and the residual shape components of a small coefficient
// matrix. Expected values: efacac_reference.R (the definitions written out in R: within-group
// centring with ave, the regression on log size, prcomp of the residual).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/efaCACCalc.h"
#include "support/testkit.h"

namespace {

struct Fixture {
    TarrayDD coeffs = newMatrix(6, 4);
    TarrayD sizes = TarrayD{0, 10, 12, 9, 15, 14, 18};
    TarrayI groups = TarrayI{0, 1, 1, 1, 2, 2, 2};
    Fixture() {
        const double c[6][4] = {{1.00, 0.10, -0.20, 0.70}, {0.98, 0.12, -0.25, 0.72},
                                {1.02, 0.05, -0.18, 0.66}, {0.95, 0.20, -0.10, 0.80},
                                {0.97, 0.16, -0.14, 0.77}, {0.93, 0.22, -0.05, 0.83}};
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 4; ++j) coeffs[i][j] = c[i - 1][j - 1];
    }
};

}  // namespace

using EfaCac = VornTest;

TEST_F(EfaCac, ComponentEigenvaluesAndScoresMatchTheirDefinitions) {
    const Fixture f;
    const efacac::Analysis a = efacac::analyse(f.coeffs, f.sizes, 6, 4, f.groups, 2);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    const double cac[] = {-0.4214282955339902, 0.6585637010737165, 0.0408277017065904,
                          0.6221134479536365};
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(a.a[j], cac[j - 1], 1e-12) << j;
    const double ev[] = {1.32273647349688e-03, 1.53275045428363e-05, 1.95981905748713e-06};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(a.d[k], ev[k - 1], 1e-12 * ev[0]) << k;
    EXPECT_NEAR(a.d[4], 0, 1e-15);
    EXPECT_EQ(a.numcomp, 4);
    const double score[] = {-0.0689131152505653, -0.0369123914446679, -0.1343378500989445,
                            0.0843087845995287,  0.0292411591390275,  0.1266134130556213};
    for (int r = 1; r <= 6; ++r) EXPECT_NEAR(efacac::cacScore(a, r), score[r - 1], 1e-12) << r;
    const QList<QStringList> summary = efacac::summaryTable(a);
    ASSERT_EQ(summary.size(), 4);
    EXPECT_EQ(summary[0], QStringList({"RSC", "Eigenvalue", "% variance"}));
    EXPECT_EQ(summary[1].value(1), "0.00132274");
}

TEST_F(EfaCac, UndefinedComponentAndNoResidualAreRefused) {
    Fixture f;
    // Equal sizes: log size is 0 everywhere, the regression has no direction.
    const TarrayD equal{0, 1, 1, 1, 1, 1, 1};
    efacac::Analysis a = efacac::analyse(f.coeffs, equal, 6, 4, f.groups, 2);
    EXPECT_EQ(a.error, efacac::undefinedCacText);
    // Two outlines leave no residual component.
    a = efacac::analyse(f.coeffs, f.sizes, 2, 4, TarrayI(), 0);
    EXPECT_EQ(a.error, "Total variance is zero");
}
