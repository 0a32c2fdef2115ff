// Values a script gets from the run-time library's rules, where a wrong value would pass
// unnoticed: High and Low of the ordinal types, a number beside a text under +, the library's
// constants and clock, Chars given a code, FormatFloat with long patterns, the order of texts
// by their 16-bit characters, the elements of a real open array; and the constructs the
// language leaves out, each refused with its name and line. Expected values are the run-time
// library's documented ones, worked out by hand (MaxDouble = 1.7976931348623157E308, MinDouble
// = 4.9406564584124654E-324, High(Int64) = 2^63 - 1, day numbers counted from 30 December 1899).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interpkit.h"

namespace valuestest {

using script::Interpreter;
using script::ResultKind;
using script::VirtualMachine;
using Status = Interpreter::Outcome::Status;

struct Host : interpkit::ScriptHost {
    Host() {
        in.defineMethod("pause", 1, ResultKind::None, [](VirtualMachine& vm) {
            std::this_thread::sleep_for(std::chrono::milliseconds(vm.getInputArgAsInteger(0)));
        });
    }
};

struct ErrorCase {
    const char* script;
    Status status;
    const char* message;
    int line;
};

void expectOutputs(const interpkit::Case* cases, std::size_t count) {
    Host h;
    for (std::size_t i = 0; i < count; ++i) {
        const auto r = h.run(cases[i].script);
        EXPECT_TRUE(r.ok()) << cases[i].script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), cases[i].output) << cases[i].script;
    }
}

void expectErrors(const ErrorCase* cases, std::size_t count) {
    Host h;
    for (std::size_t i = 0; i < count; ++i) {
        const auto r = h.run(cases[i].script);
        EXPECT_EQ(r.status, cases[i].status) << cases[i].script << " -> " << r.message;
        EXPECT_EQ(r.message, cases[i].message) << cases[i].script;
        EXPECT_EQ(r.line, cases[i].line) << cases[i].script;
    }
}

// High and Low of a type are its bounds (a type name read as an empty variable gave -1 and 0).
TEST(ScriptValues, HighAndLowOfTheOrdinalTypes) {
    const interpkit::Case cases[] = {
        {"textout(High(Integer)); textout(Low(Integer)); textout(MaxInt = High(Integer));",
         "2147483647|-2147483648|True|"},
        {"textout(High(Int64)); textout(Low(Int64));", "9223372036854775807|-9223372036854775808|"},
        {"textout(High(Cardinal)); textout(Low(Cardinal)); textout(High(LongInt));",
         "4294967295|0|2147483647|"},
        {"textout(High(SmallInt)); textout(Low(SmallInt)); textout(High(ShortInt)); "
         "textout(Low(ShortInt));",
         "32767|-32768|127|-128|"},
        {"textout(High(Byte)); textout(Low(Byte)); textout(High(Word));", "255|0|65535|"},
        {"textout(Ord(High(Char))); textout(Ord(Low(Char))); textout(High(Boolean)); "
         "textout(Low(Boolean));",
         "65535|0|True|False|"},
        // A loop over every character, and over a few.
        {"var c: Char; n: Integer;\nbegin\n  for c := Low(Char) to High(Char) do Inc(n);\n"
         "  textout(n);\nend.",
         "65536|"},
        {"var c: Char; s: String;\nbegin\n  for c := 'a' to 'e' do s := s + c;\n"
         "  for c := 'C' downto 'A' do s := s + c;\n  textout(s);\nend.",
         "abcdeCBA|"},
        // Digits are characters too: joined, not added.
        {"var c: Char; s: String;\nbegin\n  for c := '1' to '4' do s := s + c;\n  "
         "textout(s);\nend.",
         "1234|"},
        // In a constant expression, and a variable that has a type's name.
        {"var a: array[0..High(Byte)] of Integer;\nbegin\n  textout(Length(a));\nend.", "256|"},
        {"var byte: String;\nbegin\n  byte := 'abc';\n  textout(High(byte));\nend.", "3|"},
    };
    expectOutputs(cases, std::size(cases));
}

TEST(ScriptValues, TypeNameAsValueIsACompileError) {
    const ErrorCase cases[] = {
        {"x := 1;\nx := Integer;", Status::CompileError,
         "A type cannot be used as a value: integer", 2},
        {"textout(Byte + 1);", Status::CompileError, "A type cannot be used as a value: byte", 1},
        {"x := 0;\ntextout(High(Double));", Status::CompileError,
         "A type cannot be used as a value: double", 2},
    };
    expectErrors(cases, std::size(cases));
}

// A number and a text under + add as numbers, the text read as one, as * and - read it; two
// texts join (a row name '1947' plus 1 gave 19471).
TEST(ScriptValues, NumberPlusTextReadsTheTextAsANumber) {
    const interpkit::Case cases[] = {
        {"s := '2.5';\nx := 1 + s;\ntextout(x);", "3.5|"},
        {"r := '1947';\ntextout(r + 1);\ntextout(0.5 + r);", "1948|1947.5|"},
        {"textout('a' + 'b');\ntextout('n = ' + IntToStr(3));\ntextout(u + 'x');", "ab|n = 3|x|"},
        // Appended to a text in place: from the first number on, the sum is one of numbers.
        {"s := '10';\ns := s + 5;\ntextout(s);", "15|"},
        {"s := '1';\ns := s + '2' + 3 + 4;\ntextout(s);", "19|"},
        {"s := 'a';\ns := s + 'b' + 'c';\ntextout(s);", "abc|"},
        {"try\n  x := 'abc' + 1;\nexcept\n  on E: EVariantTypeCastError do textout(E.Message);\n"
         "end;",
         "Could not convert variant of type (String) into type (Double)|"},
    };
    expectOutputs(cases, std::size(cases));
    const ErrorCase errors[] = {
        {"s := 'abc';\nx := s + 1;", Status::RuntimeError,
         "Could not convert variant of type (String) into type (Double)", 2},
        {"s := 'Mean: ';\ns := s + 2.5;", Status::RuntimeError,
         "Could not convert variant of type (String) into type (Double)", 2},
    };
    expectErrors(errors, std::size(errors));
}

// An open array of a real type (Double, Single, Extended; one or two dimensions, or arrays of
// arrays) handed an array of integers holds reals, as a real parameter does: squared, 2^32
// gives 2^64 = 1.84467440737096E19 where an Int64 square wraps to 0; two QWords, High(QWord)
// and 2, give (2^64 - 1)^2 + 4 = 3.40282366920938E38 (Python: float((2**64 - 1)**2 + 4)). The
// caller's array keeps its integers.
TEST(ScriptValues, RealOpenArrayHandedIntegersHoldsReals) {
    const interpkit::Case cases[] = {
        {"function SqA(a: array of Double): Double; begin Result := a[0] * a[0] end;\n"
         "function SqS(a: array of Single): Double; begin Result := a[0] * a[0] end;\n"
         "function SqE(a: array of Extended): Double; begin Result := a[0] * a[0] end;\n"
         "function SqD(x: Double): Double; begin Result := x * x end;\n"
         "var ia: array of Int64; n: Int64;\n"
         "begin SetLength(ia, 1); ia[0] := 4294967296; n := ia[0];\n"
         "textout(SqA(ia)); textout(SqS(ia)); textout(SqE(ia)); textout(SqD(n));\n"
         "textout(ia[0] * ia[0]) end.",
         "1.84467440737096E19|1.84467440737096E19|1.84467440737096E19|1.84467440737096E19|0|"},
        {"function Sum(a: array of Double): Double; var i: Integer;\n"
         "begin Result := 0; for i := 0 to High(a) do Result := Result + a[i] * a[i] end;\n"
         "function Nested(a: array of array of Double): Double;\n"
         "begin Result := a[1][0] * a[1][0] end;\n"
         "function Square(a: array of Double): Double; begin Result := a[1, 2] * a[1, 2] end;\n"
         "var q: array[0..1] of QWord; nn: array of array of Int64;\n"
         "m: array[1..2, 1..2] of Int64;\n"
         "begin q[0] := 18446744073709551615; q[1] := 2; textout(Sum(q));\n"
         "SetLength(nn, 2); SetLength(nn[1], 1); nn[1][0] := 4294967296; textout(Nested(nn));\n"
         "textout(nn[1][0] * nn[1][0]); m[1, 2] := 4294967296; textout(Square(m));\n"
         "textout(m[1, 2] * m[1, 2]) end.",
         "3.40282366920938E38|1.84467440737096E19|0|1.84467440737096E19|0|"},
    };
    expectOutputs(cases, std::size(cases));
}

// The library's constants and the routines called without arguments (they read as 0 or '').
TEST(ScriptValues, LibraryConstantsAndRoutinesWithoutArguments) {
    const interpkit::Case cases[] = {
        {"textout(MaxDouble = 1.7976931348623157E308);\n"
         "textout(MinDouble = 4.9406564584124654E-324);\ntextout(MinDouble / 2 = 0);",
         "True|True|True|"},
        {"textout(MinInt);\ntextout(MaxLongInt);", "-2147483648|2147483647|"},
        {"textout(IsInfinite(Infinity) and IsInfinite(NegInfinity) and (NegInfinity < 0));\n"
         "textout(IsNan(NaN));\ntextout(IsNan(1.5) or IsInfinite(MaxDouble));",
         "True|True|False|"},
        {"textout(DecimalSeparator = Copy(FloatToStr(0.5), 2, 1));\n"
         "textout(Length(DecimalSeparator));",
         "True|1|"},
        // Date is the whole day of Now, Time its fraction.
        {"n := Now;\nd := Date;\nt := Time;\n"
         "textout((d = Int(d)) and (n - d >= 0) and (n - d < 1) and (Abs(t - (n - d)) < 0.001));",
         "True|"},
        {"t := GetTickCount;\npause(30);\ntextout(GetTickCount - t >= 30);", "True|"},
    };
    expectOutputs(cases, std::size(cases));
}

// Now as a day number: in UTC it is the seconds since 1970 over 86400 plus the 25569 days from
// 30 December 1899 to 1 January 1970.
TEST(ScriptValues, NowIsTheDayNumberFrom1899) {
    const char* saved = std::getenv("TZ");
    const std::string savedTz = saved ? saved : "";
    setenv("TZ", "UTC0", 1);
    tzset();
    Host h;
    const std::time_t before = std::time(nullptr);
    const auto r = h.run("textout(Trunc(Now * 86400));\ntextout(Trunc(Date));");
    const std::time_t after = std::time(nullptr);
    if (saved) {
        setenv("TZ", savedTz.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    ASSERT_TRUE(r.ok()) << r.message;
    ASSERT_EQ(h.out.size(), 2u);
    const long long seconds = std::stoll(h.out[0]);
    EXPECT_GE(seconds, 25569LL * 86400 + before - 1);
    EXPECT_LE(seconds, 25569LL * 86400 + after + 1);
    EXPECT_GE(std::stoll(h.out[1]), 25569LL + before / 86400);
    EXPECT_LE(std::stoll(h.out[1]), 25569LL + after / 86400);
}

// A Char takes a code as its character wherever it is assigned: a value parameter, a function's
// result, an array element, an initial value.
TEST(ScriptValues, CharGivenACodeIsItsCharacter) {
    const interpkit::Case cases[] = {
        {"procedure Q(c: Char);\nbegin\n  if c = 'B' then textout(c);\nend;\n"
         "begin\n  Q(66);\n  Q('B');\nend.",
         "B|B|"},
        {"function F: Char;\nbegin\n  Result := 67;\nend;\n"
         "function G(x: Integer): Char;\nbegin\n  G := x;\nend;\n"
         "begin\n  textout(F + G(68));\nend.",
         "CD|"},
        {"var a: array[1..2] of Char; d: array of Char;\nbegin\n  a[1] := 69;\n  a[2] := 'F';\n"
         "  SetLength(d, 1);\n  d[0] := 71;\n  textout(a[1] + a[2] + d[0]);\nend.",
         "EFG|"},
        {"var c: Char = 72;\nbegin\n  textout(c);\nend.", "H|"},
    };
    expectOutputs(cases, std::size(cases));
    const ErrorCase errors[] = {
        {"procedure Q(c: Char);\nbegin\nend;\nbegin\n  Q(70000);\nend.", Status::RuntimeError,
         "Character code out of range", 5},
        {"procedure Q(c: Char);\nbegin\nend;\nbegin\n  Q('ab');\nend.", Status::RuntimeError,
         "c takes one character", 5},
        {"var a: array[1..2] of Char;\nbegin\n  a[1] := 2.5;\nend.", Status::RuntimeError,
         "Could not convert variant of type (Double) into type (Char)", 3},
    };
    expectErrors(errors, std::size(errors));
}

// FormatFloat writes every digit a long pattern asks for (64- and 400-character buffers cut
// the exponent and the decimals).
TEST(ScriptValues, FormatFloatWithLongPatterns) {
    const interpkit::Case cases[] = {
        // 1.2345 followed by 56 zeros, E+04: 66 characters.
        {"s := FormatFloat('0.' + StringOfChar('0', 60) + 'E+00', 12345);\n"
         "textout(Length(s));\ntextout(Copy(s, 1, 6));\ntextout(Copy(s, 63, 4));",
         "66|1.2345|E+04|"},
        // 18 digits, the point and 100 zeros; from 1E18 up the general format (1E308).
        {"s := FormatFloat('0.' + StringOfChar('0', 100), 1e17);\n"
         "textout(Length(s));\ntextout(Copy(s, 1, 18));\n"
         "textout(Copy(s, 19, 101) = '.' + StringOfChar('0', 100));\n"
         "textout(FormatFloat('0.' + StringOfChar('0', 100), 1e308));",
         "119|100000000000000000|True|1E308|"},
    };
    expectOutputs(cases, std::size(cases));
}

// Texts compare by their 16-bit characters: a character beyond U+FFFF (two units, the first
// U+D83D for the emoji) sorts below U+E000..U+FFFF, as CompareText says.
TEST(ScriptValues, TextsCompareByTheir16BitCharacters) {
    const interpkit::Case cases[] = {
        {"e := '\xF0\x9F\x98\x80';\ntextout(e < Chr(65533));\ntextout(Chr(65533) > e);\n"
         "textout(CompareText(e, Chr(65533)) < 0);",
         "True|True|True|"},
        {"e := '\xF0\x9F\x98\x80';\ntextout(Chr(55295) < e);\ntextout(e = '\xF0\x9F\x98\x80');\n"
         "textout('x' + e < 'x' + Chr(57344));\ntextout(e + 'a' > e);",
         "True|True|True|True|"},
        {"textout('Z' < 'a');\ntextout('ab' < 'abc');\ntextout('b' > 'abc');\n"
         "textout('\xC3\xA9' > 'z');",
         "True|True|True|True|"},
    };
    expectOutputs(cases, std::size(cases));
}

// What the language leaves out is refused with the construct's name and its line.
TEST(ScriptValues, LeftOutConstructsNameThemselves) {
    const ErrorCase cases[] = {
        {"var x: Integer;\nconst A: array[1..3] of Integer = (1, 2, 3);\nbegin\nend.",
         Status::CompileError, "A typed array constant is not supported by this language", 2},
        {"var n: Integer;\n  s: set of Char;\nbegin\nend.", Status::CompileError,
         "A set type (set of ...) is not supported by this language", 2},
        {"function Sum(a: array of Integer): Integer;\nbegin\n  Result := 0;\nend;\n"
         "begin\n  textout(Sum([3, 5, -2]));\nend.",
         Status::CompileError, "An array literal as an argument is not supported by this language",
         6},
        {"var y: Integer;\nprocedure P(x: Integer = 5);\nbegin\nend;", Status::CompileError,
         "A default value of a parameter is not supported by this language", 2},
        {"var y: Integer;\nprocedure P(out x: Integer);\nbegin\nend;", Status::CompileError,
         "An out parameter is not supported by this language", 2},
        {"var a: array of Integer;\nbegin\n  SetLength(a, 3);\n  b := Copy(a, 0, 2);\nend.",
         Status::RuntimeError, "Copy of an array is not supported by this language", 4},
    };
    expectErrors(cases, std::size(cases));
}

}  // namespace valuestest
