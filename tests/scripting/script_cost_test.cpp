// What texts and arrays cost a script: loops over long texts (prepending, reading from both
// ends, replacing every character) take time in proportion to their length, with the same
// results as ever; a text's size is checked without wrapping around; and the values of scripts
// share one memory limit, beyond which a script gets "Out of memory" at its line. Expected
// outputs are worked out by hand. The long loops are sized so that a cost that grows with the
// square of the length cannot finish within a test's time limit; no test measures a time.
#include <gtest/gtest.h>

#include <string>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interp/scriptstack.h"
#include "scripting/interpkit.h"

namespace costtest {

using script::ResultKind;
using script::Value;
using script::VirtualMachine;

struct Host : interpkit::ScriptHost {
    Host() {
        // A text with a byte that is not UTF-8, as a routine of a dynamic library may give one.
        in.defineMethod("rawbytes", 0, ResultKind::Variant, [](VirtualMachine& vm) {
            vm.returnOutputArg(
                Value::string("a\xFF"
                              "b"));
        });
        in.defineMethod("inuse", 0, ResultKind::Variant, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::integer(std::int64_t(script::valueMemoryInUse())));
        });
    }
    // The lines, then "error <line>: <message>" when the run failed.
    std::string output(const std::string& src) {
        const auto r = run(src);
        std::string s = joined();
        if (!r.ok()) s += "error " + std::to_string(r.line) + ": " + r.message;
        return s;
    }
};

void expectOutputs(const interpkit::Case* begin, const interpkit::Case* end) {
    Host h;
    for (const interpkit::Case* c = begin; c != end; ++c)
        EXPECT_EQ(h.output(c->script), c->output) << c->script;
}

// A smaller limit for the values of scripts while a test runs.
struct MemoryLimit {
    explicit MemoryLimit(std::size_t bytes) { script::setValueMemoryLimit(bytes); }
    ~MemoryLimit() { script::setValueMemoryLimit(0); }
};

// The results as ever; then five million prepends, where a copy of the text at each one would
// move some 10^13 bytes.
TEST(ScriptTextCost, PrependingPutsTheTextInFrontInLinearTime) {
    const interpkit::Case cases[] = {
        // A copy made before keeps its text.
        {"s := 'c'; t := s; s := 'a' + 'b' + s; textout(s); textout(t);", "abc|c|"},
        {"s := 'b'; for i := 1 to 3 do s := IntToStr(i) + ',' + s; textout(s);", "3,2,1,b|"},
        {"s := 'ü'; s := '😀' + s; textout(Length(s)); textout(s[3]); textout(s);", "3|ü|😀ü|"},
        {"s := 'abc'; s := 'é' + s; textout(Length(s)); textout(s[1]); textout(s[2]); "
         "s := s + 'd'; s := 'x' + s; textout(s); textout(Length(s));",
         "4|é|a|xéabcd|6|"},
        {"procedure P(var s: string); begin s := '>' + s end;\nbegin t := 'x'; P(t); P(t); "
         "textout(t) end.",
         ">>x|"},
        {"function F(n: Integer): string; var i: Integer; begin Result := ''; for i := 1 to n "
         "do Result := Chr(64 + i) + Result end;\nbegin textout(F(3)) end.",
         "CBA|"},
        {"s := 'ab'; s := Copy(s, 2, 1) + s; textout(s);", "bab|"},
        {"s := 'a';\ns := [1] + s;", "error 2: Invalid variant operation"},
        {"s := StringOfChar('x', 67108864);\ns := 'a' + s;", "error 2: Text too long"},
        {"s := 'z';\nfor i := 1 to 5000000 do\n  if i mod 2 = 0 then s := 'b' + s else "
         "s := 'a' + s;\ntextout(Length(s)); textout(Copy(s, 1, 4)); "
         "textout(Copy(s, Length(s) - 2, 3));",
         "5000001|baba|baz|"},
    };
    expectOutputs(std::begin(cases), std::end(cases));
}

// The characters read in any order; then a million characters that are not ASCII read from
// both ends at once, where a seek from the start at each step would decode some 10^12
// characters.
TEST(ScriptTextCost, ReadingInAnyOrderTakesLinearTime) {
    const interpkit::Case cases[] = {
        // 😀 is U+1F600, the pair 55357 56832.
        {"s := 'a😀b'; textout(s[4]); textout(s[3] = #56832); textout(s[2] = #55357); "
         "textout(s[1]);",
         "b|True|True|a|"},
        // A byte that is not UTF-8 reads as U+FFFD.
        {"s := rawbytes() + 'é'; textout(Length(s)); textout(s[4]); textout(s[2] = #65533); "
         "textout(s[1]);",
         "4|é|True|a|"},
        {"s := StringOfChar('é', 500000) + StringOfChar('ü', 500000);\n"
         "n := Length(s); a := 0; b := 0;\n"
         "for i := 1 to n do begin\n  if s[i] = 'é' then a := a + 1;\n"
         "  if s[n + 1 - i] = 'ü' then b := b + 1;\nend;\n"
         "textout(a); textout(b); textout(s[500000] + s[500001]);",
         "500000|500000|éü|"},
    };
    expectOutputs(std::begin(cases), std::end(cases));
}

// The characters replaced as ever; then six million, where moving the rest of the text at each
// one would move some 5·10^13 bytes.
TEST(ScriptTextCost, ReplacingCharactersTakesLinearTime) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string halfPair = "x" + fffd + "|";
    const std::string rawAfter = std::string("a\xFF") + "é|3|True|";
    const interpkit::Case cases[] = {
        // s[i] := c after s[j] reads, in any order, and the text read whole afterwards.
        {"s := 'añb€ü'; n := Length(s); for i := 1 to n div 2 do begin c := s[i]; "
         "s[i] := s[n + 1 - i]; s[n + 1 - i] := c; end; textout(s); textout(Length(s));",
         "ü€bña|5|"},
        {"s := 'éa'; s[2] := 'ö'; t := s + '!'; textout(t); textout(Length(t)); textout(t[2]);",
         "éö!|3|ö|"},
        // A copy made before keeps its text.
        {"s := 'äbc'; t := s; t[2] := 'X'; textout(s); textout(t);", "äbc|äXc|"},
        {"var a: array[1..2] of string;\nbegin a[1] := 'é'; a[2] := a[1]; a[2][1] := 'e'; "
         "textout(a[1] + a[2]) end.",
         "ée|"},
        // One half of a pair replaced: the other half alone is U+FFFD.
        {"s := '😀'; s[1] := 'x'; textout(s);", halfPair.c_str()},
        {"s := 'a😀b'; s[3] := 'x'; textout(Length(s)); textout(s[2] = #65533); textout(s[3]);",
         "4|True|x|"},
        {"s := 'ab'; s[2] := '€'; s[1] := 'c'; textout(s); textout(Pos('€', s));", "c€|2|"},
        // A byte that is not UTF-8 stays as it is when another character is replaced.
        {"s := rawbytes(); s[3] := 'é'; textout(s); textout(Length(s)); "
         "textout(s[2] = #65533);",
         rawAfter.c_str()},
        {"s := StringOfChar('€', 6000000);\nfor i := 1 to Length(s) do s[i] := 'a';\n"
         "textout(Pos('€', s)); textout(Length(s)); textout(Copy(s, 5999999, 5));",
         "0|6000000|aa|"},
    };
    expectOutputs(std::begin(cases), std::end(cases));
}

TEST(ScriptMemory, TextSizesAreCheckedWithoutWrappingAround) {
    const interpkit::Case cases[] = {
        // 6148914691236517206 · 3 bytes is 2^64 + 2.
        {"x := 1;\ns := StringOfChar('€', 6148914691236517206);", "error 2: Text too long"},
        {"s := StringOfChar('€', 9223372036854775807);", "error 1: Text too long"},
        // 2^26 bytes is the longest text: 22369621 · 3 fits, 22369622 · 3 does not.
        {"s := StringOfChar('€', 22369621); textout(Length(s));\ns := StringOfChar('€', "
         "22369622);",
         "22369621|error 2: Text too long"},
        {"s := StringOfChar('x', 67108864);\ns := s + 'a';", "error 2: Text too long"},
    };
    expectOutputs(std::begin(cases), std::end(cases));
}

TEST(ScriptMemory, TheValuesOfScriptsShareOneLimit) {
    const MemoryLimit limit(100'000'000);
    const interpkit::Case cases[] = {
        // An element takes 32 bytes: three arrays of a million fit in 100 MB, a fourth not.
        {"var\n  a: array[1..1000000] of Double;\n  b: array[1..1000000] of Double;\n"
         "  c: array[1..1000000] of Double;\n  d: array[1..1000000] of Double;\nbegin\n"
         "  textout('declared')\nend.",
         "error 5: Out of memory"},
        {"var a: array of Double;\nbegin\n  SetLength(a, 1000000);\n  SetLength(a, 4000000);\n"
         "end.",
         "error 4: Out of memory"},
        // An array assigned is shared until one of the two is written.
        {"var a: array[1..2000000] of Double;\nbegin\n  b := a;\n  textout(Length(b));\n"
         "  b[1] := 1;\nend.",
         "2000000|error 5: Out of memory"},
        // Texts count too.
        {"var t: array[1..100] of string;\nbegin\n  for i := 1 to 100 do\n"
         "    t[i] := StringOfChar('x', 2000000);\nend.",
         "error 4: Out of memory"},
        // The refusal is an exception of its class; the array stays as it was.
        {"var a: array of Double;\nbegin\n  SetLength(a, 1000000);\n  try\n"
         "    SetLength(a, 4000000);\n  except\n    on E: EOutOfMemory do textout(E.Message);\n"
         "  end;\n  textout(Length(a));\nend.",
         "Out of memory|1000000|"},
    };
    expectOutputs(std::begin(cases), std::end(cases));

    // The values of a run stay for the program's events after it, and are given back when the
    // next run starts: 96 MB twice would not fit.
    Host h;
    const std::string big = "var a: array[1..3000000] of Double;\nbegin textout(High(a)) end.";
    EXPECT_EQ(h.output(big), "3000000|");
    const std::size_t held = script::valueMemoryInUse();
    EXPECT_EQ(h.output(big), "3000000|");
    EXPECT_EQ(script::valueMemoryInUse(), held);
}

// SetLength of an array another variable shares gives it an array of its own with the elements
// it keeps: to 0 or a shorter length, it copies nothing it drops, where it copied all 2 000 000
// elements (64 MB) first and so ran out of memory beside the first within 100 MB. By hand: the
// emptied array takes a record of 128 bytes, the shortened one that and a block of 112 for its
// three elements of 32 bytes. Growing it still copies the elements, as two arrays of 64 MB must.
TEST(ScriptMemory, ShrinkingASharedArrayCopiesOnlyWhatItKeeps) {
    const MemoryLimit limit(100'000'000);
    Host h;
    const std::string script =
        "var a, b: array of Double; i, m: Integer;\nbegin\n  SetLength(a, 2000000);\n"
        "  for i := 0 to 4 do a[i] := i + 1;\n  b := a;\n  m := inuse();\n  SetLength(b, 0);\n"
        "  textout(inuse() - m);\n  textout(Length(b));\n  b := a;\n  m := inuse();\n"
        "  SetLength(b, 3);\n  textout(inuse() - m);\n  b[0] := 7;\n"
        "  textout(b[0] + b[1] + b[2]);\n  textout(a[0]);\n  textout(Length(a));\n  b := a;\n"
        "  SetLength(b, 2000001);\nend.";
    EXPECT_EQ(h.output(script), "128|0|240|12|1|2000000|error 19: Out of memory");
}

// A big array of numbers takes 32 bytes an element (a Value), where it took 128.
TEST(ScriptMemory, AnElementOfAnArrayIsSmall) {
    Host h;
    EXPECT_EQ(h.output("m := inuse(); SetLength(a, 1000000); textout((inuse() - m) div 1000000);"),
              "32|");
}

// Each array's own bookkeeping counts against the limit, not only its elements: a million
// empty arrays take some 160 MB (by hand: 32 bytes for the element that holds each, and a block
// of 128 bytes for the array's record beside its shared count, which the allocator rounds up
// from 112), where only the 32 MB of their elements were counted. Half a million fit in 100 MB.
TEST(ScriptMemory, EveryArrayCountsItsBookkeeping) {
    const MemoryLimit limit(100'000'000);
    const std::string make =
        "var a: array of array of Integer; i, n: Integer;\nbegin\n  SetLength(a, n);\n"
        "  for i := 0 to n - 1 do\n    SetLength(a[i], 0);\n  textout(Length(a));\nend.";
    const interpkit::Case cases[] = {
        {"n := 500000;", "500000|"},
        {"n := 1000000;", "error 6: Out of memory"},
    };
    Host h;
    for (const auto& c : cases) {
        std::string script = make;
        script.insert(script.find("begin\n") + 6, std::string("  ") + c.script + "\n");
        EXPECT_EQ(h.output(script), c.output) << script;
    }
}

// A value that holds itself many levels deep, a list whose every cell is an array holding the
// rest, is freed in a loop, not one level inside the next on the thread's stack: a list of
// 200 000 cells made by the main program and freed when the next run starts and when the
// interpreter goes (as the program closes), and one of 3 000 000 cells made by a routine and
// freed inside the run, on the run's stack. All their memory comes back. Counts by hand: one
// cell per pass of the loop; the head of the Cons list is the last number consed. Under the
// address sanitizer, which runs several times slower, the Cons list has a million cells.
TEST(ScriptMemory, AValueNestedMillionsDeepIsFreedInALoop) {
#ifdef SCRIPT_STACK_ASAN
    const std::string consed = "1000000", next = "999999";
#else
    const std::string consed = "3000000", next = "2999999";
#endif
    const std::size_t before = script::valueMemoryInUse();
    const std::string list =
        "var a, b: array of Variant; i: Integer; begin for i := 1 to 200000 do begin "
        "SetLength(b, 1); b[0] := a; a := b; end; end.";
    const std::string walk =
        "var a, b: array of Variant; i, n: Integer; begin for i := 1 to 200000 do begin "
        "SetLength(b, 1); b[0] := a; a := b; end;\nn := 0; b := nil; while Length(a) > 0 do "
        "begin a := a[0]; n := n + 1 end; textout(n) end.";
    const std::string cons =
        "function Cons(h, t: Variant): Variant;\nvar c: array of Variant;\nbegin\n"
        "  SetLength(c, 2); c[0] := h; c[1] := t; Result := c;\nend;\n"
        "var l: Variant; i: Integer;\nbegin\n  l := 0;\n"
        "  for i := 1 to " +
        consed +
        " do l := Cons(i, l);\n"
        "  textout(l[0]); textout(l[1][0]);\n  l := 0;\n  textout('freed');\nend.";
    {
        Host h;
        EXPECT_EQ(h.output(list), "");
        EXPECT_EQ(h.output(list), "");
        EXPECT_EQ(h.output(walk), "200000|");
        EXPECT_EQ(h.output(cons), consed + "|" + next + "|freed|");
        EXPECT_EQ(h.output(list), "");
        EXPECT_EQ(h.output(list), "");
    }
    EXPECT_EQ(script::valueMemoryInUse(), before);
}

// A list of ten million cells is only memory (some 1.8 GB here): the memory limit governs it,
// not the stack. Under the address sanitizer, whose every block carries guard zones and which
// runs several times slower, two million cells stand in for it. Past a limit of 100 MB the line
// that makes a cell raises "Out of memory" (by hand: a cell takes 176 bytes, some 570 000 fit).
TEST(ScriptMemory, AListOfTenMillionCellsIsOnlyMemory) {
#ifdef SCRIPT_STACK_ASAN
    const std::string cells = "2000000";
#else
    const std::string cells = "10000000";
#endif
    const std::string list = "var a, b: array of Variant; i: Integer;\nbegin\n  for i := 1 to " +
                             cells +
                             " do begin\n    SetLength(b, 1);\n    b[0] := a;\n    a := b;\n"
                             "  end;\n  textout(Length(a[0][0]));\nend.";
    const std::size_t before = script::valueMemoryInUse();
    {
        Host h;
        const std::size_t empty = script::valueMemoryInUse();
        EXPECT_EQ(h.output(list), "1|");
        EXPECT_EQ(h.output("begin end."), "");
        EXPECT_EQ(script::valueMemoryInUse(), empty);
        const MemoryLimit limit(100'000'000);
        EXPECT_EQ(h.output(list), "error 4: Out of memory");
    }
    EXPECT_EQ(script::valueMemoryInUse(), before);
}

}  // namespace costtest
