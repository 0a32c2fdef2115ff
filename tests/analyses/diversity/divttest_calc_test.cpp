// Diversity t tests: Hutcheson's test of Shannon indices and the test of Simpson's dominance
// against the formulas worked by hand in R (divttest_reference.R), the zero-variance failure,
// and the report's markup.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/diversity/divttestCalc.h"
#include "analyses/diversity/divttestReport.h"
#include "diversitytestdata.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

// In the namespace of the code under test, so that no using-directive leaks into the files
// compiled after this one in a unity batch.
namespace divttest {

TEST(DivttestCalc, TestsAgreeWithHutchesonByHand) {
    struct Case {
        const char* what;
        TarrayD x1, x2;
        double s1[5], s2[5];            // N, H, var(H), D, var(D)
        double shannon[3], simpson[3];  // t, df, p
    };
    const Case cases[] = {
        {"BCI plots 1 and 2",
         divtestdata::bciPlot(1),
         divtestdata::bciPlot(2),
         {448, 4.01841166223236, 0.00223249548505084, 0.0253706951530612, 2.88261164886261e-06},
         {435, 3.84847116819842, 0.00256722912504828, 0.0316607213634562, 5.59422840077390e-06},
         {2.4529501168531755, 876.7439962582925546, 0.0143627984404888},
         {-2.1604064285186837, 794.0742485005811204, 0.0310397149996869}},
        {"small samples with zeros and a missing cell",
         numkit::vec({10, 0, 4, 3, missing, 1}),
         numkit::vec({2, 6, 6, 0, 5, 3}),
         {18, 1.11999035565037, 0.02904497111232295, 0.388888888888889, 0.00908442938217810},
         {22, 1.53511361608416, 0.00991303471166848, 0.227272727272727, 0.00144327248008691},
         {-2.1031909755576286, 29.5657224360935444, 0.0440693226776355},
         {1.575135788972947, 23.684645234418774, 0.128489595003438}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = divttests(c.x1, c.x2);
        for (const auto& [s, e] : {std::pair{r.sample1, c.s1}, std::pair{r.sample2, c.s2}}) {
            divtestdata::expectRel(s.N, e[0], 1e-15, "N");
            divtestdata::expectRel(s.H, e[1], 1e-13, "H");
            divtestdata::expectRel(s.varH, e[2], 1e-10, "var(H)");
            divtestdata::expectRel(s.D, e[3], 1e-13, "D");
            divtestdata::expectRel(s.varD, e[4], 1e-10, "var(D)");
        }
        EXPECT_FALSE(r.shannon.zeroVariance);
        divtestdata::expectRel(r.shannon.t, c.shannon[0], 1e-10, "Shannon t");
        divtestdata::expectRel(r.shannon.df, c.shannon[1], 1e-10, "Shannon df");
        // betai's continued fraction stops at a relative change of 3e-7.
        divtestdata::expectRel(r.shannon.p, c.shannon[2], 1e-6, "Shannon p");
        divtestdata::expectRel(r.simpson.t, c.simpson[0], 1e-10, "Simpson t");
        divtestdata::expectRel(r.simpson.df, c.simpson[1], 1e-10, "Simpson df");
        divtestdata::expectRel(r.simpson.p, c.simpson[2], 1e-6, "Simpson p");
    }
}

TEST(DivttestCalc, SamplesOfOneTaxonHaveNoVarianceToTest) {
    // var(H) as the textbook writes it, sum x ln^2 x - (sum x ln x)^2/N, cancels to about
    // -7e-17 for a count of 12 and would make a test of noise.
    for (const auto& [a, b] : {std::pair{12.0, 5.0}, std::pair{7.0, 1000003.0}, std::pair{3.0, 3.0},
                               std::pair{99.0, 12345.0}}) {
        const Result r = divttests(numkit::vec({0, a, 0}), numkit::vec({b, 0, missing, 0}));
        for (const SampleDiversity& s : {r.sample1, r.sample2}) {
            EXPECT_EQ(s.S, 1);
            EXPECT_EQ(s.H, 0.0);
            EXPECT_EQ(s.varH, 0.0) << a << " " << b;
            EXPECT_EQ(s.D, 1.0);
            EXPECT_EQ(s.varD, 0.0) << a << " " << b;
        }
        EXPECT_TRUE(r.shannon.zeroVariance);
        EXPECT_TRUE(r.simpson.zeroVariance);
        const QString text = divttestReport("a", "b", r);
        EXPECT_EQ(text.count("t test failed due to zero variance<br><br>"), 2);
        EXPECT_TRUE(text.endsWith("<br><br>t test failed due to zero variance<br><br>"));
    }
}

// Eight counts of 1e-300: N^2 underflows, so the variances overflow; no t (it came out 0) and
// no p, whatever the index.
TEST(DivttestCalc, SamplesOfFarLessThanOneIndividualGiveNoTest) {
    const TarrayD x = newVector(8, 1e-300);
    const Result r = divttests(x, x);
    for (const IndexTest& t : {r.shannon, r.simpson}) {
        EXPECT_TRUE(std::isnan(t.t)) << t.t;
        EXPECT_TRUE(std::isnan(t.p)) << t.p;
    }
}

TEST(DivttestCalc, ReportMarkup) {
    const Result r =
        divttests(numkit::vec({10, 0, 4, 3, missing, 1}), numkit::vec({2, 6, 6, 0, 5, 3}));
    const QString text = divttestReport("Site <1>", "B", r);
    EXPECT_TRUE(
        text.startsWith("<b>Shannon index</b><br><br><b>Site &lt;1><ind x=\"200\"><b>B</b>"
                        "<br><b><i>H</i>:</b><ind x=\"100\">1.12<ind x=\"200\"><b><i>H</i>"
                        ":</b><ind x=\"300\">1.5351<br><b>Variance:</b><ind x=\"100\">"
                        "0.029045<ind x=\"200\"><b>Variance:</b><ind x=\"300\">0.009913"
                        "<br><br><b><i>t</i>:</b><ind x=\"100\">-2.1032<br><b>df:</b>"
                        "<ind x=\"100\">29.566<br><b><i>p</i>(same):</b><ind x=\"100\">"
                        "0.044069<br><br><b>Simpson index</b><br><br>"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("<b><i>p</i>(same):</b><ind x=\"100\">0.12849<br>"))
        << text.toStdString();
    const testkit::ReportValues v(text);
    EXPECT_EQ(v.text("D"), "0.38889");
    EXPECT_EQ(v.text("t", 1), "1.5751");
    EXPECT_EQ(v.text("df", 1), "23.685");
}

}  // namespace divttest
