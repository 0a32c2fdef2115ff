// Multivariate multiple regression of mpg and qsec on wt, hp and disp in R's datasets::mtcars
// (Henderson & Velleman 1981), checked against R 4.2 (linmultimulti_reference.R beside this
// file): anova(full, reduced, test = "Wilks") for the overall test (Rao's F) and for each
// independent variable, summary(lm()) for each dependent variable.
#include <gtest/gtest.h>

#include "analyses/fitting/linmultimultiCalc.h"

namespace linmultimulti_calc_test {

using namespace linmultimulti;

namespace {

// mpg, qsec, wt, hp, disp
const double mtcars[32][5] = {
    {21, 16.46, 2.62, 110, 160},    {21, 17.02, 2.875, 110, 160},   {22.8, 18.61, 2.32, 93, 108},
    {21.4, 19.44, 3.215, 110, 258}, {18.7, 17.02, 3.44, 175, 360},  {18.1, 20.22, 3.46, 105, 225},
    {14.3, 15.84, 3.57, 245, 360},  {24.4, 20, 3.19, 62, 146.7},    {22.8, 22.9, 3.15, 95, 140.8},
    {19.2, 18.3, 3.44, 123, 167.6}, {17.8, 18.9, 3.44, 123, 167.6}, {16.4, 17.4, 4.07, 180, 275.8},
    {17.3, 17.6, 3.73, 180, 275.8}, {15.2, 18, 3.78, 180, 275.8},   {10.4, 17.98, 5.25, 205, 472},
    {10.4, 17.82, 5.424, 215, 460}, {14.7, 17.42, 5.345, 230, 440}, {32.4, 19.47, 2.2, 66, 78.7},
    {30.4, 18.52, 1.615, 52, 75.7}, {33.9, 19.9, 1.835, 65, 71.1},  {21.5, 20.01, 2.465, 97, 120.1},
    {15.5, 16.87, 3.52, 150, 318},  {15.2, 17.3, 3.435, 150, 304},  {13.3, 15.41, 3.84, 245, 350},
    {19.2, 17.05, 3.845, 175, 400}, {27.3, 18.9, 1.935, 66, 79},    {26, 16.7, 2.14, 91, 120.3},
    {30.4, 16.9, 1.513, 113, 95.1}, {15.8, 14.5, 3.17, 264, 351},   {19.7, 15.5, 2.77, 175, 145},
    {15, 14.6, 3.57, 335, 301},     {21.4, 18.6, 2.78, 109, 121}};

// Copies the first rows of mtcars into the 1-based layout that fit() receives: row 0 and column 0
// stay 0, so the first car's mpg, mtcars[0][0], lands in a[1][1]. rows must not exceed 32, the
// length of the table.
TarrayDD matrix(int rows = 32) {
    TarrayDD a(std::size_t(rows + 1), TarrayD(6, 0.0));
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= 5; ++j) a[i][j] = mtcars[i - 1][j - 1];
    return a;
}

// The tolerance scales with the reference: 26.63 at rel 1e-7 allows about 2.7e-6. An expected
// value of 0 would leave no tolerance at all.
void expectRel(double actual, double expected, double rel = 1e-7) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

}  // namespace

TEST(LinmultimultiCalc, MtcarsAgreesWithR) {
    // 32 cases, 2 dependents, 3 independents: mpg and qsec must come first, in columns 1 and 2,
    // with wt, hp and disp behind them.
    const Result r = fit(matrix(), 32, 2, 3);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_FALSE(r.tooFewCases);
    expectRel(r.overall.statistic, 0.06380125104);
    expectRel(r.overall.F, 26.63099187);
    EXPECT_EQ(r.overall.df1, 6);
    // With m = 2 and p = 3, Rao's s = sqrt((36 - 4) / (9 + 4 - 5)) = 2, so df2 = 2 * 28 - 2 = 54
    // and F = (1 - sqrt(0.0638)) / sqrt(0.0638) * 54 / 6 = 26.63.
    EXPECT_DOUBLE_EQ(r.overall.df2, 54);
    expectRel(r.overall.p, 1.703402913e-14, 1e-5);
    const double lambda[3] = {0.4697418169, 0.5030316353, 0.9151440255};
    const double F[3] = {15.23919143, 13.33727832, 1.251776359};
    const double p[3] = {3.716203726e-05, 9.365619903e-05, 0.302069974};
    ASSERT_EQ(r.independents.size(), 3u);
    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        expectRel(r.independents[u].statistic, lambda[u]);
        expectRel(r.independents[u].F, F[u]);
        expectRel(r.independents[u].p, p[u], 1e-5);
        // Testing one variable takes 1 hypothesis degree of freedom, which gives df2 = 28 - 2 + 1
        // = 27; for wt, F = (1 - 0.4697) / 0.4697 * 27 / 2 = 15.24.
        EXPECT_EQ(r.independents[u].df2, 27);
    }
    // Here statistic holds R^2, not a Wilks lambda: for mpg, F = 0.82684 / 0.17316 * 28 / 3 =
    // 44.57.
    expectRel(r.dependents[0].statistic, 0.8268361425);
    expectRel(r.dependents[0].F, 44.5655198557);
    expectRel(r.dependents[1].statistic, 0.6808292423);
    expectRel(r.dependents[1].F, 19.9091116871);
    // qsec's coefficients.
    const auto& q = r.coefficients[1];
    expectRel(q[0].coeff, 17.965050163455);
    expectRel(q[1].se, 0.429171718681);
    expectRel(q[2].t, -4.986377130);
    expectRel(q[3].p, 1.231734237e-01, 1e-6);
}

TEST(LinmultimultiCalc, OneDependentIsTheMultipleRegression) {
    // m = 1: s = 1, df1 = p, df2 = n - p - 1; the overall F is the ordinary F of mpg.
    TarrayDD a = matrix();
    // Index 0 is the unused column, so index 2 is qsec; the independents then follow the single
    // dependent without a gap.
    for (auto& row : a) row.erase(row.begin() + 2);  // drop qsec
    const Result r = fit(a, 32, 1, 3);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.overall.df1, 3);
    EXPECT_DOUBLE_EQ(r.overall.df2, 28);
    expectRel(r.overall.F, 44.5655198557);
    // With one dependent, lambda is 1 - R^2, so the multivariate and univariate routes must meet
    // within the same result.
    expectRel(r.overall.F, r.dependents[0].F, 1e-10);
}

TEST(LinmultimultiCalc, TooFewCasesFailsTheMultivariateTests) {
    // n = m + 1 rows with p <= m: the univariate parts remain.
    TarrayDD a(4, TarrayD(6, 0.0));
    const double rows[3][5] = {{1, 2, 3, 4, 5}, {2, 1, 5, 3, 4}, {4, 4, 1, 2, 3}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 5; ++j) a[i][j] = rows[i - 1][j - 1];
    // The residuals keep 3 - 1 - 1 = 1 degree of freedom, fewer than the 2 dependents, so their 2
    // by 2 matrix is singular. This is reported through flags while error stays empty.
    const Result r = fit(a, 3, 2, 1);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.tooFewCases);
    EXPECT_TRUE(r.overall.lambdaUndefined);
    EXPECT_TRUE(r.independents[0].lambdaUndefined);
}

TEST(LinmultimultiCalc, TypedDependentCount) {
    int m = 0;
    QString error;
    EXPECT_TRUE(readDependentCount(" 2 ", 5, m, error));
    EXPECT_EQ(m, 2);
    // Of 5 columns at least one must remain independent, so 5 itself is refused and the message
    // names 4 as the limit.
    for (const char* bad : {"0", "5", "-1", "2.5", "two"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readDependentCount(bad, 5, m, error));
        EXPECT_EQ(error, "The number of dependent variables must be a whole number from 1 to 4");
    }
}

}  // namespace linmultimulti_calc_test
