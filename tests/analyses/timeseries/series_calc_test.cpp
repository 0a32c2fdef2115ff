// The series helpers the time-series windows share: pairs from one or two columns, the
// detrended column of the evenly spaced windows, and the rotating phasors against direct cosines
// and sines.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "seriesfixture.h"
#include "support/offsetforms.h"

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

TEST(DetrendedColumn, ClosesGapsAndRemovesTheLine) {
    // 33 values on the line 5 - 0.5 i with one gap, plus 1 at every third known value: the
    // residuals of the 32 known values keep their mean 0 and lose any slope.
    std::vector<double> v;
    for (int i = 1; i <= 33; ++i) v.push_back(i == 7 ? NAN : 5 - 0.5 * i + (i % 3 == 0 ? 1 : 0));
    const series::EvenSeries s = series::detrendedColumn(*tsfixture::columns({v}));
    ASSERT_TRUE(s.error.isEmpty());
    ASSERT_EQ(s.n, 32);
    ASSERT_EQ(s.vec.size(), 33u);
    double sum = 0, slope = 0;
    for (int i = 1; i <= 32; ++i) {
        sum += s.vec[std::size_t(i)];
        slope += (i - 16.5) * s.vec[std::size_t(i)];
    }
    EXPECT_NEAR(sum, 0, 1e-12);
    EXPECT_NEAR(slope, 0, 1e-11);
}

TEST(DetrendedColumn, Refusals) {
    std::vector<double> rising, falling, short31;
    for (int i = 0; i < 40; ++i) rising.push_back(3.0 + 0.25 * i);
    for (int i = 0; i < 40; ++i) falling.push_back(1 - 2.5 * i);
    for (int i = 0; i < 31; ++i) short31.push_back(std::sin(i));
    struct Case {
        TcolumnsP columns;
        const char* error;
    };
    Case cases[] = {
        {tsfixture::columns({rising, rising}), "One column must be selected"},
        {tsfixture::columns({short31}), "At least 32 values must be given"},
        // Values on a straight line leave rounding noise only.
        {tsfixture::columns({rising}), "No variance left after removing the linear trend"},
        {tsfixture::columns({falling}), "No variance left after removing the linear trend"},
    };
    for (const Case& c : cases) EXPECT_EQ(series::detrendedColumn(*c.columns).error, c.error);
}

TEST(DetrendedColumn, WrittenFormsLeaveTheSameResidualsAndALineIsRefusedInEach) {
    // 40 values v_k = 7k mod 23 (not on a line), and the lines 3k + 5 and 200 - 3k, written as
    // integers, tenths, millionths, tenths near 1E5 and 1E6, and time stamps 1.7E9 s + v ms.
    // The residuals are those of the integers in the form's unit, to the rounding the written
    // values carry (half a unit in the last place of each, at most 3.5 times that through the
    // line); the lines leave rounding only and are refused in every form. (Values near 1.7E9
    // used to be refused whatever their milliseconds: 1e-10 of 1.7E9 is 0.17.)
    using offsetforms::Stamped;
    std::vector<double> asIntegers;
    for (int k = 1; k <= 40; ++k) asIntegers.push_back((7 * k) % 23);
    const series::EvenSeries plain = series::detrendedColumn(*tsfixture::columns({asIntegers}));
    ASSERT_TRUE(plain.error.isEmpty());
    for (Stamped f : offsetforms::allStamped) {
        SCOPED_TRACE(offsetforms::name(f));
        std::vector<double> v, up, down;
        double big = 0;
        for (int k = 1; k <= 40; ++k) {
            v.push_back(offsetforms::written((7 * k) % 23, f));
            up.push_back(offsetforms::written(3 * k + 5, f));
            down.push_back(offsetforms::written(200 - 3 * k, f));
            big = std::max(big, std::fabs(v.back()));
        }
        const series::EvenSeries s = series::detrendedColumn(*tsfixture::columns({v}));
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        const double tolerance = 4 * 2.220446049250313e-16 * big;
        for (int i = 1; i <= 40; ++i)
            EXPECT_NEAR(s.vec[std::size_t(i)],
                        plain.vec[std::size_t(i)] * offsetforms::stampedUnit(f), tolerance)
                << i;
        for (const std::vector<double>* line : {&up, &down})
            EXPECT_EQ(series::detrendedColumn(*tsfixture::columns({*line})).error,
                      "No variance left after removing the linear trend");
    }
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
