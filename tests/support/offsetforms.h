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

}  // namespace offsetforms
