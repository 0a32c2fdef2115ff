// Number texts in scripts as the framework's run-time library writes and reads them: halves
// rounded away from zero in every number format, hexadecimal integers, the bounds and the start
// value of a Char, and numbers in texts read by the operators as StrToFloat reads them.
//
// The rounded values come from each Double's exact decimal value rounded once, halves away from
// zero, worked out with Python's decimal module (tests/scripting/number_halves_reference.py):
// 2.25, 0.125, 2.5, 1234.5 and 1.125 are exact halves; 2.675 is 2.67499999999999982..., 0.15 is
// 0.14999999999999999444..., 0.45 is 0.45000000000000001110..., 99.95 is 99.95000000000000284...
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/grid.h"
#include "scripting/interp/scriptlibrary.h"
#include "scripting/interpkit.h"
#include "scripting/scriptkit.h"

namespace {

struct NumberHarness : interpkit::ScriptHost {
    // The lines, then "error <line>: <message>" when the run failed.
    std::string run(const std::string& src) {
        const auto r = ScriptHost::run(src);
        std::string s = joined();
        if (!r.ok()) s += "error " + std::to_string(r.line) + ": " + r.message;
        return s;
    }
};

void runTable(const interpkit::Case* begin, const interpkit::Case* end) {
    NumberHarness h;
    for (const interpkit::Case* c = begin; c != end; ++c)
        EXPECT_EQ(h.run(c->script), c->output) << c->script;
}

}  // namespace

TEST(ScriptNumberTexts, HalvesRoundAwayFromZeroInEveryFormat) {
    const interpkit::Case cases[] = {
        // Format's fixed letters: exact halves go up in magnitude ...
        {"textout(Format('%5.1f|%.2f|%.0f|%.0f|%.1f', [2.25, 0.125, 2.5, 3.5, -2.25]));",
         "  2.3|0.13|3|4|-2.3|"},
        // ... values below a half go down, above it up, whatever their decimal literal says.
        {"textout(Format('%.2f|%.2f|%.1f|%.1f|%.1f', [2.675, 1.005, 0.15, 0.35, 0.45]));",
         "2.67|1.00|0.1|0.3|0.5|"},
        // A carry into a new digit, and one that stops short of it.
        {"textout(Format('%.1f|%.1f', [99.95, 9.95]));", "100.0|9.9|"},
        {"textout(Format('%.1n|%.0n', [1234.25, -2.5]));", "1,234.3|-3|"},
        // Significant digits: %e and %g.
        {"textout(Format('%.3e|%.3e', [1.125, -2.675]));", "1.13E+000|-2.67E+000|"},
        {"textout(Format('%.4g|%.2g|%.3g|%.3g', [1234.5, 0.125, 2.675, 99.95]));",
         "1235|0.13|2.67|100|"},
        // FormatFloat's patterns, plain and with an exponent.
        {"textout(FormatFloat('0.0', 2.25)); textout(FormatFloat('#,##0.0', 12345.25)); "
         "textout(FormatFloat('0.00E+00', 1.125)); textout(FormatFloat('0', -2.5)); "
         "textout(FormatFloat('0.00', 2.675));",
         "2.3|12,345.3|1.13E+00|-3|2.67|"},
        // FloatToStrF in each format; ffFixed rounds once, at Precision significant digits or
        // at Digits decimals, whichever comes first, then pads with zeros.
        {"textout(FloatToStrF(2.25, ffFixed, 15, 1)); textout(FloatToStrF(2.25, ffFixed, 2, 4)); "
         "textout(FloatToStrF(2.675, ffFixed, 3, 2)); textout(FloatToStrF(12345.25, ffNumber, "
         "15, 1));",
         "2.3|2.3000|2.67|12,345.3|"},
        {"textout(FloatToStrF(0.125, ffExponent, 2, 2)); textout(FloatToStrF(0.125, ffGeneral, "
         "2, 2)); textout(FloatToStrF(99.95, ffGeneral, 3, 0));",
         "1.3E-01|0.13|100|"},
        // Values at the ends of a Double's range keep their digits.
        {"textout(Format('%.3e', [MinDouble])); textout(Length(Format('%.0f', [MaxDouble])));",
         "4.94E-324|309|"},
    };
    runTable(std::begin(cases), std::end(cases));
}

TEST(ScriptNumberTexts, MoneyWithoutTheProgramsCurrencyIsWrittenAsANumber) {
    // The interpreter alone (no currency set by the program): %m writes as %n does, with two
    // decimals by default; a negative amount rounded to zero is no negative amount.
    script::library::setCurrencySource(nullptr);
    NumberHarness h;
    EXPECT_EQ(h.run("textout(Format('%m|%.1m|%.0m|%m', [1234.125, 2.25, -2.5, -0.001]));"),
              "1,234.13|2.3|-3|0.00|");
}

TEST(ScriptNumberTexts, InfinitiesAndNaNAreWrittenAsTheLibraryWritesThem) {
    const interpkit::Case cases[] = {
        {"textout(FloatToStr(Infinity)); textout(FloatToStr(NegInfinity)); "
         "textout(FloatToStr(NaN));",
         "INF|-INF|NAN|"},
        // The same where a number becomes a text without FloatToStr.
        {"x := Infinity; textout(x); s := 'v=' + FloatToStr(NegInfinity); textout(s);",
         "INF|v=-INF|"},
        {"textout(Format('%f|%g|%e', [Infinity, NegInfinity, NaN])); "
         "textout(FloatToStrF(Infinity, ffFixed, 15, 2)); textout(FormatFloat('0.0', NaN));",
         "INF|-INF|NAN|INF|NAN|"},
    };
    runTable(std::begin(cases), std::end(cases));
}

TEST(ScriptNumberTexts, IntegerConversionsReadHexadecimal) {
    const interpkit::Case cases[] = {
        {"textout(StrToInt('$1F')); textout(StrToIntDef('$1F', -999)); "
         "textout(StrToIntDef('0x1f', -999)); textout(StrToInt('-$10')); "
         "textout(StrToInt(' $ff '));",
         "31|31|31|-16|255|"},
        {"if TryStrToInt('0X7FFFFFFFFFFFFFFF', n) then textout(n); m := 5; "
         "if not TryStrToInt('$8000000000000000', m) then textout(m);",
         "9223372036854775807|5|"},
        // Not hexadecimal numbers: no digits, a letter beyond F, x without the 0.
        {"textout(StrToIntDef('$', -1)); textout(StrToIntDef('0x', -1)); "
         "textout(StrToIntDef('$1G', -1)); textout(StrToIntDef('x1F', -1)); "
         "textout(StrToIntDef('$ 1', -1));",
         "-1|-1|-1|-1|-1|"},
        {"x := 1;\nx := StrToInt('$');", "error 2: '$' is not a valid integer value"},
    };
    runTable(std::begin(cases), std::end(cases));
}

TEST(ScriptNumberTexts, ACharStartsAsCharacterZeroWithTheBoundsOfItsType) {
    const interpkit::Case cases[] = {
        {"var c: Char;\nbegin textout(c = #0); textout(Ord(c)); textout(Length(c)); "
         "textout(Ord(High(c))); textout(Ord(Low(c))) end.",
         "True|0|1|65535|0|"},
        // Parameters, locals and elements of arrays of Chars alike; a Char's bounds do not
        // change with its value.
        {"var a: array[1..2] of Char;\nprocedure P(k: Char);\nvar d: Char;\nbegin "
         "textout(Ord(d)); textout(Ord(High(k))) end;\nbegin textout(Ord(a[2])); P('x') end.",
         "0|0|65535|"},
        {"var c: Char;\nbegin c := 'q'; textout(Ord(High(c)) - Ord(Low(c))); textout(High('q')) "
         "end.",
         "65535|1|"},
        // A local of another type hides a program's Char of the same name.
        {"var c: Char;\nprocedure P;\nvar c: string;\nbegin c := 'abc'; textout(High(c)) "
         "end;\nbegin P end.",
         "3|"},
    };
    runTable(std::begin(cases), std::end(cases));
}

TEST(ScriptNumberTexts, OperatorsReadANumberInATextAsStrToFloatDoes) {
    // The interpreter alone writes and reads numbers with a point (the program's locale is
    // tested below): a comma is no decimal separator there.
    const interpkit::Case cases[] = {
        {"textout('1.5' + 1); textout('1.5' * 2); textout(3 - '0.25'); textout(-'2.5'); "
         "textout('2.5' > 2); textout('7' div '2');",
         "2.5|3|2.75|-2.5|True|3|"},
        // StrToFloat reads the same texts, and two texts still join.
        {"textout(StrToFloat('1.5') = '1.5' + 0); textout('1,5' + '1');", "True|1,51|"},
        {"x := 1;\nx := '1.5x' + 1;",
         "error 2: Could not convert variant of type (String) into type (Double)"},
        {"x := 1;\nx := '1,5' * 1;",
         "error 2: Could not convert variant of type (String) into type (Double)"},
    };
    runTable(std::begin(cases), std::end(cases));
}

// The C library's locale, which the window system takes from the user's settings, changes no
// number of a script: with a decimal comma there, the literal 1.5 was read as 1 followed by
// ".5" (a compile error), and the interpreter alone wrote 0,1. Runs where such a locale is
// installed.
TEST(ScriptNumberTexts, TheCLibrarysLocaleChangesNoNumber) {
    const std::string before = setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (setlocale(LC_NUMERIC, name) && *localeconv()->decimal_point == ',') {
            comma = true;
            break;
        }
    if (!comma) {
        setlocale(LC_NUMERIC, before.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    NumberHarness h;
    const std::string out = h.run(
        "x := 1.5; textout(x * 3); textout(StrToFloat('2.25') + '0.5'); textout(FloatToStr(0.1)); "
        "textout(1e-7);");
    setlocale(LC_NUMERIC, before.c_str());
    EXPECT_EQ(out, "4.5|2.75|0.1|1E-7|");
}

// In the program: FloatToStr is its general format with 15 digits, in the user's locale.
// One expression of a table and what textout writes of it under each locale: its value, or the
// class and message of the exception it raises.
struct InLocales {
    const char* expression;
    const char* enUS;
    const char* deDE;
};

class ScriptNumberTextsInTheProgram : public ScriptRunTest {
protected:
    // Runs the expressions of a table in one script (after the declarations of prelude) under
    // en_US and de_DE.
    void checkInLocales(const QString& prelude, const InLocales* begin, const InLocales* end) {
        for (const QString locale : {"en_US", "de_DE"}) {
            testkit::setLocale(locale);
            QString script = prelude + "\nbegin\n";
            for (const InLocales* c = begin; c != end; ++c)
                script += QString(
                              "try textout(%1) except on E: Exception do "
                              "textout(E.ClassName + ': ' + E.Message) end;\n")
                              .arg(c->expression);
            const QStringList lines = run(script + "end.");
            ASSERT_EQ(lines.size(), end - begin) << locale.toStdString();
            for (const InLocales* c = begin; c != end; ++c)
                EXPECT_EQ(lines[int(c - begin)].toStdString(),
                          locale == "en_US" ? c->enUS : c->deDE)
                    << c->expression << " in " << locale.toStdString();
        }
        testkit::setLocale("en_US");
    }
};

TEST_F(ScriptNumberTextsInTheProgram, DecimalCommaTextsReadBackAndInfinitiesReachTheGrid) {
    testkit::setLocale("de_DE");
    // 1234567890123445 is an exact half at 15 digits: away from zero gives ...345.
    EXPECT_EQ(run("textout(FloatToStr(1.5)); textout(FloatToStr(1.5) + 1); "
                  "textout(StrToFloat(FloatToStr(0.25)) * 2); textout(Format('%.1f', [2.25])); "
                  "textout(FloatToStr(1234567890123445));"),
              QStringList({"1,5", "2,5", "0,5", "2,3", "1,23456789012345E15"}));
    testkit::setLocale("en_US");
    // textout of an array writes its elements as FloatToStr does.
    EXPECT_EQ(run("v := vector(3); v[1] := NegInfinity; v[2] := 2.25; textout(v); "
                  "a := array(1, 2); a[1, 2] := NaN; textout(a);"),
              QStringList({"-INF", "2.25", "0", "0\tNAN\t"}));
    // Money in the user's currency, by the locale's conventions (those of the regional settings
    // the framework reads: en_US "$1,234.50" and, for a negative amount, "($1,234.50)"; de_DE
    // "1.234,50 €" and "-1.234,50 €"), halves away from zero; a negative amount rounded to zero
    // is no negative amount.
    EXPECT_EQ(run("textout(Format('%m', [1234.5])); textout(Format('%m', [-1234.5])); "
                  "textout(Format('%.1m|%m', [2.25, -0.001]));"),
              QStringList({"$1,234.50", "($1,234.50)", "$2.3|$0.00"}));
    testkit::setLocale("de_DE");
    EXPECT_EQ(run("textout(Format('%m', [1234.5])); textout(Format('%m', [-0.125]));"),
              QStringList({QString::fromUtf8("1.234,50 €"), QString::fromUtf8("-0,13 €")}));
    testkit::setLocale("en_US");
    fill("\tx\n1\t1\n2\t2\n");
    run("spreadsheet_set(1, 1, FloatToStr(Infinity)); spreadsheet_set(2, 1, FloatToStr(NaN));");
    EXPECT_EQ(grid().Cells(4, 3), "INF");
    EXPECT_EQ(grid().Cells(4, 4), "NAN");
}

// Inc and Dec of a Char move its code (a WideChar wraps around at 0 and 65535, as it does
// without overflow checks); FormatFloat writes the general format with 15 digits for an empty
// pattern and, in a pattern without an exponent, for a value of 1E18 or more (a decimal exponent
// above 18). The values follow from the run-time library's documentation; the compiler's own
// run-time library on this machine gives the same for Inc and Dec of a WideChar, for the empty
// patterns, and for 1E18 and 1E22 (it switches to the general format from 1E15 already, where
// the framework writes the digits up to 1E18).
TEST_F(ScriptNumberTextsInTheProgram, IncAndDecOfACharAndFormatFloatsGeneralFormat) {
    const QString prelude =
        "var c: Char; a: array[1..2] of Char;\n"
        "function up(x: Char; n: Integer): string; begin Inc(x, n); Result := x end;\n"
        "function down(x: Char; n: Integer): Integer; begin Dec(x, n); Result := Ord(x) end;\n"
        "procedure bump(var x: Char); begin Inc(x) end;\n"
        "function viaVar(s: Char): string; begin c := s; bump(c); a[2] := c; Inc(a[2]); "
        "Dec(a[2], 0); Result := c + a[2] end;\n"
        "function steps(i: Integer): Integer; begin Inc(i, 3); Dec(i); Inc(i); Result := i end;";
    const InLocales cases[] = {
        // A Char moves by its code, never read as a number.
        {"up('5', 1)", "6", "6"},
        {"up('A', 1) + up('A', 2) + up('z', -1)", "BCy", "BCy"},
        {"down('D', 1)", "67", "67"},
        {"viaVar('x')", "yz", "yz"},
        // It wraps around within 0..65535.
        {"Ord(up(#65535, 1))", "0", "0"},
        {"down(#0, 1)", "65535", "65535"},
        {"Ord(up('A', 70000))", "4529", "4529"},
        // Integers as before.
        {"steps(5)", "8", "8"},
        // No pattern, or an empty section where the value's falls back to the first one.
        {"FormatFloat('', 2.5)", "2.5", "2,5"},
        {"FormatFloat('', -1/3)", "-0.333333333333333", "-0,333333333333333"},
        {"FormatFloat('', 0)", "0", "0"},
        {"FormatFloat(';0.0', 2.5)", "2.5", "2,5"},
        {"FormatFloat(';0.0', -2.25)", "2.3", "2,3"},
        {"FormatFloat('0.0;', -2.25)", "-2.3", "-2,3"},
        // From 1E18 up, a pattern without an exponent gives the general format, sign
        // included, whatever the sections say.
        {"FormatFloat('0', 1e22)", "1E22", "1E22"},
        {"FormatFloat('0', 1e18)", "1E18", "1E18"},
        {"FormatFloat('0;(0)', -1e22)", "-1E22", "-1E22"},
        {"FormatFloat('#,##0.00', 1.5e18)", "1.5E18", "1,5E18"},
        {"FormatFloat('0.0', 1234567890123456789012.0)", "1.23456789012346E21",
         "1,23456789012346E21"},
        {"FormatFloat('0', 1.5e300)", "1.5E300", "1,5E300"},
        // Below it the digits are written; with an exponent the pattern holds at any size.
        {"FormatFloat('#,##0', 123456789012345678)", "123,456,789,012,345,680",
         "123.456.789.012.345.680"},
        {"FormatFloat('0.00E+00', -1e22)", "-1.00E+22", "-1,00E+22"},
    };
    checkInLocales(prelude, std::begin(cases), std::end(cases));
}

// A number in a text is read one way wherever a number goes (StrToFloat and its kin, the
// operators, the library's routines and the program's), with the user's decimal separator
// alone: the other mark is no decimal separator, so a thousands separator is never read as one.
TEST_F(ScriptNumberTextsInTheProgram, NumbersInTextsAreReadWithTheUsersDecimalSeparator) {
    const QString prelude =
        "var v: Variant;\n"
        "function meanOf(x, y: string): Double; begin v := vector(2); v[1] := x; v[2] := y; "
        "Result := mean(v) end;\n"
        "function tryF(s: string): string; var x: Double; begin if TryStrToFloat(s, x) then "
        "Result := FloatToStr(x) else Result := 'no' end;";
    const char* notFloat = "EConvertError: '%1' is not a valid floating point value";
    const std::string cast =
        "EVariantTypeCastError: Could not convert variant of type (String) into type (Double)";
    const std::string e1000 = QString(notFloat).arg("1,000").toStdString();
    const std::string e15 = QString(notFloat).arg("1.5").toStdString();
    const std::string eBlanks = QString(notFloat).arg(" 2,5 ").toStdString();
    const std::string eBoth = QString(notFloat).arg("1.000,5").toStdString();
    const InLocales cases[] = {
        // StrToFloat and its kin.
        {"StrToFloat('1,000')", e1000.c_str(), "1"},
        {"StrToFloat('1.5')", "1.5", e15.c_str()},
        {"StrToFloat(' 2,5 ')", eBlanks.c_str(), "2,5"},
        {"StrToFloat('1.000,5')", eBoth.c_str(), eBoth.c_str()},
        {"StrToFloat('-1e3') + StrToFloat('7')", "-993", "-993"},
        {"StrToFloatDef('1,000', -1)", "-1", "1"},
        {"tryF('1,5') + ' ' + tryF('1.5')", "no 1.5", "1,5 no"},
        {"StrToFloat(FloatToStr(0.25)) * 2", "0.5", "0,5"},
        // The operators.
        {"'1,000' + 1", cast.c_str(), "2"},
        {"'1.5' * 2", "3", cast.c_str()},
        {"'2,5' > 2", cast.c_str(), "True"},
        {"'7' + 1", "8", "8"},
        // The library's routines.
        {"Sqrt('2,25')", cast.c_str(), "1,5"},
        {"Round('2,5') + Trunc('-2,75')", cast.c_str(), "0"},
        {"Abs('-1,5')", cast.c_str(), "1,5"},
        {"Max('1,5', 1)", cast.c_str(), "1,5"},
        {"Power('1,5', 2)", cast.c_str(), "2,25"},
        {"Power('1.5', 2)", "2.25", cast.c_str()},
        // The program's routines: the elements of a vector, and an argument read as a float.
        {"meanOf('1,5', '2,5')", cast.c_str(), "2"},
        {"meanOf('1.5', '2.5')", "2", cast.c_str()},
        {"FormatFloat('0.00', invnorm('0,975'))", cast.c_str(), "1,96"},
        {"DecimalSeparator", ".", ","},
    };
    checkInLocales(prelude, std::begin(cases), std::end(cases));
}
