// The routines of the script language's own library as a script author knows them from the
// run-time library: texts as 16-bit characters (Length, Copy, Pos, Chr, Ord, s[i]), growing
// arrays (SetLength, Length, High, Low), the everyday routines (Format, FormatFloat,
// FloatToStrF, StringReplace, the conversions with defaults, Random ...), and the classes of
// their errors. Expected outputs are worked out by hand from the library's documentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interp/scriptlibrary.h"
#include "scripting/interpkit.h"

using script::Interpreter;
using script::ResultKind;
using script::ScriptError;
using script::Value;
using script::VirtualMachine;

namespace {

struct LibraryHarness : interpkit::ScriptHost {
    // The lines, then "error <line>: <message>" when the run failed.
    std::string run(const std::string& src) {
        const auto r = ScriptHost::run(src);
        std::string s = joined();
        if (!r.ok()) s += "error " + std::to_string(r.line) + ": " + r.message;
        return s;
    }
};

struct LibraryCase {
    const char* script;
    const char* output;  // textout lines, each followed by |; then "error <line>: <message>"
};

void runLibraryTable(const LibraryCase* begin, const LibraryCase* end) {
    LibraryHarness h;
    for (const LibraryCase* c = begin; c != end; ++c)
        EXPECT_EQ(h.run(c->script), c->output) << c->script;
}

}  // namespace

TEST(ScriptLibrary, TextsCountSixteenBitCharacters) {
    const LibraryCase cases[] = {
        {"textout(Length('Zürich')); textout(Copy('Zürich', 1, 2)); textout(Pos('r', 'Zürich'));",
         "6|Zü|3|"},
        {"textout(Chr(233)); textout(Chr(8364)); textout(Ord('é')); textout(Ord('€'));",
         "é|€|233|8364|"},
        {"s := 'Zürich'; textout(s[2]); textout(s[6]);", "ü|h|"},
        {"textout(Copy('Zürich', 3)); textout(Copy('Zürich', 0, 1)); textout(Copy('abc', 4, 1));",
         "rich|Z||"},
        {"textout(Pos('ch', 'Zürich Zürich', 7)); textout(Pos('', 'abc')); textout(Pos('x', ''));",
         "12|0|0|"},
        // Outside the Basic Multilingual Plane a character is two (a surrogate pair); a half
        // alone is the replacement character U+FFFD, never a broken byte.
        {"s := 'a😀b'; textout(Length(s)); textout(Pos('b', s)); textout(Copy(s, 2, 2));", "4|4|😀|"},
        {"s := '😀'; t := Copy(s, 1, 1) + Copy(s, 2, 1); textout(t); textout(Length(t));",
         "\xEF\xBF\xBD\xEF\xBF\xBD|2|"},
        {"s := '😀'; textout(Ord(s[1])); textout(Ord(Chr(55296))); textout(#55357#56832 = s);",
         "65533|65533|True|"},
        // UpperCase and LowerCase change A..Z alone; the Ansi forms every letter.
        {"textout(UpperCase('zürich')); textout(AnsiUpperCase('zürich é'));", "ZüRICH|ZÜRICH É|"},
        {"textout(LowerCase('ÄBC')); textout(AnsiLowerCase('ÄÖÜ Σ'));", "Äbc|äöü σ|"},
        {"s := 'Zürich'; Delete(s, 2, 1); textout(s); Insert('ü', s, 2); textout(s);",
         "Zrich|Zürich|"},
        {"s := 'abc'; Delete(s, 0, 1); Delete(s, 3, 5); textout(s); Insert('x', s, 99); "
         "textout(s);",
         "ab|abx|"},
        {"textout(StringOfChar('é', 3)); textout(Length(StringOfChar('-', 0)));", "ééé|0|"},
        {"textout(High('Zürich')); textout(Low('Zürich')); textout(Length(Chr(0)));", "6|1|1|"},
        {"if 'é' in [#233] then textout('in'); textout(#233#8364);", "in|é€|"},
        // Errors name their line.
        {"x := 1;\nx := Chr(65536);", "error 2: Character code out of range"},
        {"x := 1;\nx := Ord('ab');", "error 2: Ord needs one character"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, IndexingATextReadsAndReplacesACharacter) {
    const LibraryCase cases[] = {
        {"s := 'abc'; s[2] := 'X'; textout(s);", "aXc|"},
        {"s := 'Zürich'; s[2] := 'u'; textout(s); textout(Length(s));", "Zurich|6|"},
        {"s := 'abc'; s[2] := 'é'; textout(s); textout(Length(s)); textout(s[3]);", "aéc|3|c|"},
        {"s := 'Zürich'; t := ''; for i := Length(s) downto 1 do t := t + s[i]; textout(t);",
         "hcirüZ|"},
        {"s := 'aü'; n := 0; for i := 1 to Length(s) do if s[i] = 'ü' then n := i; textout(n);",
         "2|"},
        {"var a: array[1..2] of string;\nbegin a[1] := 'abc'; a[1][2] := 'X'; textout(a[1]) "
         "end.",
         "aXc|"},
        // One half of a pair replaced: the other half alone becomes U+FFFD.
        {"s := '😀'; s[1] := 'x'; textout(s); textout(Length(s));", "x\xEF\xBF\xBD|2|"},
        {"s := 'abc';\nx := s[0];", "error 2: Index out of bounds"},
        {"s := 'abc';\nx := s[4];", "error 2: Index out of bounds"},
        {"s := 'Zürich';\n\ns[7] := 'x';", "error 3: Index out of bounds"},
        {"s := '';\nx := s[1];", "error 2: Index out of bounds"},
        {"s := 'abc';\ns[1] := 'xy';", "error 2: A character of a text takes one character"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, CharVariablesTakeACharacterAtTheAssignment) {
    const LibraryCase cases[] = {
        // KeyChar := 66 reads back as 'B' in the same routine, and the caller gets 'B'.
        {"procedure P(var KeyChar: Char);\nbegin\n  KeyChar := 66;\n  if KeyChar = 'B' then "
         "textout('B!');\nend;\nbegin c := 'x'; P(c); textout(c) end.",
         "B!|B|"},
        {"var c: Char;\nbegin c := 233; textout(c); c := #0; textout(Length(c)) end.", "é|1|"},
        // A refused value names the line of the assignment, not the routine's heading.
        {"procedure P(var KeyChar: Char);\nbegin\n  x := 1;\n  KeyChar := 'ab';\nend;\nbegin c "
         ":= ''; P(c) end.",
         "error 4: keychar takes one character"},
        {"procedure P(var Key: Char);\nbegin\n  Key := 70000;\nend;\nbegin c := ''; P(c) end.",
         "error 3: Character code out of range"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, DynamicArraysGrowWithSetLength) {
    const LibraryCase cases[] = {
        {"var a: array of Integer;\nbegin textout(Length(a)); textout(High(a)); "
         "textout(Low(a)) end.",
         "0|-1|0|"},
        {"var a: array of Integer;\nbegin SetLength(a, 3); a[0] := 7; a[2] := 9; "
         "textout(Length(a)); textout(High(a)); textout(a[0] + a[1] + a[2]) end.",
         "3|2|16|"},
        // Growing keeps the elements; new ones are the element type's default.
        {"var a: array of Double;\nbegin SetLength(a, 2); a[0] := 1.5; a[1] := 2.5; "
         "SetLength(a, 4); textout(a[0] + a[1]); textout(a[3]); SetLength(a, 1); "
         "textout(Length(a)); textout(a[0]) end.",
         "4|0|1|1.5|"},
        {"var a: array of string;\nbegin SetLength(a, 1); textout('[' + a[0] + ']') end.", "[]|"},
        // Grown one element at a time, as a script collects values it does not count first.
        {"var a: array of Integer;\nbegin for i := 1 to 1000 do begin SetLength(a, Length(a) + 1); "
         "a[High(a)] := i end; s := 0; for i := 0 to High(a) do s := s + a[i]; textout(s) end.",
         "500500|"},
        // A variable never declared becomes a dynamic array of unassigned elements.
        {"SetLength(b, 2); b[1] := 'x'; textout(Length(b)); textout(b[1]);", "2|x|"},
        {"var a: array of Integer;\nbegin SetLength(a, 2);\nx := a[2] end.",
         "error 3: Index out of bounds"},
        {"var a: array[1..3] of Integer;\nbegin\nSetLength(a, 5) end.",
         "error 3: SetLength needs a dynamic array (array of ...)"},
        {"var a: array of Integer;\nbegin\nSetLength(a, -1) end.", "error 3: Range check error"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, FormatAndTheNumberFormats) {
    const LibraryCase cases[] = {
        {"textout(Format('%d items', [5]));", "5 items|"},
        {"textout(Format('%5d|%-5d|%.3d|%d', [42, 42, 7, -3]));", "   42|42   |007|-3|"},
        {"textout(Format('%s and %s', ['a', 'b']));", "a and b|"},
        {"textout(Format('%.2f', [3.14159])); textout(Format('%f', [2.5])); "
         "textout(Format('%8.3f|', [-1.5])); textout(Format('%.0f', [7]));",
         "3.14|2.50|  -1.500||7|"},
        {"textout(Format('%e', [123456.789])); textout(Format('%.3e', [-0.000123456]));",
         "1.23456789000000E+005|-1.23E-004|"},
        {"textout(Format('%g', [0.5])); textout(Format('%g', [1234567])); "
         "textout(Format('%.3g', [2.71828]));",
         "0.5|1234567|2.72|"},
        {"textout(Format('%x', [255])); textout(Format('%.4x', [255])); "
         "textout(Format('%x', [-1]));",
         "FF|00FF|FFFFFFFF|"},
        {"textout(Format('100%%', [])); textout(Format('%-6s|%6s|', ['ab', 'Zü']));",
         "100%|ab    |    Zü||"},
        {"textout(Format('%.2s', ['abc'])); textout(Format('%1:s %0:s', ['a', 'b'])); "
         "textout(Format('%*d', [5, 42]));",
         "ab|b a|   42|"},
        {"textout(Format('%n', [1234567.891])); textout(Format('%.0n', [-999.5]));",
         "1,234,567.89|-1,000|"},
        {"x := 2; textout(Format('%d/%s', [x, 'y' + 'z']));", "2/yz|"},
        {"x := 1;\ntextout(Format('%d', [1.5]));",
         "error 2: Format '%d' invalid or incompatible with argument"},
        {"x := 1;\ntextout(Format('%d %d', [1]));", "error 2: No argument for format '%d'"},
        {"textout(Format('%s', ['a', 'b']));", "a|"},
        // A huge width given as an argument is taken as the same width written out (no hang
        // building a text of gigabytes).
        {"textout(Format('%*d', [2000000000, 1]) = Format('%2000000000d', [1]));", "True|"},
        // FormatFloat's patterns.
        {"textout(FormatFloat('0.00', 3.14159)); textout(FormatFloat('#,##0.00', 1234567.891)); "
         "textout(FormatFloat('0.###', 2.5)); textout(FormatFloat('000', 7));",
         "3.14|1,234,567.89|2.5|007|"},
        {"textout(FormatFloat('#.##', 0.5)); textout(FormatFloat('0.00E+00', 12345)); "
         "textout(FormatFloat('0.0E-0', 0.00126));",
         ".5|1.23E+04|1.3E-3|"},
        {"textout(FormatFloat('0.0;(0.0);zero', -2.5)); textout(FormatFloat('0.0;(0.0);zero', "
         "0)); textout(FormatFloat('0.0;(0.0);zero', 2.5));",
         "(2.5)|zero|2.5|"},
        {"textout(FormatFloat('\"$\"0.00', 5)); textout(FormatFloat('0.0 %', 12.34)); "
         "textout(FormatFloat('0', -2.4));",
         "$5.00|12.3 %|-2|"},
        // FloatToStrF: the value to Precision digits, then the format.
        {"textout(FloatToStrF(3.14159, ffFixed, 15, 2)); "
         "textout(FloatToStrF(1234567.891, ffNumber, 15, 2)); "
         "textout(FloatToStrF(123456.789, ffExponent, 4, 2)); "
         "textout(FloatToStrF(0.5, ffGeneral, 15, 0)); textout(FloatToStrF(1e-7, ffGeneral, 15, "
         "0)); textout(FloatToStrF(123.456, ffFixed, 4, 2));",
         "3.14|1,234,567.89|1.235E+05|0.5|1E-7|123.50|"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, EverydayRoutines) {
    const LibraryCase cases[] = {
        {"textout(StringOfChar('-', 5)); textout(QuotedStr('it''s'));", "-----|'it''s'|"},
        {"textout(StringReplace('a-b-c', '-', '+', [])); "
         "textout(StringReplace('a-b-c', '-', '+', [rfReplaceAll])); "
         "textout(StringReplace('Abc abc', 'ABC', 'x', [rfReplaceAll, rfIgnoreCase])); "
         "textout(StringReplace('Über über', 'ÜBER', 'o', [rfReplaceAll, rfIgnoreCase]));",
         "a+b-c|a+b+c|x x|o o|"},
        {"if TryStrToFloat('2.5', x) then textout(x); if not TryStrToFloat('abc', y) then "
         "textout('no');",
         "2.5|no|"},
        {"if TryStrToInt('42', n) then textout(n + 1); m := 5; if not TryStrToInt('4.2', m) "
         "then textout(m);",
         "43|5|"},
        {"textout(StrToFloatDef('x', 1.5)); textout(StrToIntDef('12', 0)); "
         "textout(StrToIntDef('', 7)); textout(StrToFloatDef('2,5', 0));",
         "1.5|12|7|0|"},
        {"textout(CompareText('abc', 'ABD') < 0); textout(CompareText('ABC', 'abc')); "
         "textout(SameText('Zebra', 'zEBRA')); textout(SameText('a', 'b'));",
         "True|0|True|False|"},
        {"textout(Max(3, 7)); textout(Min(2.5, 1)); textout(Max(1, 2.5)); textout(Floor(-2.5)); "
         "textout(Ceil(2.1)); textout(Log10(1000)); textout(Power(2, 10));",
         "7|1|2.5|-3|3|3|1024|"},
        {"textout(IntToHex(255, 4)); textout(IntToHex(-1, 2)); textout(Assigned(nil)); "
         "textout(Assigned(x));",
         "00FF|FFFFFFFF|False|False|"},
        {"textout(MaxInt); textout(Length(sLineBreak)); textout(Ord(sLineBreak[1]));",
         "2147483647|1|10|"},
        // Random, Random(n), RandSeed read and set (the same seed, the same sequence).
        {"RandSeed := 42; x := Random; y := Random(1000); RandSeed := 42; "
         "textout((x = Random) and (y = Random(1000))); textout((x >= 0) and (x < 1)); "
         "textout(RandSeed); textout(Random(1));",
         "True|True|42|0|"},
        {"Randomize; ok := True; for i := 1 to 1000 do begin k := Random(6); if (k < 0) or "
         "(k > 5) then ok := False end; textout(ok);",
         "True|"},
        {"x := 1;\nx := Log10(-1);", "error 2: Invalid floating point operation"},
        {"x := 1;\nx := StrToInt('12a');", "error 2: '12a' is not a valid integer value"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, NamesOfTheLibraryNeverBecomeEmptyVariables) {
    // Read before any assignment, each is its routine or constant, not an empty variable.
    const LibraryCase cases[] = {
        {"x := Random; textout((x >= 0) and (x < 1));", "True|"},
        {"textout(MaxInt > 0); textout(sLineBreak <> '');", "True|True|"},
        {"x := 1;\nx := Format;", "error 2: Not enough actual parameters"},
        // A variable of the script may still take such a name once it assigns it.
        {"max := 0; for i := 1 to 3 do if i > max then max := i; textout(max);", "3|"},
    };
    runLibraryTable(std::begin(cases), std::end(cases));
}

TEST(ScriptLibrary, ErrorsHaveTheClassesOfTheRunTimeLibrary) {
    using script::library::Args;
    struct LibraryClassCase {
        Value (*routine)(Args&);
        Args args;
        const char* className;
    };
    const LibraryClassCase cases[] = {
        {script::library::strToFloat, {Value::string("1..2")}, "EConvertError"},
        {script::library::strToInt, {Value::string("x")}, "EConvertError"},
        {script::library::format, {Value::string("%d"), Value::string("a")}, "EConvertError"},
        {script::library::log10, {Value::real(-1)}, "EInvalidOp"},
        {script::library::log10, {Value::real(0)}, "EZeroDivide"},
        {script::library::chr, {Value::integer(-1)}, "ERangeError"},
        {script::library::floor, {Value::real(1e300)}, "EInvalidOp"},
    };
    for (const LibraryClassCase& c : cases) {
        Args a = c.args;
        try {
            c.routine(a);
            ADD_FAILURE() << c.className << ": no error";
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.className, c.className) << e.what();
        }
    }
    const int lo[2] = {1, 0}, hi[2] = {2, 0};
    const Value v = Value::array(1, lo, hi, Value::integer(0));
    try {
        v.at(3);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.className, "ERangeError");
    }
}
