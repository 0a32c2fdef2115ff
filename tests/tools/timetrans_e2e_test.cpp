// End to end through the driver: the dates of the first ten days of R's airquality data (daily
// air quality in New York, May 1973; Chambers, Cleveland, Kleiner & Tukey 1983) as Julian
// dates. 1 May 1973 is modified Julian day 41803 (Python: date(1973, 5, 1).toordinal() -
// date(1858, 11, 17).toordinal()), Julian date 2441803.5.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using TimetransEndToEnd = VornTest;

TEST_F(TimetransEndToEnd, AirqualityDatesAsJulianDates) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--open", VORN_TEST_DATA "/airquality_dates.dat", "--select", "A1:A10",
                   "--command", "Timeseries>Date/time conversion", "--set", "outListBox=Days",
                   "--set", "startListBox=Julian day", "--click", "goButton"},
                  s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(out.contains("2441803.5\n2441804.5\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("2441812.5\n")) << out.toStdString();
}

// The bases of eight geological periods in years before year 0 (International
// Chronostratigraphic Chart, v2023/09; Cohen, Finney, Gibbard & Fan 2013), tests/data/
// period_bases.tsv, in years from year 0. Each lies a whole number of 400-year Gregorian cycles
// before it, so the results are the years themselves.
TEST_F(TimetransEndToEnd, GeologicalPeriodBasesInYears) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/period_bases.tsv", "--select", "A1:A8", "--command",
                   "Timeseries>Date/time conversion", "--set", "outListBox=Years", "--set",
                   "startListBox=Year 0", "--click", "goButton"},
                  s);
    EXPECT_EQ(rc, driverOk) << out.toStdString();
    EXPECT_FALSE(out.contains("ERROR")) << out.toStdString();
    EXPECT_TRUE(
        out.contains("\n-2580000\n-23030000\n-66000000\n-145000000\n-201400000\n"
                     "-251902000\n-298900000\n-538800000\n"))
        << out.toStdString();
}
