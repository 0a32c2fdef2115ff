// Declared types kept as the compiled language keeps them: a value stored into a variable, an
// element, a parameter or a result of an integer type or of type string is converted to it as a
// variant converts, and an integer wraps at its type's bounds (overflow checking off, the
// default); Inc and Dec of what has no ordinal (a real, a PChar, an untyped var parameter) are
// refused when the script is compiled. Expected outputs are worked out by hand from the types'
// widths: 2147483647 + 1 = 2^31 wraps to -2^31; 255 + 1 wraps to 0 in a Byte; 300 mod 256 = 44.
#include <gtest/gtest.h>

#include <string>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interpkit.h"

namespace {

using Status = script::Interpreter::Outcome::Status;

TEST(ScriptDeclaredTypes, ValuesTakeTheDeclaredTypeAndIntegersWrap) {
    const interpkit::Case cases[] = {
        // A function result of type string: a number becomes its text.
        {"function SV(x: Variant): string; begin Result := x; end;\n"
         "begin textout('a' + SV(5)); textout(SV(2.5) + SV(True)) end.",
         "a5|2.5True|"},
        // Inc, Dec and assignments wrap at the bounds of each integer type.
        {"var i: Integer;\nbegin i := 2147483647; Inc(i); textout(i); Dec(i); textout(i);\n"
         "i := MaxInt; i := i + 1; textout(i); i := 4294967296 + 5; textout(i) end.",
         "-2147483648|2147483647|-2147483648|5|"},
        {"var b: Byte;\nbegin b := 255; Inc(b); textout(b); Dec(b); textout(b);\n"
         "b := 300; textout(b); b := -1; textout(b); Inc(b, 258); textout(b) end.",
         "0|255|44|255|1|"},
        {"var s: ShortInt; m: SmallInt;\nbegin s := 127; Inc(s); textout(s); s := 200; "
         "textout(s);\nm := 32767; Inc(m, 2); textout(m); m := -32769; textout(m) end.",
         "-128|-56|-32767|32767|"},
        {"var w: Word; c: Cardinal; l: LongWord; n: LongInt;\nbegin w := 0; Dec(w); textout(w);"
         " w := 70000; textout(w);\nc := 0; Dec(c); textout(c); l := -2; textout(l);\n"
         "n := 2147483648; textout(n) end.",
         "65535|4464|4294967295|4294967294|-2147483648|"},
        {"var x: Int64;\nbegin x := High(Int64); Inc(x); textout(x); Dec(x); textout(x) end.",
         "-9223372036854775808|9223372036854775807|"},
        // A real is rounded as a variant is (halves to even), a text read as a number.
        {"var i: Integer;\nbegin i := 2.5; textout(i); i := 3.5; textout(i); i := '12'; "
         "textout(i + 1) end.",
         "2|4|13|"},
        // A number stored in a string stays a text: + joins it.
        {"var s: string;\nbegin s := 5; textout(s + '1'); s := 2.5; s := s + 'x'; textout(s);\n"
         "s := '1'; s := s + 2; textout(s + 'x') end.",
         "51|2.5x|3x|"},
        // Value and var parameters, results, elements and initial values.
        {"procedure P(b: Byte); begin textout(b) end;\n"
         "function F(s: string): string; begin Result := s + '1' end;\n"
         "function G: Integer; begin Result := 2147483648 end;\n"
         "procedure Bump(var w: Word); begin Inc(w) end;\n"
         "var a: array[1..2] of Byte; d: array of string; w: Word; k: Byte = 511;\n"
         "begin P(300); textout(F(2)); textout(G); w := 65535; Bump(w); textout(w);\n"
         "a[1] := 263; Inc(a[2], 258); textout(a[1]); textout(a[2]);\n"
         "SetLength(d, 1); d[0] := 7; textout(d[0] + '0'); textout(k) end.",
         "44|21|-2147483648|0|7|2|70|255|"},
        // Untyped variables and Variants keep what they are given.
        {"var v: Variant;\nbegin n := 2.5; textout(n); v := '7'; textout(v + '1') end.", "2.5|71|"},
    };
    interpkit::ScriptHost h;
    for (const auto& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

TEST(ScriptDeclaredTypes, IncAndDecWithoutAnOrdinalAreRefused) {
    struct Case {
        const char* script;
        Status status;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"var d: Double;\nbegin d := 1.5;\nInc(d); textout(d) end.", Status::CompileError,
         "Ordinal type required", 3},
        {"var r: Real; s: Single;\nbegin\nDec(s, 2) end.", Status::CompileError,
         "Ordinal type required", 3},
        {"var e: Extended;\nbegin Inc(e) end.", Status::CompileError, "Ordinal type required", 2},
        {"var c: Currency;\nbegin Inc(c) end.", Status::CompileError, "Ordinal type required", 2},
        {"var p: PChar;\nbegin p := '9';\nInc(p) end.", Status::CompileError,
         "Ordinal type required", 3},
        {"procedure P(var x);\nbegin\n  Inc(x)\nend;\nbegin n := '9'; P(n) end.",
         Status::CompileError, "Ordinal type required", 3},
        {"var a: array[1..2] of Double;\nbegin Dec(a[1]) end.", Status::CompileError,
         "Ordinal type required", 2},
        {"function F: Double;\nbegin Result := 1;\nInc(Result) end;\nbegin end.",
         Status::CompileError, "Ordinal type required", 3},
        {"procedure P(d: Real);\nbegin Dec(d, 2) end;\nbegin end.", Status::CompileError,
         "Ordinal type required", 2},
        // A text that is no number, stored into an Integer.
        {"var i: Integer;\nbegin textout(1);\ni := 'abc' end.", Status::RuntimeError,
         "Could not convert variant of type (String) into type (Integer)", 3},
    };
    interpkit::ScriptHost h;
    for (const auto& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.message;
        EXPECT_EQ(r.message, c.message) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script;
    }
    // The ordinals still move: an Integer parameter, an element of an array of Integers and an
    // untyped variable.
    const auto r = h.run(
        "procedure P(x: Integer; var y: Integer); begin Inc(x); Inc(y, x) end;\n"
        "var a: array[0..1] of Integer;\nbegin n := 1; Inc(a[1], 3); P(a[1], n); textout(n) end.");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "5|");
}

}  // namespace
