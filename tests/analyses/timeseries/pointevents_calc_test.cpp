// The point events tests on twelve event times against pointevents_reference.R (the
// statistics in closed form, the Monte Carlo p within its error of a 10^6-series simulation),
// and the equally spaced and clustered cases by hand; events at one time, and times near the
// ends of the double range.
#include <gtest/gtest.h>

#include <vector>

#include "analyses/timeseries/pointeventsCalc.h"
#include "support/numkit.h"

namespace {

const TarrayD events = numkit::vec({1, 2.5, 3, 7, 8.2, 9, 15, 15.5, 20, 21, 21.3, 26});

}  // namespace

TEST(PointeventsCalc, StatisticsMatchR) {
    const pointevents::PointEventsResult r = pointevents::tests(events, 12);
    EXPECT_NEAR(r.meanwait, 2.272727272727273, 1e-13);
    EXPECT_NEAR(r.T, 27.272727272727273, 1e-12);
    EXPECT_NEAR(r.M, 0.404363636363636, 1e-13);
    EXPECT_NEAR(r.EM, 0.350697622989624, 1e-13);
    EXPECT_NEAR(r.Z, 0.733374661540145, 1e-12);
    EXPECT_NEAR(r.pPoisson, 0.463329949122163, 1e-7);  // erfcc is good to about 1e-7
    EXPECT_NEAR(r.U, -0.458333333333333, 1e-12);
    EXPECT_NEAR(r.pTrend, 0.646712979615900, 1e-7);
    numkit::expectWithinMonteCarloError(r.pMonteCarloM, 0.504437, 9999);
    numkit::expectWithinMonteCarloError(r.pMonteCarloU, 0.673420, 9999);
}

TEST(PointeventsCalc, SpacingAndClustering) {
    // Equally spaced: the mean position is T/2 and no interval lies below the mean.
    const pointevents::PointEventsResult even =
        pointevents::tests(numkit::vec({2, 4, 6, 8, 10, 12}), 6);
    EXPECT_NEAR(even.U, 0.0, 1e-12);
    EXPECT_NEAR(even.M, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(even.T, 12.0);
    // M = 0 lies (1/e - 0.189/5)/(0.2427/sqrt 5) below its expectation.
    EXPECT_NEAR(even.Z, -(std::exp(-1.0) - 0.189 / 5) / (0.2427 / std::sqrt(5.0)), 1e-12);
    // Events crowded at the start or at the end of the period.
    const TarrayD early = numkit::vec({0, 0.5, 1, 1.2, 2, 2.5, 3, 20});
    EXPECT_LT(pointevents::tests(early, 8).U, 0.0);
    TarrayD late = early;
    for (int i = 1; i <= 8; ++i) late[std::size_t(i)] = 20 - early[std::size_t(9 - i)];
    const pointevents::PointEventsResult r = pointevents::tests(late, 8);
    EXPECT_GT(r.U, 0.0);
    EXPECT_NEAR(r.U, -pointevents::tests(early, 8).U, 1e-12);
    for (double p : {r.pMonteCarloM, r.pMonteCarloU}) {
        EXPECT_GE(p, 1.0 / 10000);
        EXPECT_LE(p, 1.0);
    }
}

TEST(PointeventsCalc, ReportLines) {
    const QString text = pointevents::report(pointevents::tests(events, 12));
    EXPECT_TRUE(
        text.startsWith("<b>Density trend (Laplace test)</b><br><br><b><i>U</i>:</b>"
                        "<ind x=\"120\">-0.45833<ind x=\"200\"><b><i>p</i> (no "
                        "trend):</b><ind x=\"320\">0.64671<br>"));
    EXPECT_TRUE(
        text.contains("<br><b>Exp test for Poisson process</b><br><br><b>Mean waiting "
                      "time:</b><ind x=\"120\">2.2727<br><b><i>M</i> statistic:</b>"
                      "<ind x=\"120\">0.40436<br><b>Expected <i>M</i>:</b><ind "
                      "x=\"120\">0.3507<ind x=\"200\"><b><i>p</i> (Poisson):</b><ind "
                      "x=\"320\">0.46333<br><b><i>Z</i>:</b><ind x=\"120\">0.73337"));
}

TEST(PointeventsCalc, EventsAtOneTimeHaveNoMNorU) {
    // Every event at one time, exactly or up to rounding (0.1 + 0.2 is 0.3 plus one unit in the
    // last place): the mean waiting time and the period are 0, M and U are 0/0, and neither
    // they nor their p may read as a number.
    struct Case {
        const char* what;
        std::vector<double> times;
    };
    const Case cases[] = {
        {"equal", {5, 5, 5, 5}},
        {"equal up to rounding", {0.3, 0.3, 0.3, 0.3, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2, 0.1 + 0.2}},
        {"large, equal up to rounding", {1e300, 1e300, 1e300 * (1 + 2e-16)}},
        {"near the lower end of the range", {-1.7e308, -1.7e308, -1.7e308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int N = int(c.times.size());
        TarrayD t(1, 0.0);
        t.insert(t.end(), c.times.begin(), c.times.end());
        const pointevents::PointEventsResult r = pointevents::tests(t, N);
        EXPECT_EQ(r.meanwait, 0.0);
        for (double v : {r.M, r.Z, r.pPoisson, r.pMonteCarloM, r.U, r.pTrend, r.pMonteCarloU})
            EXPECT_TRUE(std::isnan(v)) << v;
        // E(M) and s_M depend on N alone.
        EXPECT_NEAR(r.EM, std::exp(-1.0) - 0.189 / (N - 1), 1e-15);
    }
    const QString text = pointevents::report(pointevents::tests(numkit::vec({5, 5, 5, 5}), 4));
    EXPECT_TRUE(text.contains("<b><i>M</i> statistic:</b><ind x=\"120\">?<br>"));
    EXPECT_TRUE(
        text.contains("<b><i>Z</i>:</b><ind x=\"120\">?<ind x=\"200\"><b><i>p</i> Monte "
                      "Carlo:</b><ind x=\"320\">?<br>"));
    EXPECT_TRUE(text.contains("(Poisson):</b><ind x=\"320\">?<br>"));
}

TEST(PointeventsCalc, TimesNearTheEndsOfTheDoubleRange) {
    // M, Z and U do not change when the times are shifted and stretched: the twelve events of
    // pointevents_reference.R mapped onto stretches near +-1.7E308 give their statistics,
    // although the period (and in the last case the span) lies beyond the double range.
    struct Case {
        double centre, stretch, shift;  // t -> shift + stretch (t - centre)
    };
    for (const Case c : {Case{0, 6e306, 0}, Case{26, 1e306, 1.7e308}, Case{13.5, 1.3e307, 0}}) {
        SCOPED_TRACE(c.stretch);
        TarrayD t = events;
        for (std::size_t k = 1; k < t.size(); ++k) t[k] = c.shift + c.stretch * (t[k] - c.centre);
        ASSERT_TRUE(std::isfinite(t[1]) && std::isfinite(t[12]));
        const pointevents::PointEventsResult r = pointevents::tests(t, 12);
        EXPECT_NEAR(r.meanwait / c.stretch, 2.272727272727273, 1e-9);
        EXPECT_NEAR(r.M, 0.404363636363636, 1e-9);
        EXPECT_NEAR(r.Z, 0.733374661540145, 1e-8);
        EXPECT_NEAR(r.pPoisson, 0.463329949122163, 1e-7);
        EXPECT_NEAR(r.U, -0.458333333333333, 1e-8);
        EXPECT_NEAR(r.pTrend, 0.646712979615900, 1e-7);
        numkit::expectWithinMonteCarloError(r.pMonteCarloM, 0.504437, 9999);
        numkit::expectWithinMonteCarloError(r.pMonteCarloU, 0.673420, 9999);
    }
}
