// The series helpers the time-series windows share: pairs from one or two columns, and the
// rotating phasors against direct cosines and sines.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "seriesfixture.h"

TEST(SeriesPairs, OneColumnKeepsPositionsAsTimes) {
    const TcolumnsP cs = tsfixture::columns({{2.5, NAN, 3.5, 4.0, NAN, 1.0}});
    const series::TimeSeries s = series::timeValuePairs(*cs);
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.n, 4);
    EXPECT_EQ(s.t, (TarrayD{0, 1, 3, 4, 6}));
    EXPECT_EQ(s.y, (TarrayD{0, 2.5, 3.5, 4.0, 1.0}));
}

TEST(SeriesPairs, TwoColumnsTakeRowsWhereBothAreKnown) {
    const TcolumnsP cs = tsfixture::columns({{3, 1, NAN, 2, 5}, {30, 10, 20, NAN, 50}});
    series::TimeSeries s = series::timeValuePairs(*cs);
    EXPECT_EQ(s.n, 3);
    EXPECT_EQ(s.t, (TarrayD{0, 3, 1, 5}));
    series::sortByTime(s);
    EXPECT_EQ(s.t, (TarrayD{0, 1, 3, 5}));
    EXPECT_EQ(s.y, (TarrayD{0, 10, 30, 50}));
}

TEST(SeriesPairs, Refusals) {
    struct Case {
        TcolumnsP columns;
        const char* error;
    };
    Case cases[] = {
        {tsfixture::columns({}), "One or two columns must be selected"},
        {tsfixture::columns({{1, 2}, {3, 4}, {5, 6}}), "One or two columns must be selected"},
        // Equally many known values, but the columns span different rows.
        {tsfixture::columns({{1, 2, 3}, {4, NAN, 5, 6}}),
         "Equal number of values in the two columns required"},
    };
    for (const Case& c : cases) EXPECT_EQ(series::timeValuePairs(*c.columns).error, c.error);
}

TEST(RotatingPhasors, FollowDirectEvaluation) {
    const TarrayD d{0, 0.001, 0.37, -1.3, 3.0};
    series::RotatingPhasors p;
    p.start(d);
    for (int k = 1; k < 20000; ++k) p.advance();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(p.cosines()[std::size_t(i)], std::cos(20000 * d[std::size_t(i)]), 1e-11);
        EXPECT_NEAR(p.sines()[std::size_t(i)], std::sin(20000 * d[std::size_t(i)]), 1e-11);
    }
}
