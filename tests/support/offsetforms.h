// The same data at a large offset and at extreme magnitudes: a statistic that does not depend on
// a shift or a scale of the data must come out as it does for the data as they are.
//
// The forms are applied in double arithmetic (v + 1E6, v * 1E-150), the doubles a reference
// program is given too. At an offset the data themselves keep fewer digits of their variation
// (0.3 of variation near 1E9 keeps about 7 digits), so a statistic is compared with the unshifted
// one to the digits the shifted data still carry (digitsKept).
#pragma once

#include <array>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace offsetforms {

enum class Form { AsIs, Offset1e6, Offset1e9, Times1e_150, Times1e150 };

inline constexpr std::array<Form, 5> allForms{Form::AsIs, Form::Offset1e6, Form::Offset1e9,
                                              Form::Times1e_150, Form::Times1e150};

inline const char* name(Form f) {
    switch (f) {
        case Form::AsIs:
            return "as is";
        case Form::Offset1e6:
            return "+1E6";
        case Form::Offset1e9:
            return "+1E9";
        case Form::Times1e_150:
            return "x1E-150";
        case Form::Times1e150:
            return "x1E150";
    }
    return "";
}

inline double apply(double v, Form f) {
    switch (f) {
        case Form::AsIs:
            return v;
        case Form::Offset1e6:
            return v + 1e6;
        case Form::Offset1e9:
            return v + 1e9;
        case Form::Times1e_150:
            return v * 1e-150;
        case Form::Times1e150:
            return v * 1e150;
    }
    return v;
}

// A 1-based column (element 0 unused) in the given form.
inline std::vector<double> apply(const std::vector<double>& v, Form f, bool oneBased = true) {
    std::vector<double> out(v);
    for (std::size_t k = oneBased ? 1 : 0; k < out.size(); ++k) out[k] = apply(v[k], f);
    return out;
}

// The relative agreement to expect of a shift- and scale-free statistic in form f, for data
// whose values vary over about `spread` (the largest minus the smallest, as is) and whose largest
// magnitude is about `big`: full double precision at a scale, the digits left after the offset
// otherwise, with a margin of 1000 units of rounding for the statistic's own steps.
inline double digitsKept(Form f, double spread, double big) {
    const double offset = f == Form::Offset1e6 ? 1e6 : f == Form::Offset1e9 ? 1e9 : 0.0;
    const double eps = 2.220446049250313e-16;
    return 1000.0 * eps * (offset + big) / spread;
}

// The same data as a user types them in other written forms: whole numbers, tenths, tenths near
// an offset (map coordinates, pressures) and at another magnitude. An integer v is written as the
// text of its form and read as the grid reads a cell (correctly rounded), so 3 in tenths + 1000
// is the double nearest 1000.3. Data equal, collinear or singular in exact arithmetic as integers
// stay so in every form; their doubles do not.
enum class Written { Integers, Tenths, TenthsPlus1000, TenthsPlus100000, TenthsPlus1E6, Times1E_7 };

inline constexpr std::array<Written, 6> allWritten{
    Written::Integers,         Written::Tenths,        Written::TenthsPlus1000,
    Written::TenthsPlus100000, Written::TenthsPlus1E6, Written::Times1E_7};

inline const char* name(Written f) {
    switch (f) {
        case Written::Integers:
            return "integers";
        case Written::Tenths:
            return "tenths";
        case Written::TenthsPlus1000:
            return "tenths + 1000";
        case Written::TenthsPlus100000:
            return "tenths + 100000";
        case Written::TenthsPlus1E6:
            return "tenths + 1E6";
        case Written::Times1E_7:
            return "x 1E-7";
    }
    return "";
}

// The text of v in form f, and its double.
inline std::string text(long long v, Written f) {
    const auto tenths = [](long long w) {
        const long long a = w < 0 ? -w : w;
        return std::string(w < 0 ? "-" : "") + std::to_string(a / 10) + "." +
               std::to_string(a % 10);
    };
    switch (f) {
        case Written::Integers:
            return std::to_string(v);
        case Written::Tenths:
            return tenths(v);
        case Written::TenthsPlus1000:
            return tenths(v + 10000);
        case Written::TenthsPlus100000:
            return tenths(v + 1000000);
        case Written::TenthsPlus1E6:
            return tenths(v + 10000000);
        case Written::Times1E_7:
            return std::to_string(v) + "E-7";
    }
    return std::string();
}

// A cell's text read as the grid reads it: the correctly rounded double, whatever locale the
// application set.
inline double readText(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double d = NAN;
    in >> d;
    return d;
}

inline double written(long long v, Written f) {
    return readText(text(v, f));
}

// The forms of the tie tests of sums and statistics: integers, tenths, millionths (v E-6),
// tenths + 1E5, tenths + 1E6, and time stamps 1.7E9 s + v ms.
enum class Stamped { Integers, Tenths, Millionths, TenthsPlus1E5, TenthsPlus1E6, StampMs };

inline constexpr std::array<Stamped, 6> allStamped{Stamped::Integers,      Stamped::Tenths,
                                                   Stamped::Millionths,    Stamped::TenthsPlus1E5,
                                                   Stamped::TenthsPlus1E6, Stamped::StampMs};

inline const char* name(Stamped f) {
    switch (f) {
        case Stamped::Integers:
            return "integers";
        case Stamped::Tenths:
            return "tenths";
        case Stamped::Millionths:
            return "x 1E-6";
        case Stamped::TenthsPlus1E5:
            return "tenths + 1E5";
        case Stamped::TenthsPlus1E6:
            return "tenths + 1E6";
        case Stamped::StampMs:
            return "1.7E9 + ms";
    }
    return "";
}

// The double a user's text of v (v >= 0) in form f is read as (correctly rounded).
inline double written(long long v, Stamped f) {
    switch (f) {
        case Stamped::Integers:
            return written(v, Written::Integers);
        case Stamped::Tenths:
            return written(v, Written::Tenths);
        case Stamped::TenthsPlus1E5:
            return written(v, Written::TenthsPlus100000);
        case Stamped::TenthsPlus1E6:
            return written(v, Written::TenthsPlus1E6);
        case Stamped::Millionths:
            return readText(std::to_string(v) + "E-6");
        case Stamped::StampMs: {
            const long long ms = 1700000000000LL + v;
            const std::string digits = std::to_string(ms % 1000);
            return readText(std::to_string(ms / 1000) + "." +
                            std::string(3 - digits.size(), '0') + digits);
        }
    }
    return NAN;
}

// The unit of one step of v in form f: 1 for integers, 1E-6 for millionths, 1E-3 (a
// millisecond) for time stamps, 0.1 for the tenths.
inline double stampedUnit(Stamped f) {
    switch (f) {
        case Stamped::Integers:
            return 1.0;
        case Stamped::Millionths:
            return 1e-6;
        case Stamped::StampMs:
            return 1e-3;
        default:
            return 0.1;
    }
}

}  // namespace offsetforms
