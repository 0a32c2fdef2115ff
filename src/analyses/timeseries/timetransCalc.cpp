#include "analyses/timeseries/timetransCalc.h"

#include <cmath>
#include <cstdint>

namespace timetrans {

namespace {

// A part of a date or time that must be an integer (blanks around it allowed).
bool readWholeNumber(const QString& s, int& v) {
    bool ok = false;
    v = s.trimmed().toInt(&ok);
    return ok;
}

// The three parts of a text with two separators; false when a separator is missing.
bool splitThree(const QString& s, QChar sep, QString& a, QString& b, QString& c) {
    const int i = s.indexOf(sep);
    if (i < 0) return false;
    const int j = s.indexOf(sep, i + 1);
    if (j < 0) return false;
    a = s.left(i);
    b = s.mid(i + 1, j - i - 1);
    c = s.mid(j + 1);
    return true;
}

}  // namespace

void split_year_month_day(const QString& s, int& year, int& month, int& day, int& err) {
    QString a, b, c;
    err = 0;
    if (!splitThree(s, '/', a, b, c)) {
        err = 1;
        return;
    }
    if (!readWholeNumber(a, year) || !readWholeNumber(b, month) || !readWholeNumber(c, day))
        err = 2;
}

void split_day_month_year(const QString& s, int& year, int& month, int& day, int& err) {
    QString a, b, c;
    err = 0;
    if (!splitThree(s, '/', a, b, c)) {
        err = 1;
        return;
    }
    if (!readWholeNumber(a, day) || !readWholeNumber(b, month) || !readWholeNumber(c, year))
        err = 2;
}

void split_hour_min(const QString& s, int& hour, int& minute, int& err) {
    err = 0;
    const int i = s.indexOf(':');
    if (i < 0) {
        err = 1;
        return;
    }
    if (!readWholeNumber(s.left(i), hour) || !readWholeNumber(s.mid(i + 1), minute)) err = 2;
}

void split_hour_min_sec(const QString& s, int& hour, int& minute, double& second, int& err,
                        QChar decimalPoint) {
    QString a, b, c;
    err = 0;
    if (!splitThree(s, ':', a, b, c)) {
        err = 1;
        return;
    }
    if (!readWholeNumber(a, hour) || !readWholeNumber(b, minute)) {
        err = 2;
        return;
    }
    // The seconds: digits with an optional fraction in the given separator.
    const QString t = c.trimmed();
    QString plain;
    bool seenPoint = false, seenDigit = false;
    for (QChar ch : t) {
        if (ch.isDigit() && ch.unicode() < 128) {
            plain += ch;
            seenDigit = true;
        } else if (ch == decimalPoint && !seenPoint) {
            plain += '.';
            seenPoint = true;
        } else {
            err = 3;
            return;
        }
    }
    if (!seenDigit) {
        err = 3;
        return;
    }
    second = plain.toDouble();
}

namespace {

// x div d rounded down (d > 0): the calendar's cycles run on unchanged before year 0.
std::int64_t floorDiv(std::int64_t x, std::int64_t d) {
    const std::int64_t q = x / d;
    return q * d > x ? q - 1 : q;
}

}  // namespace

std::int64_t julianday(int year, int month, int day, bool juliancal) {
    // In 64 bits: every year of the Integer range gives its day number exactly.
    std::int64_t y = year, m = month;
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    std::int64_t B = 0;
    if (!juliancal) {
        const std::int64_t a = floorDiv(y, 100);
        B = 2 - a + floorDiv(a, 4);
    }
    // Trunc(365.25 (y + 4716)) as 1461 (y + 4716) div 4. The divisions round down, as the
    // truncations do from year 0 on: before it, rounding towards zero would move the leap days
    // of the four-year and the century cycle.
    return floorDiv(1461 * (y + 4716), 4) + std::int64_t(std::trunc(30.6001 * double(m + 1))) +
           day + B - 2401525;
}

bool validDate(int month, int day) {
    // Day 31 is taken for every month: the day number runs on into the next month, so that
    // 2014/2/31 is 3 March 2014.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

struct Date {
    int year = 0, month = 0, day = 0;
};

bool earlier(const Date& a, const Date& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    return a.day < b.day;
}

bool sameDate(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

Result convert(const QStringList& first, Field firstField, const QStringList& second,
               Field secondField, Unit unit, Start start, QChar decimalPoint) {
    Result r;
    const bool two = !second.isEmpty();
    const QStringList* dateColumn = nullptr;
    const QStringList* timeColumn = nullptr;
    Field dateField = firstField, timeField = secondField;
    if (!two) {
        if (isDate(firstField))
            dateColumn = &first;
        else {
            timeColumn = &first;
            timeField = firstField;
        }
    } else {
        if (isDate(firstField) == isDate(secondField)) {
            r.error = "Can not have days in both columns or time in both columns";
            return r;
        }
        if (isDate(firstField)) {
            dateColumn = &first;
            timeColumn = &second;
        } else {
            dateColumn = &second;
            dateField = secondField;
            timeColumn = &first;
            timeField = firstField;
        }
    }
    const int M = int(first.size());
    std::vector<Date> dates(static_cast<std::size_t>(M));
    std::vector<double> seconds(std::size_t(M), 0.0);
    Date earliest;
    if (dateColumn) {
        for (int i = 0; i < M; ++i) {
            Date& d = dates[std::size_t(i)];
            int err = 0;
            const QString s = dateColumn->value(i);
            if (dateField == Field::YearMonthDay)
                split_year_month_day(s, d.year, d.month, d.day, err);
            else
                split_day_month_year(s, d.year, d.month, d.day, err);
            if (err != 0 || !validDate(d.month, d.day)) {
                r.error = "Illegal date";
                return r;
            }
            if (i == 0 || earlier(d, earliest)) earliest = d;
        }
    }
    double smallest = 0.0;
    if (timeColumn) {
        bool any = false;
        for (int i = 0; i < M; ++i) {
            int hour = 0, minute = 0, err = 0;
            double sec = 0.0;
            const QString s = timeColumn->value(i);
            if (timeField == Field::HoursMinutes)
                split_hour_min(s, hour, minute, err);
            else
                split_hour_min_sec(s, hour, minute, sec, err, decimalPoint);
            if (err != 0 || hour < 0 || hour > 24 || minute < 0 || minute > 59 || sec < 0.0 ||
                sec >= 60.0) {
                r.error = "Illegal time";
                return r;
            }
            const double t = hour * 3600.0 + minute * 60.0 + sec;
            seconds[std::size_t(i)] = t;
            // The smallest time among the rows of the earliest date (all rows without dates).
            if (dateColumn && !sameDate(dates[std::size_t(i)], earliest)) continue;
            if (!any || t < smallest) smallest = t;
            any = true;
        }
    }
    // Day numbers of the Integer years stay below 2^40: as doubles they and their differences
    // are exact.
    double d0 = 0.0, s0 = 0.0;
    const auto dayOf = [](const Date& d) { return julianday(d.year, d.month, d.day, false); };
    switch (start) {
        case Start::SmallestTime:
            d0 = dateColumn ? dayOf(earliest) : 0.0;
            s0 = smallest;
            break;
        case Start::FirstDay:
            d0 = dateColumn ? dayOf(earliest) : 0.0;
            break;
        case Start::FirstYear:
            d0 = dateColumn ? julianday(earliest.year, 1, 1, false) : 0.0;
            break;
        case Start::YearZero:
            d0 = julianday(0, 1, 1, false);
            break;
        case Start::JulianDay:
            d0 = -2400000.5;
            break;
    }
    r.values.resize(std::size_t(M));
    for (int i = 0; i < M; ++i) {
        const double a = dateColumn ? dayOf(dates[std::size_t(i)]) - d0 : 0.0;
        const double b = timeColumn ? seconds[std::size_t(i)] - s0 : 0.0;
        double v = 0.0;
        switch (unit) {
            case Unit::Years:
                v = (a + b / 86400.0) / 365.2425;
                break;
            case Unit::Days:
                v = a + b / 86400.0;
                break;
            case Unit::Hours:
                v = 24.0 * a + b / 3600.0;
                break;
            case Unit::Minutes:
                v = 1440.0 * a + b / 60.0;
                break;
            case Unit::Seconds:
                v = 86400.0 * a + b;
                break;
        }
        r.values[std::size_t(i)] = v;
    }
    return r;
}

}  // namespace timetrans
