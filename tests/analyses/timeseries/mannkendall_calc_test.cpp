// Mann-Kendall S by hand, the two-tailed exact p from Kendall's table (checked against the exact
// p of cor.mkTest(method = "kendall")) and the normal p with ties, from trendruns_reference.R.
#include <gtest/gtest.h>

#include "analyses/timeseries/mannkendallCalc.h"
#include "analyses/timeseries/mannkendallReport.h"
#include "seriesfixture.h"
#include "support/reportvalues.h"

namespace {
mannkendall::MannKendallResult mkTest(const std::vector<double>& cells) {
    const TarrayD x = tsfixture::vec(cells);
    return mannkendall::trendtest(x, int(x.size()) - 1);
}
}  // namespace

TEST(MannKendall, ExactTableTwoTailed) {
    struct Case {
        std::vector<double> x;
        long long S;
        double p;
        mannkendall::Trend trend;
    };
    const Case cases[] = {
        // Four values can never show a trend two-tailed: 2 x 0.042.
        {{1, 2, 3, 4}, 6, 0.084, mannkendall::Trend::None},
        {{4, 3, 2, 1}, -6, 0.084, mannkendall::Trend::None},
        // One tie: S = 9 reads the entry of 10.
        {{1, 2, 3, 4, 4}, 9, 2 * 0.0083, mannkendall::Trend::Increasing},
        {{7, 7, 7, 7, 7}, 0, 1, mannkendall::Trend::None},
        // Six values: S takes odd values.
        {{2, 1, 3, 6, 4, 5}, 9, 2 * 0.068, mannkendall::Trend::None},
        {{2, 1, 4, 3, 6, 5}, 9, 2 * 0.068, mannkendall::Trend::None},
        {{3, 2, 1, 4, 6, 5}, 7, 2 * 0.136, mannkendall::Trend::None},
        // Twelve cells with two gaps: the table of n = 10.
        {{5.5, 4.9, NAN, 5.1, 4.2, 4.8, NAN, 3.9, 4.0, 3.1, 3.5, 2.8},
         -37,
         2 * 0.0002,
         mannkendall::Trend::Decreasing},
    };
    for (const Case& c : cases) {
        const mannkendall::MannKendallResult r = mkTest(c.x);
        EXPECT_TRUE(r.exact);
        EXPECT_EQ(r.S, c.S);
        EXPECT_DOUBLE_EQ(r.p, c.p) << c.S;
        EXPECT_EQ(r.trend, c.trend) << c.S;
    }
    // The printed table doubled agrees with the exact two-sided p to its rounding:
    // cor.test gives 0.0301587 for S = 15 of 7 values, 0.000357694 for S = -37 of 10.
    EXPECT_NEAR(mkTest({1.2, 0.8, 2.5, 3.1, 2.9, 4.0, 3.6}).p, 0.0301587, 0.0002);
    EXPECT_EQ(mkTest({1.2, 0.8, 2.5, 3.1, 2.9, 4.0, 3.6}).S, 15);
    EXPECT_NEAR(mkTest({5.5, 4.9, 5.1, 4.2, 4.8, 3.9, 4.0, 3.1, 3.5, 2.8}).p, 0.000357694, 0.0001);
}

TEST(MannKendall, TableEntriesAndParity) {
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(4, 0), 0.625);
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(4, 5), 0.042);  // a tie's odd S reads s + 1
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(4, 7), 0);
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(7, 21), 0.0002);
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(10, 0), 0.5);  // reads s = 1
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(10, 45), 0);
    EXPECT_DOUBLE_EQ(mannkendall::exactUpperTail(9, 36), 0);
}

TEST(MannKendall, NormalApproximationWithTies) {
    const mannkendall::MannKendallResult r =
        mkTest({10, 12, 11, 12, 14, 13, 13, 15, 13, 16, 18, 17, 19, 12});
    EXPECT_FALSE(r.exact);
    EXPECT_EQ(r.S, 55);
    EXPECT_NEAR(r.varS, 326.3333333, 1e-6);
    EXPECT_NEAR(r.Z, 2.98925553, 1e-8);
    EXPECT_NEAR(r.p, 0.002796581426, 1e-7);  // erfcc: 1.2e-7 relative
    EXPECT_EQ(r.trend, mannkendall::Trend::Increasing);

    // S = 0: Z = -1/sigma and p just below 1.
    const mannkendall::MannKendallResult flat = mkTest({1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(flat.S, 0);
    EXPECT_NEAR(flat.Z, -0.0790569415, 1e-9);
    EXPECT_NEAR(flat.p, 0.936987332, 1e-6);
    EXPECT_EQ(flat.trend, mannkendall::Trend::None);
    testkit::ReportValues values(mannkendall::mannkendallReport(flat));
    EXPECT_EQ(values.text("S"), "0");
    EXPECT_EQ(values.text("Z"), "-0.079057");
    EXPECT_EQ(values.text("p (no trend)"), "0.93699");
    EXPECT_TRUE(values.plain().contains("There is no statistically significant trend"));
}

TEST(MannKendall, EqualValuesAndTooFew) {
    const mannkendall::MannKendallResult r = mkTest(std::vector<double>(12, 3.5));
    EXPECT_EQ(r.S, 0);
    EXPECT_EQ(r.p, 1);
    EXPECT_TRUE(std::isnan(r.Z));
    EXPECT_EQ(testkit::ReportValues(mannkendall::mannkendallReport(r)).text("Z"), "?");

    EXPECT_EQ(mkTest({1, NAN, 2, 3}).error, "At least 4 values required");
    const TcolumnsP two = tsfixture::columns({{1, 2, 3, 4}, {1, 2, 3, 4}});
    EXPECT_EQ(mannkendall::trendtest(*two).error, "One column not selected");
}

TEST(MannKendall, ReportMarkup) {
    EXPECT_EQ(mannkendall::mannkendallReport(mkTest({1, 2, 3, 4, 4})),
              "<b><i>S</i> :</b><ind x=\"100\">9<br>"
              "<b><i>p</i> (no trend):</b><ind x=\"100\">0.0166<br>"
              "<br>There is a statistically significant increasing trend<br>");
}
