// The multivariate normality tests against the formulas written out in R
// (multinorm_reference.R beside this file): Mardia's statistics with the covariance divisor
// n - 1 and the Doornik-Hansen omnibus on setosa's sepal and petal lengths and sepal width, and
// on the within-species residuals of all four iris measurements (R's datasets::iris).
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/multinormCalc.h"
#include "analyses/multivariate/multinormReport.h"
#include "core/constants.h"
#include "irisdata.h"
#include "support/testkit.h"

using multinorm::multinormReport;
using multinorm::MultinormResult;

namespace {

void multinormExpectRel(double actual, double expected, double rel = 1e-8) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << expected;
}

}  // namespace

TEST(MultinormCalc, SetosaThreeVariables) {
    const irisdata::Data all = irisdata::iris();
    TarrayDD x = newMatrix(50, 3);
    for (int i = 1; i <= 50; ++i)
        for (int j = 1; j <= 3; ++j) x[i][j] = all.x[i][j];
    const MultinormResult r = multinorm::multinorm(x, 50, 3, TarrayI(51, 1), 1, false);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_TRUE(r.omnibus);
    multinormExpectRel(r.b1p, 1.27054369657);
    multinormExpectRel(r.A, 10.58786413807);
    EXPECT_DOUBLE_EQ(r.df, 10);
    multinormExpectRel(r.pSkew, 0.39051475992, 1e-6);
    multinormExpectRel(r.Acorr, 11.56323101624);
    multinormExpectRel(r.pSkewCorr, 0.31535032013, 1e-6);
    multinormExpectRel(r.b2p, 16.32132341461);
    multinormExpectRel(r.z, 0.85291059662);
    multinormExpectRel(r.pKurt, 0.39370888486, 1e-6);
    multinormExpectRel(r.Ep, 10.81744580895);
    multinormExpectRel(r.pOmnibus, 0.09418502467, 1e-6);
    const QString report = multinormReport(r);
    EXPECT_TRUE(report.contains("<b>Skewness:</b><ind x=\"100\">1.271<ind x=\"200\">10.59"))
        << report.toStdString();
}

TEST(MultinormCalc, WithinGroupResiduals) {
    const irisdata::Data d = irisdata::iris();
    const MultinormResult r = multinorm::multinorm(d.x, d.N, d.n, d.groups, d.G, true);
    ASSERT_TRUE(r.error.isEmpty());
    multinormExpectRel(r.b1p, 1.248613551049);
    multinormExpectRel(r.pSkewCorr, 0.042299601075, 1e-6);
    multinormExpectRel(r.b2p, 27.344842800859);
    multinormExpectRel(r.z, 2.956451283113);
    multinormExpectRel(r.Ep, 19.495110993811);
    multinormExpectRel(r.pOmnibus, 0.012424676912, 1e-6);
}

TEST(MultinormCalc, FailuresAndSmallSamples) {
    // Seven rows: omega^2 <= 1, so the omnibus is not available but Mardia's tests are.
    TarrayDD x = newMatrix(7, 2);
    const double v[7][2] = {{1, 2}, {2, 1}, {3, 5}, {4, 4}, {9, 1}, {5, 7}, {2, 6}};
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 2; ++j) x[i][j] = v[i - 1][j - 1];
    const TarrayI one(8, 1);
    MultinormResult r = multinorm::multinorm(x, 7, 2, one, 1, false);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.omnibus);
    EXPECT_TRUE(multinormReport(r).contains("N/A"));

    TarrayDD c = x;
    for (int i = 1; i <= 7; ++i) c[i][2] = 3;
    EXPECT_EQ(multinorm::multinorm(c, 7, 2, one, 1, false).error,
              "Data contains column with zero variance");

    TarrayDD l = newMatrix(7, 3);
    for (int i = 1; i <= 7; ++i) {
        l[i][1] = x[i][1];
        l[i][2] = x[i][2];
        l[i][3] = x[i][1] + 2 * x[i][2];
    }
    EXPECT_EQ(multinorm::multinorm(l, 7, 3, one, 1, false).error,
              "Data do not have full rank. Suggest run test on PCA scores, first 2 axes");
}

// 400 rows of 100 columns: the skewness is a chi-square of 171 700 df, whose tails need the
// incomplete gamma function at a = 85 850, beyond where its series converges in 1000 terms. The
// tails come out as R's pchisq gives them for the same statistics, without a box
// (multinorm_manycolumns_reference.R).
using MultinormManyColumns = VornTest;

TEST_F(MultinormManyColumns, SkewnessOfManyColumns) {
    const int n = 400, p = 100;
    TarrayDD x = newMatrix(n, p);
    double s = 12345;
    const auto next = [&s] {
        s = std::fmod(16807 * s, 2147483647.0);
        return s / 2147483647.0;
    };
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= p; ++j) {
            const double u1 = next(), u2 = next();
            x[i][j] = std::sqrt(-2 * std::log(u1)) * std::cos(2 * pi * u2);
        }
    const MultinormResult r = multinorm::multinorm(x, n, p, TarrayI(n + 1, 1), 1, false);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(dialogs().errors(), QStringList());
    EXPECT_DOUBLE_EQ(r.df, 171700);
    multinormExpectRel(r.b1p, 2549.15274245, 1e-10);
    multinormExpectRel(r.A, 169943.516163, 1e-10);
    multinormExpectRel(r.pSkew, 0.998678799733, 1e-9);
    multinormExpectRel(r.Acorr, 171243.46131, 1e-10);
    multinormExpectRel(r.pSkewCorr, 0.781899792703, 1e-9);
}
