// Multiple linear regression on Brownlee's stack loss data (R's datasets::stackloss), checked
// against summary(lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc.)) in R 4.2; the script is
// linmultiple_reference.R beside this file.
#include <gtest/gtest.h>

#include "analyses/fitting/linmultipleCalc.h"
#include "analyses/fitting/linmultipleReport.h"
#include "core/descriptive.h"

namespace linmultiple_calc_test {

using namespace linmultiple;

namespace {

// stack.loss, Air.Flow, Water.Temp, Acid.Conc.
const double stackloss[21][4] = {
    {42, 80, 27, 89}, {37, 80, 27, 88}, {37, 75, 25, 90}, {28, 62, 24, 87}, {18, 62, 22, 87},
    {18, 62, 23, 87}, {19, 62, 24, 93}, {20, 62, 24, 93}, {15, 58, 23, 87}, {14, 58, 18, 80},
    {14, 58, 18, 89}, {13, 58, 17, 88}, {11, 58, 18, 82}, {12, 58, 19, 93}, {8, 50, 18, 89},
    {7, 50, 18, 86},  {8, 50, 19, 72},  {8, 50, 19, 79},  {9, 50, 20, 80},  {15, 56, 20, 82},
    {15, 70, 20, 91}};

TarrayDD stacklossMatrix(int rows = 21) {
    TarrayDD a(std::size_t(rows + 1), TarrayD(5, 0.0));
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= 4; ++j) a[i][j] = stackloss[i - 1][j - 1];
    return a;
}

void expectRel(double actual, double expected, double rel = 1e-8) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

}  // namespace

TEST(LinmultipleCalc, StackLossAgreesWithR) {
    const Result r = fit(stacklossMatrix(), 21, 3);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    expectRel(r.R2, 0.9135769045);
    expectRel(r.R2adj, 0.8983257700);
    expectRel(r.R, std::sqrt(0.9135769045));
    expectRel(r.F, 59.9022258997);
    EXPECT_EQ(r.df1, 3);
    EXPECT_EQ(r.df2, 17);
    expectRel(r.pF, 3.016327243e-09, 1e-6);
    const double expected[4][4] = {{-39.9196744201, 11.8959968506, -3.3557233514, 3.750306832e-03},
                                   {0.7156402005, 0.1348581854, 5.3066130068, 5.799024724e-05},
                                   {1.2952861244, 0.3680242653, 3.5195671770, 2.630054396e-03},
                                   {-0.1521225191, 0.1562940432, -0.9733097691, 3.440460967e-01}};
    ASSERT_EQ(r.coefficients.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        expectRel(r.coefficients[k].coeff, expected[k][0]);
        expectRel(r.coefficients[k].se, expected[k][1]);
        expectRel(r.coefficients[k].t, expected[k][2]);
        expectRel(r.coefficients[k].p, expected[k][3], 1e-6);
    }
    // cor(stackloss)[4, 1:3]^2: simple, not partial, correlations.
    EXPECT_TRUE(std::isnan(r.coefficients[0].r2));
    expectRel(r.coefficients[1].r2, 0.8457808666);
    expectRel(r.coefficients[2].r2, 0.7665079622);
    expectRel(r.coefficients[3].r2, 0.1598636987);
}

TEST(LinmultipleCalc, MissingCellsEnterAsColumnMeans) {
    TarrayDD a = stacklossMatrix();
    a[3][1] = missing;
    a[5][3] = missing;
    fillmissing(a);
    const Result r = fit(a, 21, 3);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.n, 21);
    expectRel(r.R2, 0.797731475);
    expectRel(r.F, 22.348896636);
    expectRel(r.coefficients[0].coeff, -32.0445349551);
    expectRel(r.coefficients[2].se, 0.5061269821);
    expectRel(r.coefficients[3].p, 0.56683497121, 1e-6);
}

TEST(LinmultipleCalc, OneIndependentVariableGivesTheSimpleRegression) {
    // lm(stack.loss ~ Air.Flow): R^2 0.8457808666, the r^2 column equals it; with the fewest
    // rows accepted (p + 2 = 3) df2 is 1.
    TarrayDD a = stacklossMatrix();
    for (auto& row : a) row.resize(3);
    const Result r = fit(a, 21, 1);
    ASSERT_TRUE(r.error.isEmpty());
    expectRel(r.R2, 0.8457808666);
    expectRel(r.coefficients[1].r2, r.R2);
    const Result three = fit(a, 3, 1);
    ASSERT_TRUE(three.error.isEmpty());
    EXPECT_EQ(three.df2, 1);
}

TEST(LinmultipleCalc, NoIndependentColumnExplainsNothing) {
    // The dependent column alone (summary(lm(stack.loss ~ 1))): R^2 is 0 in exact arithmetic, so
    // R and adjusted R^2 are 0 too, in every written form of the column; the constant is the mean
    // 17.523810 with standard error sd/sqrt(n) = 2.2196300, t 7.8949237.
    const struct {
        double scale, offset;
    } forms[] = {{1, 0}, {0.1, 0}, {0.1, 1e9}, {1e-3, 1.7e9}, {1e-170, 0}, {1e300, 0}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.scale);
        SCOPED_TRACE(form.offset);
        TarrayDD a(22, TarrayD(2, 0.0));
        for (int i = 1; i <= 21; ++i) a[i][1] = stackloss[i - 1][0] * form.scale + form.offset;
        const Result r = fit(a, 21, 0);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.R2, 0.0);
        EXPECT_EQ(r.R, 0.0);
        EXPECT_EQ(r.R2adj, 0.0);
        EXPECT_EQ(r.df2, 20);
        ASSERT_EQ(r.coefficients.size(), 1u);
        if (form.offset == 0) {
            expectRel(r.coefficients[0].coeff, 17.5238095238 * form.scale, 1e-12);
            expectRel(r.coefficients[0].se, 2.21963000737 * form.scale, 1e-10);
            expectRel(r.coefficients[0].t, 7.89492368802, 1e-10);
        }
    }
}

TEST(LinmultipleCalc, FailuresNameTheirCause) {
    TarrayDD constant = stacklossMatrix();
    for (int i = 1; i <= 21; ++i) constant[i][1] = 7;
    EXPECT_EQ(fit(constant, 21, 3).error,
              "All dependent values equal - multiple regression failed");
    TarrayDD twin = stacklossMatrix();
    for (int i = 1; i <= 21; ++i) twin[i][4] = 2 * twin[i][2];
    const Result singular = fit(twin, 21, 3);
    EXPECT_EQ(singular.error, "Matrix not invertible - multiple regression failed");
}

}  // namespace linmultiple_calc_test

namespace linmultiple_calc_test {

TEST(LinmultipleReport, UnknownStandardErrorIsAQuestionMark) {
    // A negative diagonal of (X'X)^-1 (a numerically singular system) leaves the standard error
    // unknown: "?" for it, t and p, never the missing code 2147483647 beside t = 0 and p = 1.
    Result r;
    r.coefficients = {{1.5, 0.5, 3.0, 0.01, NAN}, {2.0, missing, NAN, NAN, 0.25}};
    const QList<QStringList> rows = coefficientRows(r, {"x"});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], (QStringList{"Constant", "1.5", "0.5", "3", "0.01", ""}));
    EXPECT_EQ(rows[2], (QStringList{"x", "2", "?", "?", "?", "0.25"}));
}

}  // namespace linmultiple_calc_test
