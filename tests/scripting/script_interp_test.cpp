// The script interpreter on its own: the language's constructs, its operators and conversions,
// registered routines with fixed argument counts, error messages with their lines, stopping and
// reuse across runs. Expected outputs are worked out by hand from the Pascal rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"

using script::Interpreter;
using script::ResultKind;
using script::Value;
using script::VirtualMachine;

namespace {

struct Harness {
    Interpreter in;
    std::vector<std::string> out;
    Harness() {
        in.addConstant("pi", Value::real(3.141592653589793));
        in.addConstant("red", Value::integer(1));
        in.defineMethod("textout", 1, ResultKind::String,
                        [this](VirtualMachine& vm) { out.push_back(vm.getInputArgAsString(0)); });
        in.defineMethod("vector", 1, ResultKind::Variant, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::realVector(vm.getInputArgAsInteger(0)));
        });
        in.defineMethod("array", 2, ResultKind::Variant, [](VirtualMachine& vm) {
            vm.returnOutputArg(
                Value::realMatrix(vm.getInputArgAsInteger(0), vm.getInputArgAsInteger(1)));
        });
        in.defineMethod("nrows", 1, ResultKind::Integer, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::integer(vm.getInputArg(0).high(0)));
        });
        in.defineMethod("half", 1, ResultKind::Float, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::real(vm.getInputArgAsFloat(0) / 2));
        });
        in.defineMethod("nothing", 0, ResultKind::Variant, [](VirtualMachine&) {});
    }
    Interpreter::Outcome run(const std::string& src) {
        out.clear();
        in.setSourceCode(src);
        return in.execute();
    }
    std::string joined() const {
        std::string s;
        for (const auto& l : out) s += l + "|";
        return s;
    }
};

struct Case {
    const char* script;
    const char* output;  // textout lines, each followed by |
};

}  // namespace

TEST(ScriptInterpreter, LanguageConstructs) {
    const Case cases[] = {
        // Precedence: * before +, and before or, not binds tightest; div/mod truncate.
        {"textout(1 + 2 * 3 - 4 div 3 + 7 mod 4);", "9|"},
        {"textout(-7 div 2); textout(-7 mod 2);", "-3|-1|"},
        {"textout(7 / 2); textout(1 / 4);", "3.5|0.25|"},
        {"textout(not false and (1 < 2) or false);", "True|"},
        {"textout((3 > 2) = (1 < 2)); textout('abc' < 'abd'); textout(2 <> 2.0);",
         "True|True|False|"},
        {"textout(6 and 3); textout(6 or 3); textout(6 xor 3); textout(1 shl 4);", "2|7|5|16|"},
        {"textout('a' + 'b' + 1); textout(2 + 0.5);", "ab1|2.5|"},
        {"textout(1E20); textout(0.1 + 0.2); textout(1.5e-7);", "1E20|0.3|1.5E-7|"},
        // Comments in three forms; letter case does not matter.
        {"// line\n{ brace\n } (* paren\n *) TextOut(Pi > 3);", "True|"},
        {"x := 2; X := x + 1; textout(x);", "3|"},
        // Loops: for to/downto, while, repeat, break, continue.
        {"s := 0; for i := 1 to 10 do begin if i mod 2 = 0 then continue; if i > 7 then break; "
         "s := s + i; end; textout(s);",
         "16|"},
        {"for i := 3 downto 1 do textout(i);", "3|2|1|"},
        {"for i := 2 to 1 do textout(i); textout('none');", "none|"},
        {"i := 0; while i < 3 do i := i + 1; textout(i);", "3|"},
        {"i := 5; repeat i := i - 2 until i < 0; textout(i);", "-1|"},
        {"case 4 of 1: textout('one'); 2, 3: textout('few'); 4..9: textout('many') "
         "else textout('lots') end;",
         "many|"},
        {"case 'b' of 'a': textout(1) else textout(2); textout(3) end;", "2|3|"},
        // Declarations, constants, fixed arrays, array elements.
        {"const n = 3; var a: array[1..n] of integer; i: integer;\nbegin\n"
         "for i := 1 to n do a[i] := i * i; textout(a[1] + a[2] + a[3]);\nend.",
         "14|"},
        {"var m: array[0..1, 1..2] of double; begin m[1, 2] := 2.5; textout(m[1, 2]); "
         "textout(high(m)); textout(low(m)); textout(length(m)) end.",
         "2.5|1|0|2|"},
        {"var s: string; b: boolean; begin textout(s + '.'); textout(b) end.", ".|False|"},
        // Arrays are values: an assignment copies.
        {"a := vector(2); b := a; b[1] := 5; textout(a[1]); textout(b[1]);", "0|5|"},
        // "array" is a reserved word and a routine.
        {"var m: array of double; begin m := array(2, 3); textout(nrows(m)); "
         "m[2, 3] := 1; textout(m[2, 3]) end.",
         "2|1|"},
        // Procedures and functions: value and var parameters, Result, the function's name, exit.
        {"function sq(x): double; begin Result := x * x; end;\n"
         "function cube(x: double): double; begin cube := x * x * x; end;\n"
         "procedure bump(var k: integer; by: integer); begin k := k + by; by := 0; end;\n"
         "procedure early; begin textout('in'); exit; textout('never'); end;\n"
         "var j, d; begin j := 1; d := 2; bump(j, d); textout(j); textout(d); "
         "textout(sq(3) + cube(2)); early; end.",
         "3|2|17|in|"},
        {"procedure setel(var v; i); begin v[i] := 9; end;\n"
         "begin a := vector(3); setel(a, 2); textout(a[2]); end.",
         "9|"},
        {"function f(n: integer): integer; begin if n = 0 then Result := 1 else Result := n * "
         "f(n - 1) end;\nbegin textout(f(10)) end.",
         "3628800|"},
        // The language's own routines.
        {"textout(round(2.5)); textout(round(3.5)); textout(trunc(-2.7)); textout(abs(-3));",
         "2|4|-2|3|"},
        {"textout(sqrt(16)); textout(sqr(3)); textout(frac(2.25)); textout(int(-2.5));",
         "4|9|0.25|-2|"},
        {"textout(length('hello')); textout(copy('hello', 2, 3)); textout(pos('l', 'hello'));",
         "5|ell|3|"},
        {"textout(inttostr(42) + floattostr(0.5)); textout(strtoint(' 7') + strtofloat('1.5'));",
         "420.5|8.5|"},
        {"textout(strtofloat('2,25') * 2);", "4.5|"},
        {"i := 1; inc(i); inc(i, 5); dec(i); textout(i); textout(ord('A')); textout(chr(66));",
         "6|65|B|"},
        {"textout(uppercase('ab') + lowercase('CD') + trim('  x  '));", "ABcdx|"},
        {"textout(power(2, 10)); textout(ln(exp(2))); textout(odd(3));", "1024|2|True|"},
        // Registered routines: result kinds, an unset result, a routine without parentheses.
        {"textout(half(3)); x := nothing; textout(x + 1);", "1.5|1|"},
        {"textout(red + 1);", "2|"},
        // Integer overflow turns into a real rather than wrapping round.
        {"textout(9223372036854775807 + 1 > 0);", "True|"},
        {"", ""},
    };
    Harness h;
    for (const Case& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

TEST(ScriptInterpreter, ErrorsCarryMessageAndLine) {
    struct ErrorCase {
        const char* script;
        Interpreter::Outcome::Status status;
        const char* message;  // the start of the message
        int line;
    };
    using S = Interpreter::Outcome::Status;
    const ErrorCase cases[] = {
        {"x := 1 +;", S::CompileError, "Expression expected", 1},
        {"x := 1;\n\ny := (2;", S::CompileError, "')' expected", 3},
        {"begin\n  x := 1\n  y := 2;\nend.", S::CompileError, "';' expected", 3},
        {"x := 1;\nif x > 0 then\n  break;", S::CompileError, "BREAK outside", 3},
        {"x := 'abc;", S::CompileError, "Unterminated string", 1},
        {"x := 1;\n{ never closed", S::CompileError, "Unterminated comment", 2},
        {"x := 1 ? 2;", S::CompileError, "Illegal character", 1},
        {"\n\ntextout(1, 2);", S::CompileError, "Too many actual parameters", 3},
        {"textout();", S::CompileError, "Not enough actual parameters", 1},
        {"x := nosuch(1);", S::CompileError, "Unknown routine: nosuch", 1},
        {"var a: foo;", S::CompileError, "Unknown type: foo", 1},
        {"var a, a;", S::CompileError, "Identifier redeclared: a", 1},
        {"uses SysUtils;", S::CompileError, "'uses' is not supported", 1},
        {"try x := 1; except end;", S::CompileError, "'try' is not supported", 1},
        {"x := Form1.Caption;", S::CompileError, "Objects and their members", 1},
        {"procedure p(var x); begin end;\nbegin p(1 + 2) end.", S::CompileError,
         "Variable required", 2},
        // Run-time errors: the line of the statement that failed, inside routines too.
        {"x := 1;\ny := x / 0;", S::RuntimeError, "Floating point division by zero", 2},
        {"x := 1;\ny := x div 0;", S::RuntimeError, "Division by zero", 2},
        {"a := vector(3);\n\na[4] := 1;", S::RuntimeError, "Index out of bounds", 3},
        {"a := vector(3);\nx := a[0];", S::RuntimeError, "Index out of bounds", 2},
        {"a := array(2, 2);\nx := a[1];", S::RuntimeError, "Wrong number of array indices", 2},
        {"x := 'abc' * 2;", S::RuntimeError, "Could not convert", 1},
        {"x := sqrt(-1);", S::RuntimeError, "Invalid floating point operation", 1},
        {"x := ln(0);", S::RuntimeError, "Invalid floating point operation", 1},
        {"x := y + 1;", S::RuntimeError, "Unknown identifier: y", 1},
        {"x := 5;\nx[1] := 2;", S::RuntimeError, "Variable is not an array", 2},
        {"const c = 1;\nc := 2;", S::RuntimeError, "Cannot assign to a constant", 2},
        {"pi := 3;", S::RuntimeError, "Cannot assign to a constant", 1},
        {"function f(n); begin\n  Result := f(n + 1);\nend;\nbegin x := f(1) end.", S::RuntimeError,
         "Stack overflow", 2},
        {"procedure p;\nbegin\n  x := vector(2);\n  x[3] := 1;\nend;\nbegin p end.",
         S::RuntimeError, "Index out of bounds", 4},
        {"x := vector(-2);", S::RuntimeError, "Invalid array bounds", 1},
        {"var a: array[1..100000000] of integer;", S::RuntimeError, "Array too large", 1},
    };
    Harness h;
    for (const ErrorCase& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.message;
        EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.script << " -> " << r.message;
        EXPECT_EQ(r.line, c.line) << c.script << " -> " << r.message;
    }
}

TEST(ScriptInterpreter, OutputBeforeAnErrorStaysAndTheInterpreterIsReusable) {
    Harness h;
    auto r = h.run("textout(1);\ntextout(2 div 0);\ntextout(3);");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError);
    EXPECT_EQ(h.joined(), "1|");
    // A second run of another text, and then the first text again: fresh variables each run.
    r = h.run("x := x + 1;");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError);
    r = h.run("if 1 = 1 then x := 1; x := x + 1; textout(x);");
    ASSERT_TRUE(r.ok()) << r.message;
    r = h.run("if 1 = 1 then x := 1; x := x + 1; textout(x);");
    EXPECT_EQ(h.joined(), "2|");
}

TEST(ScriptInterpreter, ErrorsInsideRegisteredRoutinesStopTheRunAtTheCall) {
    Harness h;
    h.in.defineMethod("fail", 1, ResultKind::None, [](VirtualMachine& vm) {
        if (vm.getInputArgAsInteger(0) > 0) throw std::runtime_error("Bad argument");
    });
    const auto r = h.run("fail(0);\ntextout(1);\nfail(1);\ntextout(2);");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError);
    EXPECT_EQ(r.message, "Bad argument");
    EXPECT_EQ(r.line, 3);
    EXPECT_EQ(h.joined(), "1|");
}

TEST(ScriptInterpreter, AnEndlessLoopStopsWhenThePollSaysSo) {
    Harness h;
    int polls = 0;
    h.in.setPoll([&polls] { return ++polls >= 5; }, 100);
    auto r = h.run("textout(0);\nwhile true do\n  x := 1;");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::Stopped);
    EXPECT_EQ(polls, 5);
    // The next run starts afresh.
    h.in.setPoll(nullptr);
    r = h.run("textout(1);");
    EXPECT_TRUE(r.ok());
    // A stop asked for by a routine (as the Stop button does while events are processed).
    h.in.defineMethod("stopnow", 0, ResultKind::None,
                      [&h](VirtualMachine&) { h.in.requestStop(); });
    r = h.run("textout(1); stopnow; textout(2);");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::Stopped);
    EXPECT_EQ(h.joined(), "1|");
}

TEST(ScriptInterpreter, ProgramHeadingAndTextAfterTheFinalEndIsIgnored) {
    Harness h;
    const auto r = h.run("program demo;\nbegin\n  textout('a');\nend.\nthis is not Pascal");
    EXPECT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "a|");
}
