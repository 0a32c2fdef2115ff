#include "core/numtext.h"

#include <cmath>
#include <limits>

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
