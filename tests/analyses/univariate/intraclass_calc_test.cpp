// The intraclass correlations against psych::ICC (intraclass_reference.R beside this file) on
// Shrout and Fleiss's (1979) six targets rated by four judges, whose published coefficients are
// .17, .44, .29, .62, .71 and .91.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/intraclassCalc.h"
#include "analyses/univariate/intraclassReport.h"

namespace intraclass {

namespace {

// Builds the matrix with row 0 and column 0 as padding, so that data runs from [1][1]. For {{1,
// 2}} the result is a[1] = {0, 1, 2} and a[0] = {0, 0, 0}.
TarrayDD matrixOf(std::initializer_list<std::initializer_list<double>> rows) {
    TarrayDD a{TarrayD{}};
    for (const auto& r : rows) {
        TarrayD row{0.0};
        row.insert(row.end(), r);
        a.push_back(row);
    }
    // The padding row gets the width of the first data row. Reading a[1] means that at least one
    // row must be passed in.
    a[0].assign(a[1].size(), 0.0);
    return a;
}

const TarrayDD shroutFleiss =
    matrixOf({{9, 2, 5, 8}, {6, 1, 3, 2}, {8, 4, 6, 8}, {7, 1, 2, 6}, {10, 5, 6, 9}, {6, 2, 4, 7}});

// The tolerance grows with the expected value: 1e-12 on 112.75 allows about 1.1e-10. An expected
// value of 0 would demand exact equality.
void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected));
}

}  // namespace

// The expected values hang together, which helps when one of them must change. Within is raters
// plus residual (97.4583 + 15.2917 = 112.75), and cases plus within give the total. Each mean
// square is its sum over its degrees of freedom, such as JMS = 97.4583/3, and both F ratios divide
// by EMS: 32.4861/1.01944 = 31.87.
TEST(IntraclassCorrelation, ShroutFleissAgainstPsych) {
    const IccResult r = coefficients(shroutFleiss, 6, 4);
    ASSERT_TRUE(r.error.isEmpty());
    expectRel(r.ssRaters, 97.4583333333334, 1e-12);
    expectRel(r.ssCases, 56.2083333333334, 1e-12);
    expectRel(r.ssWithin, 112.75, 1e-12);
    expectRel(r.ssResidual, 15.2916666666666, 1e-12);
    expectRel(r.ssTotal, 168.958333333333, 1e-12);
    expectRel(r.JMS, 32.4861111111111, 1e-12);
    expectRel(r.BMS, 11.2416666666667, 1e-12);
    expectRel(r.WMS, 6.26388888888889, 1e-12);
    expectRel(r.EMS, 1.01944444444444, 1e-12);
    expectRel(r.Fraters, 31.8664850136241, 1e-12);
    expectRel(r.Fcases, 11.0272479564033, 1e-12);

    // psych::ICC: ICC1, ICC1k, ICC2, ICC2k, ICC3, ICC3k with their bounds.
    const double icc[6] = {0.165741768405476, 0.442797133679269, 0.289763779527559,
                           0.620050547598989, 0.714840714840715, 0.909315542377069};
    // Lower bounds may be negative and are not cut off at 0. The bound for the mean of k = 4
    // judges follows from the individual one: 4(-0.13293)/(1 + 3(-0.13293)) = -0.8844.
    const double lo[6] = {-0.1329323248747509, -0.8844421552381190, 0.0187865133747120,
                          0.0711368153025035,  0.3424647650339254,  0.6756747138163047};
    const double hi[6] = {0.722560062328121, 0.912415420340776, 0.761084369648953,
                          0.927232040167722, 0.945858259955360, 0.985891678169062};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        expectRel(r.icc[c], icc[c], 1e-12);
        // The F quantiles come from the core's inverse incomplete beta.
        expectRel(r.lower[c], lo[c], 1e-7);
        expectRel(r.upper[c], hi[c], 1e-7);
    }
}

// A second table shape, small enough to check by hand. With BMS = 4.35, WMS = 1 and EMS = 0.35,
// ICC1 is (4.35 - 1)/(4.35 + 1) = 0.62617 and ICC3 is (4.35 - 0.35)/(4.35 + 0.35) = 0.85106.
TEST(IntraclassCorrelation, FiveCasesTwoRaters) {
    const IccResult r = coefficients(matrixOf({{4, 5}, {2, 3}, {6, 6}, {3, 5}, {5, 7}}), 5, 2);
    ASSERT_TRUE(r.error.isEmpty());
    const double icc[6] = {0.626168224299065, 0.770114942528735, 0.666666666666667, 0.8,
                           0.851063829787234, 0.919540229885057};
    const double lo[6] = {-0.258810301586012, -0.698364540521323, -0.120678724090948,
                          -0.274481528872798, 0.128172675452847,  0.227221733413103};
    const double hi[6] = {0.952079105568411, 0.975451356302676, 0.957829869534457,
                          0.978460778884955, 0.983384645109094, 0.991622726871523};
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        expectRel(r.icc[c], icc[c], 1e-12);
        expectRel(r.lower[c], lo[c], 1e-7);
        expectRel(r.upper[c], hi[c], 1e-7);
    }
    // The table with its degrees of freedom as the report writes it (sums of squares by hand:
    // raters 3.6, cases 17.4, within 5, residual 1.4, total 22.4).
    const QString s = intraclassReport(r);
    // Each string runs to its line break, so the within, residual and total rows also prove that
    // no F follows. The cases row shows 17.4/4 = 4.35 and 4.35/0.35 = 12.43.
    const QString rows[] = {
        "<b>Between raters:</b><ind x=\"100\">3.6<ind x=\"200\">1<ind x=\"250\">3.6<ind "
        "x=\"350\">10.29<br>",
        "<b>Between cases:</b><ind x=\"100\">17.4<ind x=\"200\">4<ind x=\"250\">4.35<ind "
        "x=\"350\">12.43<br>",
        "<b>Within cases:</b><ind x=\"100\">5<ind x=\"200\">5<ind x=\"250\">1<br>",
        "<b>Residual:</b><ind x=\"100\">1.4<ind x=\"200\">4<ind x=\"250\">0.35<br>",
        "<b>Total:</b><ind x=\"100\">22.4<ind x=\"200\">9<br><br>"};
    for (const QString& row : rows) EXPECT_TRUE(s.contains(row)) << row.toStdString();
}

// Each refusal is compared as a whole message, because the caller sees only the error text. In the
// last case the raters differ by 2 in every row, so EMS, the divisor of both F ratios, would be 0.
TEST(IntraclassCorrelation, Refusals) {
    struct Case {
        TarrayDD x;
        int n, k;
        const char* error;
    } cases[] = {
        {matrixOf({{1}, {2}}), 2, 1, "At least 2 rows and 2 columns required"},
        {matrixOf({{1, 2}}), 1, 2, "At least 2 rows and 2 columns required"},
        {matrixOf({{1, 2}, {missing, 4}, {5, 6}}), 3, 2, "Missing values not supported"},
        // The second rater always 2 higher: no residual variation.
        {matrixOf({{1, 3}, {2, 4}, {5, 7}}), 3, 2, "Zero error sum-of-squares, can not continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(coefficients(c.x, c.n, c.k).error, c.error);
    }
}

}  // namespace intraclass
