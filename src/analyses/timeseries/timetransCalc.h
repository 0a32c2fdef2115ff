// Date/time conversion: one or two columns of date and time texts into the time elapsed since
// a chosen zero time, in a chosen unit.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace timetrans {

// What a column holds, in the order of the window's lists.
enum class Field { YearMonthDay, DayMonthYear, HoursMinutes, HoursMinsSecs };
// The output unit, in the order of the window's list.
enum class Unit { Years, Days, Hours, Minutes, Seconds };
// The zero time, in the order of the window's list.
enum class Start { SmallestTime, FirstDay, FirstYear, YearZero, JulianDay };

inline bool isDate(Field f) {
    return f == Field::YearMonthDay || f == Field::DayMonthYear;
}

// The text parsers: err is 0 on success and positive on failure.
void split_year_month_day(const QString& s, int& year, int& month, int& day, int& err);
void split_day_month_year(const QString& s, int& year, int& month, int& day, int& err);
void split_hour_min(const QString& s, int& hour, int& minute, int& err);
// Seconds are read with the given decimal separator (the user's locale in the window).
void split_hour_min_sec(const QString& s, int& hour, int& minute, double& second, int& err,
                        QChar decimalPoint);

// The modified Julian day number of a date (0 for 17 November 1858); the Gregorian calendar
// unless juliancal, run on without a break before year 0 (year 0 and -400 are leap years, -100
// is not). Exact for every year of the Integer range.
std::int64_t julianday(int year, int month, int day, bool juliancal);

// True for a month 1 to 12 and a day 1 to 31, in every month: a day beyond the month's end
// counts on into the next month (2014/2/31 is 3 March).
bool validDate(int month, int day);

struct Result {
    QString error;  // "Illegal date", "Illegal time" or the roles' error; values empty then
    std::vector<double> values;
};

// Converts the rows of one column (second empty) or two columns of the same length. The
// roles follow the fields: with two columns one must hold dates and the other times.
Result convert(const QStringList& first, Field firstField, const QStringList& second,
               Field secondField, Unit unit, Start start, QChar decimalPoint);

}  // namespace timetrans
