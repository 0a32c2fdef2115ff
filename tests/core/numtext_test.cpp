#include "core/numtext.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/testkit.h"

namespace {

struct GCase {
    double x;
    int digits;
    const char* text;
};

// Expected texts from the run-time library of Free Pascal 3.2 on this machine; the value goes in
// as a Double widened to Extended, as the original routine receives it:
//
//   program table;
//   uses SysUtils;
//   var fs: TFormatSettings; a, b: double;
//   procedure t(const lit: string; xd: double; n: integer);
//   var x: extended;
//   begin
//     x := xd;
//     writeln('{', lit, ', ', n, ', "', FloatToStrF(x, ffGeneral, n, 0, fs), '"},');
//   end;
//   begin
//     fs := DefaultFormatSettings; fs.DecimalSeparator := '.';
//     t('123456.0', 123456.0, 5); ... (one call per row below; the quotients and the sum are
//     computed at run time in Double variables a and b)
//   end.
//
// (fpc's Double overload rounds twice and gives "5.791E-8" for 5.79095e-8; the Extended one,
// which the rows follow, rounds the exact value once.)
const GCase gCases[] = {
    {123456.0, 5, "1.2346E5"},
    {99999.5, 5, "1E5"},
    {99999.0, 5, "99999"},
    {100000.0, 5, "1E5"},
    {12345.6789, 5, "12346"},
    {0.000012345678, 5, "0.000012346"},
    {1.5e-7, 5, "1.5E-7"},
    {0.00001, 5, "0.00001"},
    {0.0000099999, 5, "9.9999E-6"},
    {0.000009999999, 5, "0.00001"},
    {9.99995e-6, 5, "0.00001"},
    {0.0000099996, 4, "0.00001"},
    {-123456.0, 5, "-1.2346E5"},
    {-0.5, 5, "-0.5"},
    {-0.000001234, 4, "-1.234E-6"},
    {1.0, 5, "1"},
    {10.0, 5, "10"},
    {12345.0, 4, "1.235E4"},
    {1234.5, 4, "1235"},
    {1.25, 2, "1.3"},
    {-1.25, 2, "-1.3"},
    {0.125, 2, "0.13"},
    {12.5, 2, "13"},
    {2.675, 3, "2.67"},
    {0.1, 15, "0.1"},
    {1.0 / 3.0, 15, "0.333333333333333"},
    {2.0 / 3.0, 7, "0.6666667"},
    {0.1 + 0.2, 15, "0.3"},
    {0.1 + 0.2, 17, "0.30000000000000004"},
    {123.456, 15, "123.456"},
    {3.14159265358979, 4, "3.142"},
    {3.14159265358979, 6, "3.14159"},
    {2147483647.0, 7, "2.147484E9"},
    {2147483647.0, 15, "2147483647"},
    {123456789012345.0, 15, "123456789012345"},
    {1234567890123456.0, 15, "1.23456789012346E15"},
    {999999.5, 6, "1E6"},
    {0.999995, 5, "0.99999"},
    {9.9999999, 7, "10"},
    {1e300, 6, "1E300"},
    {1e-300, 6, "1E-300"},
    {-1e-300, 6, "-1E-300"},
    {1.7976931348623157e308, 15, "1.79769313486232E308"},
    {4.9406564584124654e-324, 6, "4.94066E-324"},
    {5.79095e-08, 5, "5.7909E-8"},
    {2.180745658256895e-08, 15, "2.18074565825689E-8"},
    {0.0001, 4, "0.0001"},
    {-0.00005, 4, "-0.00005"},
    {1e15, 15, "1E15"},
    {1e16, 15, "1E16"},
    {1234567.0, 7, "1234567"},
    {12345678.0, 7, "1.234568E7"},
    {0.1, 17, "0.10000000000000001"},
    {0.1, 18, "0.10000000000000001"},
};

}  // namespace

class NumText : public VornTest {};

TEST_F(NumText, GeneralFormatMatchesRunTimeLibrary) {
    for (const GCase& c : gCases)
        EXPECT_EQ(floatToStrG(c.x, c.digits, '.'), QString::fromLatin1(c.text))
            << c.x << " digits " << c.digits;
}

TEST_F(NumText, GeneralFormatZeroAndNonFinite) {
    EXPECT_EQ(floatToStrG(0.0, 5), "0");
    EXPECT_EQ(floatToStrG(-0.0, 5), "0");
    // A value that could not be computed reads "?" wherever a number is written, with either
    // separator.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(floatToStrG(v, 5), "?") << v;
        EXPECT_EQ(floatToStrG(v, 15, ','), "?") << v;
    }
}

TEST_F(NumText, GeneralFormatUsesLocaleSeparator) {
    EXPECT_EQ(floatToStrG(1234.5678, 6), "1234.57");
    EXPECT_EQ(floatToStrG(1.5e-7, 5), "1.5E-7");
    testkit::setLocale("de_DE");
    EXPECT_EQ(floatToStrG(1234.5678, 6), "1234,57");  // no group separator
    EXPECT_EQ(floatToStrG(-0.000012345678, 5), "-0,000012346");
    EXPECT_EQ(floatToStrG(1.5e-7, 5), "1,5E-7");
    EXPECT_EQ(floatToStrG(1234.5678, 6, '.'), "1234.57");
}

namespace {

// The general format computed independently: the exact decimal expansion of x from the C
// library's printf (every digit of a Double, 770 after the first, is exact there), rounded to
// `digits` significant digits with halves away from zero, then written by the rule of
// floatToStrG.
struct Expansion {
    std::string digits;  // all significant digits of |x|
    int exponent = 0;    // of the first
    bool negative = false;
};

Expansion exactExpansion(double x) {
    std::vector<char> buf(900);
    std::snprintf(buf.data(), buf.size(), "%.770e", std::fabs(x));
    Expansion e;
    const char* p = buf.data();
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') e.digits += *p;  // the separator is the C locale's
    e.exponent = std::atoi(p + 1);
    e.negative = x < 0;
    return e;
}

std::string generalFormat(const Expansion& x, int digits) {
    std::string mant = x.digits;
    int exponent = x.exponent;
    const bool up = mant[std::size_t(digits)] >= '5';
    mant.resize(std::size_t(digits));
    if (up) {
        int i = digits - 1;
        while (i >= 0 && mant[std::size_t(i)] == '9') mant[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++mant[std::size_t(i)];
        } else {
            mant = "1" + std::string(std::size_t(digits - 1), '0');
            ++exponent;
        }
    }
    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
    const int nm = int(mant.size());
    std::string out = x.negative ? "-" : "";
    if (exponent >= 0 && exponent < digits) {
        out += mant.substr(0, std::size_t(std::min(nm, exponent + 1)));
        out += std::string(std::size_t(std::max(0, exponent + 1 - nm)), '0');
        if (nm > exponent + 1) out += "." + mant.substr(std::size_t(exponent + 1));
    } else if (exponent < 0 && exponent >= -5) {
        out += "0." + std::string(std::size_t(-exponent - 1), '0') + mant;
    } else {
        out += mant.substr(0, 1);
        if (nm > 1) out += "." + mant.substr(1);
        out += "E" + std::to_string(exponent);
    }
    return out;
}

}  // namespace

// Every significant-digit count on values of every kind: random bit patterns (normal and
// subnormal), short decimals (many of them exact midpoints of a shorter precision once written
// in binary, 1.45 or 2.675) and their neighbours, halves of powers of two, and values just
// beside the midpoints and steps of the shorter precisions.
TEST_F(NumText, GeneralFormatRoundsTheExactValue) {
    std::mt19937_64 gen(20261215);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) {
        std::uint64_t bits = gen();
        if (i % 5 == 0) bits &= 0x800FFFFFFFFFFFFFULL;  // subnormal
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
    }
    std::uniform_int_distribution<long long> mantissa(1, 999999999999LL);
    std::uniform_int_distribution<int> length(1, 12), scale(-30, 30);
    for (int i = 0; i < 3000; ++i) {
        std::string text = std::to_string(mantissa(gen));
        text.resize(std::size_t(std::min<int>(int(text.size()), length(gen))));
        text += "e" + std::to_string(scale(gen));
        const double v = std::strtod(text.c_str(), nullptr);
        values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308), -v});
    }
    for (int e = -60; e <= 60; ++e)
        for (int m = 1; m < 64; m += 2) values.push_back(std::ldexp(double(m), e));
    for (double v : {0.125, 1.25, 2.5, 1.45, 2.675, 0.5, 9.5, 99.5, 999999.5, 1e23, 5e-324,
                     2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308})
        values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)});
    int checked = 0;
    for (double v : values) {
        if (v == 0 || !std::isfinite(v)) continue;
        const Expansion exact = exactExpansion(v);
        for (int digits = 1; digits <= 17; ++digits) {
            char16_t out[maxFloatCharsG];
            const int n = floatToCharsG(v, digits, u'.', out);
            const QString text(reinterpret_cast<const QChar*>(out), n);
            ASSERT_EQ(text.toStdString(), generalFormat(exact, digits))
                << std::hexfloat << v << " digits " << digits;
            ASSERT_EQ(floatToStrG(v, digits, '.'), text);
            ++checked;
        }
    }
    EXPECT_GT(checked, 200000);
}

namespace {

struct ParseCase {
    const char* text;
    bool ok;
    double value;
};

// Accepted forms checked against fpc's TryStrToFloat (Double overload, DecimalSeparator '.').
// Where fpc is more lenient than a careful reader should be ("." alone and "e5" give 0, "1e+"
// gives 1, "inf" and "nan" are read), the texts are refused here.
const ParseCase parseCases[] = {
    {"1.5", true, 1.5},    {".5", true, 0.5},
    {"5.", true, 5.0},     {" 5", true, 5.0},
    {"5 ", true, 5.0},     {"\t5\r\n", true, 5.0},
    {"+5", true, 5.0},     {"-5", true, -5.0},
    {"+.5", true, 0.5},    {"-.5e-1", true, -0.05},
    {"1e5", true, 1e5},    {"1E+5", true, 1e5},
    {"1e-5", true, 1e-5},  {"1.5e3", true, 1500.0},
    {"5.e1", true, 50.0},  {"1e0005", true, 1e5},
    {"00012", true, 12.0}, {"1.7976931348623157e308", true, 1.7976931348623157e308},
    {"2e-324", true, 0.0},  // below the smallest Double: 0, as fpc
    {"--5", false, 0},     {"+-5", false, 0},
    {"- 5", false, 0},     {"1e", false, 0},
    {"1e+", false, 0},     {"e5", false, 0},
    {".", false, 0},       {"", false, 0},
    {"   ", false, 0},     {"1,5", false, 0},
    {"1,000", false, 0},   {"1 000", false, 0},
    {"1.2.3", false, 0},   {"1e5.5", false, 0},
    {"5d", false, 0},      {"0x10", false, 0},
    {"$10", false, 0},     {"inf", false, 0},
    {"NAN", false, 0},     {"1e400", false, 0},
    {"-1e400", false, 0},  {"1.8e308", false, 0},
};

}  // namespace

TEST_F(NumText, ParsesNumberTexts) {
    for (const ParseCase& c : parseCases) {
        double v = -777.0;
        EXPECT_EQ(tryStrToFloat(QString::fromLatin1(c.text), v, '.'), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -777.0) << c.text;  // untouched on failure
    }
}

// The value of a number text is the correctly rounded one, as the C library's strtod reads it,
// over the whole range: long mantissas, the largest and smallest exponents, subnormals, and
// the texts of values written with 17 digits.
TEST_F(NumText, ParsesToTheCorrectlyRoundedValue) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    auto strtodC = [c](const char* text) { return strtod_l(text, nullptr, c); };
    std::mt19937_64 gen(15122026);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 25), point(-1, 25),
        exponent(-345, 330), sign(0, 2);
    for (int i = 0; i < 20000; ++i) {
        std::string text = sign(gen) == 0 ? "-" : sign(gen) == 0 ? "+" : "";
        const int n = length(gen), at = point(gen);
        for (int k = 0; k < n; ++k) {
            if (k == at) text += '.';
            text += char('0' + digit(gen));
        }
        if (i % 3 != 0) text += (i % 2 ? "e" : "E") + std::to_string(exponent(gen));
        double v = -777.0;
        const double expected = strtodC(text.c_str());
        const bool ok = tryStrToFloat(QString::fromStdString(text), v, '.');
        ASSERT_EQ(ok, std::isfinite(expected)) << text;
        ASSERT_EQ(v, ok ? expected : -777.0) << text;
        if (ok) {
            ASSERT_EQ(std::signbit(v), std::signbit(expected)) << text;
        }
    }
    for (double x : {0.1, 2.2250738585072014e-308, 2.2250738585072009e-308, 4.9e-324,
                     1.7976931348623157e308, 123456.789e-310}) {
        char text[40];
        *std::to_chars(text, text + sizeof text - 1, x, std::chars_format::general, 17).ptr = 0;
        double v = 0;
        ASSERT_TRUE(tryStrToFloat(QString::fromLatin1(text), v, '.')) << text;
        EXPECT_EQ(v, strtodC(text)) << text;
    }
    freelocale(c);
}

TEST_F(NumText, ParsesInUserLocale) {
    double v = 0;
    EXPECT_TRUE(tryStrToFloat("1.25", v));
    EXPECT_EQ(v, 1.25);
    testkit::setLocale("de_DE");
    EXPECT_TRUE(tryStrToFloat("-1,25E2", v));
    EXPECT_EQ(v, -125.0);
    EXPECT_TRUE(tryStrToFloat(",5", v));
    EXPECT_EQ(v, 0.5);
    EXPECT_FALSE(tryStrToFloat("1.5", v));
    EXPECT_TRUE(tryStrToFloat("2.5", v, '.'));
    EXPECT_EQ(v, 2.5);
}

TEST_F(NumText, WrittenTextsReadBack) {
    // Fifteen digits are what values written back into the grid carry.
    for (double x : {0.1, -2.0 / 3.0, 1e-7, 123456.789, 6.02214076e23, 2147483647.0}) {
        double v = 0;
        ASSERT_TRUE(tryStrToFloat(floatToStrG(x, 15), v)) << x;
        EXPECT_NEAR(v, x, std::fabs(x) * 1e-14) << x;
        ASSERT_TRUE(tryStrToFloat(floatToStrG(x, 17), v)) << x;
        EXPECT_EQ(v, x) << x;
    }
}
