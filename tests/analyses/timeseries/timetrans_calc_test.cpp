// Date/time conversion. Modified Julian dates from Python's proleptic Gregorian calendar:
//   from datetime import date; date(y, m, d).toordinal() - date(1858, 11, 17).toordinal()
// the rest by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "analyses/timeseries/timetransCalc.h"

namespace timetrans {

TEST(TimetransCalc, ModifiedJulianDays) {
    struct Case {
        int y, m, d, mjd;
    };
    const Case cases[] = {{1858, 11, 17, 0},      {2000, 1, 1, 51544},  {1970, 1, 1, 40587},
                          {2026, 12, 14, 61388},  {2000, 2, 29, 51603}, {1600, 3, 1, -94493},
                          {1582, 10, 15, -100840}};
    for (const Case& c : cases) EXPECT_EQ(julianday(c.y, c.m, c.d, false), c.mjd) << c.y;
}

// Day numbers at and beyond the ends of the Integer years, and before year 0, where the
// calendar runs on unchanged (-300 is no leap year, -400 is one). Proleptic Gregorian day
// numbers by the era and day-of-era method with floor divisions, in R (every intermediate an
// integer below 2^53):
//   dfc <- function(y, m, d) { y <- y - (m <= 2); era <- y %/% 400; yoe <- y - era * 400
//     mp <- ifelse(m > 2, m - 3, m + 9); doy <- (153 * mp + 2) %/% 5 + d - 1
//     era * 146097 + yoe * 365 + yoe %/% 4 - yoe %/% 100 + doy - 719468 + 40587 }
TEST(TimetransCalc, DayNumbersOfEveryIntegerYear) {
    struct Case {
        int y, m, d;
        std::int64_t mjd;
    };
    const Case cases[] = {{2147483647, 12, 31, 784351617363LL},
                          {-2147483647 - 1, 1, 1, -784352975246LL},
                          {10000000, 1, 1, 3651746059LL},
                          {0, 1, 1, -678941},
                          {-300, 2, 28, -788455},
                          {-300, 3, 1, -788454},
                          {-400, 2, 29, -824979},
                          {-4717, 3, 1, -2401730}};
    for (const Case& c : cases)
        EXPECT_EQ(julianday(c.y, c.m, c.d, false), c.mjd) << c.y << "/" << c.m << "/" << c.d;
}

TEST(TimetransCalc, Parsers) {
    int y = 0, m = 0, d = 0, err = 0;
    split_year_month_day("2014/8/14", y, m, d, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20140814);
    split_day_month_year("14/8/2014", y, m, d, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20140814);
    for (const char* bad : {"2014/8", "2014-8-14", "2014/x/14", "", "2014/8/"}) {
        split_year_month_day(bad, y, m, d, err);
        EXPECT_GT(err, 0) << bad;
    }
    int h = 0, mi = 0;
    double s = 0.0;
    split_hour_min_sec("16:45:32,76", h, mi, s, err, ',');
    EXPECT_EQ(err, 0);
    EXPECT_DOUBLE_EQ(h * 3600 + mi * 60 + s, 60332.76);
    split_hour_min_sec("16:45:32,76", h, mi, s, err, '.');
    EXPECT_GT(err, 0);
    split_hour_min("16", h, mi, err);
    EXPECT_GT(err, 0);
}

TEST(TimetransCalc, Conversions) {
    const QStringList none;
    struct Case {
        const char* name;
        QStringList first;
        Field f1;
        QStringList second;
        Field f2;
        Unit unit;
        Start start;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"days from the smallest date",
         {"2014/8/14", "2014/8/15", "2015/8/14"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::SmallestTime,
         {0, 1, 365}},
        {"the Julian date",
         {"1858/11/17"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::JulianDay,
         {2400000.5}},
        {"the mean Gregorian year",
         {"1/1/2000", "1/1/2001"},
         Field::DayMonthYear,
         none,
         Field::HoursMinsSecs,
         Unit::Years,
         Start::SmallestTime,
         {0, 366 / 365.2425}},
        {"start of first year, hours",
         {"2014/1/2"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Hours,
         Start::FirstYear,
         {24}},
        // 24:00 of one day is 0:00 of the next.
        {"24:00",
         {"2014/8/14", "2014/8/15"},
         Field::YearMonthDay,
         {"24:00", "0:00"},
         Field::HoursMinutes,
         Unit::Minutes,
         Start::FirstDay,
         {1440, 1440}},
        // The zero is the smallest time of the earliest date, not the day's earliest clock time.
        {"smallest time of the earliest date",
         {"2014/8/15", "2014/8/14"},
         Field::YearMonthDay,
         {"01:00", "10:00"},
         Field::HoursMinutes,
         Unit::Hours,
         Start::SmallestTime,
         {15, 0}},
        // Time column first, date column second.
        {"time first",
         {"12:00:30", "0:00:00"},
         Field::HoursMinsSecs,
         {"2000/1/1", "2000/1/1"},
         Field::YearMonthDay,
         Unit::Seconds,
         Start::FirstDay,
         {43230, 0}},
        // Day 31 is taken in every month and runs on into the next: 2014/2/31 is 3 March,
        // 2014/4/31 is 1 May, 31/6/2014 is 1 July and 2012/2/31 is 2 March of a leap year.
        // Python: from datetime import date as d; (d(2014,3,3) - d(2014,2,28)).days is 3,
        // (d(2014,5,1) - d(2014,2,28)).days 62, (d(2012,3,2) - d(2012,1,1)).days 61.
        {"day 31 in every month",
         {"2014/2/28", "2014/2/31", "2014/4/31", "2014/3/3"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::SmallestTime,
         {0, 3, 62, 3}},
        {"day 31 of June, day first",
         {"30/6/2014", "31/6/2014", "1/7/2014"},
         Field::DayMonthYear,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::SmallestTime,
         {0, 1, 1}},
        {"2012/2/31 in a leap year",
         {"2012/2/31"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::FirstYear,
         {61}},
        // Years at the ends of the Integer range, by the day numbers above:
        //   a <- dfc(y, m, d) - dfc(0, 1, 1); a / 365.2425, a, 24 a, 1440 a, 86400 a
        {"ten million years from year 0",
         {"10000000/1/1", "-66000000/1/1"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Years,
         Start::YearZero,
         {10000000, -66000000}},
        {"the largest year as a Julian date",
         {"31/12/2147483647", "1/1/-2147483648"},
         Field::DayMonthYear,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::JulianDay,
         {784354017363.5, -784350575245.5}},
        {"the largest year in hours from year 0",
         {"2147483647/12/31"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Hours,
         Start::YearZero,
         {1.8824455111296e13}},
        {"the smallest year in minutes from year 0",
         {"-2147483648/1/1"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Minutes,
         Start::YearZero,
         {-1.1294673066792e15}},
        // 86400 (dfc(2147483647, 12, 31) - dfc(-2147483648, 1, 1)) - 1
        {"the ends of the range in seconds, with times",
         {"2147483647/12/31", "-2147483648/1/1"},
         Field::YearMonthDay,
         {"0:00:00", "0:00:01"},
         Field::HoursMinsSecs,
         Unit::Seconds,
         Start::SmallestTime,
         {135536076801417599.0, 0}},
        {"start of the first of the largest years",
         {"2147483647/12/31"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::FirstYear,
         {364}},
        {"start of the first of the smallest years",
         {"-2147483648/12/31"},
         Field::YearMonthDay,
         none,
         Field::HoursMinsSecs,
         Unit::Days,
         Start::FirstYear,
         {365}},
        {"times only",
         {"10:30", "9:15"},
         Field::HoursMinutes,
         none,
         Field::HoursMinsSecs,
         Unit::Minutes,
         Start::SmallestTime,
         {75, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = convert(c.first, c.f1, c.second, c.f2, c.unit, c.start, '.');
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        ASSERT_EQ(r.values.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.values[i], c.expected[i], 1e-9 * (1 + std::abs(c.expected[i])));
    }
}

TEST(TimetransCalc, Errors) {
    const QStringList none;
    struct Case {
        QStringList first;
        Field f1;
        QStringList second;
        Field f2;
        const char* message;
    };
    const Case cases[] = {
        // Days run from 1 to 31 in every month.
        {{"2014/2/32"}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        {{"2014/2/0"}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        {{"2014/0/1"}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        {{"2014/13/1"}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        // Years beyond the Integer range.
        {{"2147483648/1/1"}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        {{"1/1/-2147483649"}, Field::DayMonthYear, none, Field::HoursMinutes, "Illegal date"},
        {{"2014/8/14", ""}, Field::YearMonthDay, none, Field::HoursMinutes, "Illegal date"},
        {{"16:60"}, Field::HoursMinutes, none, Field::HoursMinutes, "Illegal time"},
        {{"25:00"}, Field::HoursMinutes, none, Field::HoursMinutes, "Illegal time"},
        {{"1:00:60"}, Field::HoursMinsSecs, none, Field::HoursMinutes, "Illegal time"},
        {{"2014/8/14"},
         Field::YearMonthDay,
         {"14/8/2014"},
         Field::DayMonthYear,
         "Can not have days in both columns or time in both columns"},
        {{"1:00"},
         Field::HoursMinutes,
         {"1:00:00"},
         Field::HoursMinsSecs,
         "Can not have days in both columns or time in both columns"},
    };
    for (const Case& c : cases) {
        const Result r =
            convert(c.first, c.f1, c.second, c.f2, Unit::Days, Start::SmallestTime, '.');
        EXPECT_EQ(r.error, c.message) << c.first.join(",").toStdString();
        EXPECT_TRUE(r.values.empty());
    }
    // Leap days that exist.
    for (const char* ok : {"2012/2/29", "2000/2/29"})
        EXPECT_TRUE(convert({ok}, Field::YearMonthDay, none, Field::HoursMinutes, Unit::Days,
                            Start::SmallestTime, '.')
                        .error.isEmpty())
            << ok;
}

}  // namespace timetrans
