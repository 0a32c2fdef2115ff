// The script interpreter on its own: the language's constructs, its operators and conversions,
// registered routines with fixed argument counts, error messages with their lines, stopping and
// reuse across runs. Expected outputs are worked out by hand from the Pascal rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interpkit.h"

using script::Interpreter;
using script::ResultKind;
using script::Value;
using script::VirtualMachine;

namespace {

struct Harness : interpkit::ScriptHost {
    Harness() {
        in.addConstant("pi", Value::real(3.141592653589793));
        in.addConstant("red", Value::integer(1));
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
};

using interpkit::Case;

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
        {"textout('a' + 'b' + '1'); textout(2 + 0.5);", "ab1|2.5|"},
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
        // The interpreter alone reads numbers with a point: a comma is no decimal separator.
        {"textout(strtofloatdef('2,25', -1) * 2);", "-2|"},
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

// Variables need no declaration: one read before it is assigned is empty (0 in arithmetic, the
// empty text beside a text, false in a condition).
TEST(ScriptInterpreter, UndeclaredVariablesReadEmpty) {
    const Case cases[] = {
        {"for k := 1 to 4 do n := n + k; textout(n);", "10|"},
        {"s := s + 'a'; textout(s); textout(t + 'b');", "a|b|"},
        {"if b then textout('yes') else textout('no'); textout(not b);", "no|True|"},
        {"textout(x * 2.5); textout(x = 0); textout(x = '');", "0|True|True|"},
        {"while i < 3 do i := i + 1; textout(i);", "3|"},
        // In a routine the variable is the routine's own.
        {"procedure p; begin m := m + 2; textout(m) end;\nbegin p; p end.", "2|2|"},
    };
    Harness h;
    for (const Case& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message;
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
        {"with x do y := 1;", S::CompileError, "'with' is not supported", 1},
        {"x := Form1.Caption;", S::RuntimeError, "Unknown identifier: form1", 1},
        {"x := 1;\nx := x.Caption;", S::RuntimeError, "Object expected before .caption", 2},
        {"x := [1, 256];", S::RuntimeError, "Set element out of range 0..255", 1},
        {"x := ['ab'];", S::RuntimeError, "Set element expected but 'ab' found", 1},
        {"x := 1 in 2;", S::RuntimeError, "Set expected after IN", 1},
        {"x := [1] + 1;", S::RuntimeError, "Invalid variant operation", 1},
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
    r = h.run("x := x + 1; textout(x);");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "1|");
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

TEST(ScriptInterpreter, LongFlatExpressionsAndDeepNesting) {
    Harness h;
    // A flat sum or product of many terms is one chain, evaluated without deep recursion.
    auto sum = [](int n, const char* op) {
        std::string s = "textout(1";
        for (int i = 1; i < n; ++i) s += std::string(" ") + op + " 1";
        return s + ");";
    };
    auto r = h.run(sum(5000, "+"));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "5000|");
    r = h.run(sum(100000, "-"));  // 1 - 1 - ... - 1 = 1 - 99999
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "-99998|");
    r = h.run(sum(5000, "*") + "\ntextout(false and (1 div 0 = 0) and true or true);");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "1|True|");

    // Nesting past the limit is refused where it happens, before the rest of the text is read:
    // the illegal character at the end is never reached.
    struct Deep {
        std::string script;
        int line;
    };
    std::string begins, ifs, indices = "a := vector(1);\nx := a", members = "x := y";
    for (int i = 0; i < 50000; ++i) {
        begins += "begin\n";
        ifs += "if x = 1 then\n";
        indices += "[1]";
        members += ".m";
    }
    const Deep cases[] = {
        {begins + "?", 101},  // a begin and its statement are two levels
        {ifs + "?", 199},     // an if, its statement and its condition
        {indices + "?", 2},
        {members + "?", 1},
    };
    for (const Deep& c : cases) {
        r = h.run(c.script);
        EXPECT_EQ(r.status, Interpreter::Outcome::Status::CompileError);
        EXPECT_EQ(r.message, "Statements or expressions nested too deeply");
        EXPECT_EQ(r.line, c.line) << c.script.substr(0, 40);
    }
}

TEST(ScriptInterpreter, SetLiterals) {
    Harness h;
    h.in.defineMethod("members", 1, ResultKind::String, [](VirtualMachine& vm) {
        const script::SetBits& b = vm.getInputArg(0).setBits();
        std::string s;
        for (int k = 0; k < 256; ++k)
            if (b.has(k)) s += std::to_string(k) + ",";
        vm.returnOutputArg(Value::string(s));
    });
    const Case cases[] = {
        {"textout(members([3, 1, 5..7, 255]));", "1,3,5,6,7,255,|"},
        {"textout(members([])); textout(members([2..1]));", "||"},
        {"textout(members(['A', 'a'..'c']));", "65,97,98,99,|"},
        {"i := 2; textout(members([i, i * 3]));", "2,6,|"},
        {"textout(3 in [1..4]); textout(5 in [1..4]); textout('x' in ['a'..'z']);",
         "True|False|True|"},
        {"textout([1, 2] = [2, 1]); textout([1] <> [1, 2]);", "True|True|"},
        {"s := [0, 63, 64, 200]; textout(members(s)); textout(200 in s);", "0,63,64,200,|True|"},
    };
    for (const Case& c : cases) {
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

namespace {

// A class of the program as the interpreter sees it: Counter with the property Count, the
// method Add(n), and OnChange, an event that the routine "wait" raises, as do setting Level
// (at once, as a setter does) and the method Hold (from an event loop of its own, as a modal
// window does).
struct Counter : script::Object {
    std::int64_t count = 0;
    Value onChange;
    Interpreter* in = nullptr;
    std::weak_ptr<Counter> self;
    void changed() { in->callEvent(onChange, {Value::object(self.lock())}); }
    std::string className() const override { return "TCounter"; }
    bool getProperty(const std::string& name, Value& result) override {
        if (name == "onchange") {
            result = onChange.isUnassigned() ? Value::nil() : onChange;
            return true;
        }
        if (name != "count") return false;
        result = Value::integer(count);
        return true;
    }
    bool setProperty(const std::string& name, const Value& v) override {
        if (name == "count") {
            count = v.toInteger();
            return true;
        }
        if (name == "onchange") {
            onChange = v;
            return true;
        }
        if (name == "level") {
            changed();
            return true;
        }
        return false;
    }
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override {
        if (name == "hold") {
            const Interpreter::EventLoop loop(*in);
            changed();
            return true;
        }
        if (name != "add") return false;
        if (args.size() != 1) throw script::ScriptError("Add takes one parameter");
        count += args[0].toInteger();
        result = Value::integer(count);
        return true;
    }
};

struct ObjectHarness : Harness {
    std::vector<std::shared_ptr<Counter>> made;
    ObjectHarness() {
        in.defineClass("TCounter", [this](std::vector<Value>& args) {
            if (args.size() != 1) throw script::ScriptError("Create takes the owner");
            made.push_back(std::make_shared<Counter>());
            made.back()->in = &in;
            made.back()->self = made.back();
            return Value::object(made.back());
        });
        // Raises every counter's event, as a modal window does while the script waits.
        in.defineMethod("wait", 0, ResultKind::None, [this](VirtualMachine&) {
            for (const auto& c : made)
                if (!in.callEvent(c->onChange, {Value::object(c)})) out.push_back("no event");
        });
        // An event with a var parameter after the sender: what the handler leaves in it.
        in.defineMethod("ask", 0, ResultKind::None, [this](VirtualMachine&) {
            for (const auto& c : made) {
                std::vector<Value> args{Value::object(c), Value::integer(1)};
                in.callEvent(c->onChange, args);
                out.push_back("back " + args[1].toString());
            }
        });
    }
};

}  // namespace

TEST(ScriptInterpreter, ObjectsOfTheProgram) {
    ObjectHarness h;
    const Case cases[] = {
        {"c := TCounter.Create(nil); c.Count := 4; textout(c.Add(3)); c.add(1); "
         "textout(c.COUNT);",
         "7|8|"},
        // Objects are references; nil and a typed variable's start.
        {"var c, d: TCounter; begin textout(c = nil); c := TCounter.Create(nil); d := c; "
         "d.Count := 2; textout(c.Count); textout(c = d); textout(c <> nil) end.",
         "True|2|True|True|"},
        {"a := TCounter.Create(nil); b := TCounter.Create(a); textout(a = b);", "False|"},
        // An event handler: the procedure itself, called with the sender while "wait" runs.
        {"procedure Changed(Sender: TObject);\nbegin\n  Sender.Count := Sender.Count * 10;\n"
         "  textout('changed');\nend;\n"
         "begin c := TCounter.Create(nil); c.Count := 5; c.OnChange := Changed; wait; "
         "textout(c.Count); end.",
         "changed|50|"},
        // An event compared with nil: set or not.
        {"procedure Changed(Sender: TObject); begin end;\n"
         "begin c := TCounter.Create(nil); textout(c.OnChange = nil); c.OnChange := Changed; "
         "textout(c.OnChange = nil); textout(c.OnChange <> nil); textout(nil = c.OnChange); "
         "if c.OnChange <> nil then textout('assigned'); c.OnChange := nil; "
         "textout(c.OnChange = nil) end.",
         "True|False|True|False|assigned|True|"},
        {"procedure Noted;\nbegin textout('noted') end;\n"
         "begin c := TCounter.Create(nil); c.OnChange := Noted; wait; end.",
         "noted|"},
        {"c := TCounter.Create(nil); wait;", "no event|"},
        {"procedure Twice(Sender: TObject; var n: Integer);\nbegin\n  n := n * 2 + Sender.Count;\n"
         "end;\nbegin c := TCounter.Create(nil); c.Count := 5; c.OnChange := Twice; ask; end.",
         "back 7|"},
        // A value parameter is the handler's own copy.
        {"procedure Copy(Sender: TObject; n: Integer);\nbegin\n  n := 9;\nend;\n"
         "begin c := TCounter.Create(nil); c.OnChange := Copy; ask; end.",
         "back 1|"},
    };
    for (const Case& c : cases) {
        h.made.clear();
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }

    struct ErrorCase {
        const char* script;
        Interpreter::Outcome::Status status;
        const char* message;
        int line;
    };
    using S = Interpreter::Outcome::Status;
    const ErrorCase errors[] = {
        {"var c: TCounter;\nbegin\n  c.Count := 1;\nend.", S::RuntimeError,
         "Object is nil: cannot use its member count", 3},
        {"c := TCounter.Create(nil);\nx := c.Size;", S::RuntimeError,
         "Unknown member: TCounter.size", 2},
        {"c := TCounter.Create(nil);\nc.Add := 1;", S::RuntimeError,
         "Unknown property: TCounter.add", 2},
        {"c := TCounter.Create(nil);\nc.Add(1, 2);", S::RuntimeError, "Add takes one parameter", 2},
        {"c := TCounter.Create;", S::RuntimeError, "Create takes the owner", 1},
        {"c := TCounter.Make(nil);", S::CompileError, "Unknown class member: tcounter.make", 1},
        {"c := TCounter.Create(nil);\nx := c + 1;", S::RuntimeError, "Invalid variant operation",
         2},
        {"procedure Nine(a, b, c, d, e, f, g, h, i); begin end;\nbegin c := TCounter.Create(nil);\n"
         "c.OnChange := Nine end.",
         S::CompileError, "An event handler is a procedure of the script with the parameters", 3},
        // An error in an event handler stops the run with the handler's line.
        {"procedure Changed(Sender);\nbegin\n  x := 1 div 0;\nend;\n"
         "begin c := TCounter.Create(nil); c.OnChange := Changed;\nwait;\ntextout('after') end.",
         S::RuntimeError, "Division by zero", 3},
    };
    for (const ErrorCase& c : errors) {
        h.made.clear();
        const auto r = h.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.message;
        EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.script << " -> " << r.message;
        EXPECT_EQ(r.line, c.line) << c.script << " -> " << r.message;
        EXPECT_EQ(h.joined().find("after"), std::string::npos) << c.script;
    }
    // Outside a run no event routine runs.
    EXPECT_FALSE(h.in.callEvent(Value::routine(0), {}));
}

// An exception of an event routine that a member of an object sets off while a statement runs
// it (a setter raising OnChange) is that statement's: the script's try takes it with its class
// and message, and finally parts run. One of an event loop (Hold, as a modal window) or of a
// routine of the program that waits ends the run, as before.
TEST(ScriptInterpreter, AnExceptionOfAHandlerASetterSetsOffIsTheStatements) {
    ObjectHarness h;
    const std::string head =
        "procedure Fails(Sender);\nbegin\n  x := 1 div 0;\nend;\n"
        "procedure Converts(Sender);\nbegin\n  raise EConvertError.Create('no number');\nend;\n"
        "procedure Guarded(Sender);\nbegin\n  try d.Level := 1 except on E: Exception do "
        "textout('inner ' + E.ClassName) end;\nend;\n"
        "begin c := TCounter.Create(nil); d := TCounter.Create(nil); c.OnChange := Fails; "
        "d.OnChange := Fails;\n";
    const Case cases[] = {
        {"try c.Level := 1; textout('no') except on E: EDivByZero do textout(E.Message) end; "
         "textout('after')",
         "Division by zero|after|"},
        {"c.OnChange := Converts; try c.Level := 1 except on E: EConvertError do "
         "textout(E.ClassName + ' ' + E.Message) end",
         "EConvertError no number|"},
        {"try try c.Level := 1 finally textout('finally') end except textout('outer') end",
         "finally|outer|"},
        // Caught by the routine that set it off: the statement outside goes on.
        {"c.OnChange := Guarded; c.Level := 1; textout('on')", "inner EDivByZero|on|"},
        // Through a routine of the script between the try and the setter.
        {"try Guarded(nil); c.Level := 2 except textout('caught') end", "inner EDivByZero|caught|"},
    };
    for (const Case& c : cases) {
        h.made.clear();
        const std::string script = head + c.script + "\nend.";
        const auto r = h.run(script);
        EXPECT_TRUE(r.ok()) << script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << script;
    }

    struct ErrorCase {
        const char* script;
        const char* message;
        int line;
        const char* output;
    };
    const ErrorCase errors[] = {
        // Uncaught: the run stops at the line of the handler's statement.
        {"try c.Level := 1 finally textout('finally') end; textout('after')", "Division by zero", 3,
         "finally|"},
        // From an event loop or a waiting routine: the run ends, no handler takes it.
        {"try c.Hold except textout('caught') end", "Division by zero", 3, ""},
        {"try wait finally textout('finally') end", "Division by zero", 3, "no event|no event|"},
    };
    for (const ErrorCase& c : errors) {
        h.made.clear();
        const std::string script = head + c.script + "\nend.";
        const auto r = h.run(script);
        EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError) << script;
        EXPECT_EQ(r.message, c.message) << script;
        EXPECT_EQ(r.line, c.line) << script;
        EXPECT_EQ(h.joined(), c.output) << script;
    }
}

// A handler that sets itself off (its statement raises its own event again) stops at 1 000
// levels with "Stack overflow", at the statement of the 1 000th that would set off one more;
// the error goes up through every level to the first statement, where a try takes it. The
// depth of ordinary calls inside a handler stays as it was. Counts by hand: level k runs with
// n = k, so n is 1000 when the 1 001st is refused; 1000 * 1001 / 2 = 500500.
TEST(ScriptInterpreter, HandlersNestedInsideOneAnotherStopAtAThousandLevels) {
    ObjectHarness h;
    const std::string head =
        "procedure Again(Sender);\nbegin\n  n := n + 1; sum := sum + n;\n  c.Level := 1;\nend;\n"
        "function S(k: Integer): Integer;\nbegin\n  if k = 0 then Result := 0 else Result := k + "
        "S(k - 1);\nend;\n"
        "procedure Deep(Sender);\nbegin\n  n := n + 1;\n  if n < 900 then c.Level := 1 else "
        "textout(S(10000));\nend;\n"
        "procedure Once(Sender);\nbegin\n  n := n + 1;\nend;\n"
        "begin c := TCounter.Create(nil); n := 0; sum := 0;\n";
    const Case cases[] = {
        {"c.OnChange := Again; try c.Level := 1 except on E: EStackOverflow do "
         "textout(E.ClassName + ' ' + E.Message) end; textout(n); textout(sum)",
         "EStackOverflow Stack overflow|1000|500500|"},
        // 900 handlers deep, a routine recurses ten thousand levels.
        {"c.OnChange := Deep; c.Level := 1; textout(n)", "50005000|900|"},
        // The limit is on nesting: handlers one after the other run without end.
        {"c.OnChange := Once; for i := 1 to 5000 do c.Level := 1; textout(n)", "5000|"},
    };
    for (const Case& c : cases) {
        h.made.clear();
        const std::string script = head + c.script + "\nend.";
        const auto r = h.run(script);
        EXPECT_TRUE(r.ok()) << script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << script;
    }
    // Uncaught: the run stops at the handler's statement that went one level too deep.
    const auto r = h.run(head + "c.OnChange := Again; c.Level := 1;\nend.");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError);
    EXPECT_EQ(r.message, "Stack overflow");
    EXPECT_EQ(r.line, 4);
}

// Recursion: a routine calls itself ten thousand levels deep and more, in the run and in an
// event routine the program calls while the run waits; a quicksort of a column in order (a
// thousand levels); past the limit the clear error, which a try takes. Expected values by hand:
// 1 + 2 + ... + 10000 = 10000 * 10001 / 2 = 50005000; 10001 is odd.
TEST(ScriptInterpreter, RecursionTenThousandLevelsDeep) {
    ObjectHarness h;
    const std::string sum =
        "function S(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0 else Result := n + "
        "S(n - 1);\nend;\n";
    const std::string parity =
        "function IsEven(n: Integer): Boolean; begin if n = 0 then Result := True else "
        "Result := IsOdd(n - 1) end;\n"
        "function IsOdd(n: Integer): Boolean; begin if n = 0 then Result := False else "
        "Result := IsEven(n - 1) end;\n";
    const std::string quicksort =
        "procedure QSort(var a: array of Integer; lo, hi: Integer);\n"
        "var i, j, p, t: Integer;\nbegin\n  if lo < hi then begin\n"
        "    p := a[hi]; i := lo - 1;\n"
        "    for j := lo to hi - 1 do\n"
        "      if a[j] <= p then begin i := i + 1; t := a[i]; a[i] := a[j]; a[j] := t end;\n"
        "    t := a[i + 1]; a[i + 1] := a[hi]; a[hi] := t;\n"
        "    QSort(a, lo, i); QSort(a, i + 2, hi);\n  end;\nend;\n"
        "var a: array of Integer; k: Integer; inOrder: Boolean;\n";
    const std::string cases[][2] = {
        {sum + "begin textout(S(10000)) end.", "50005000|"},
        {sum + "begin textout(S(19000)) end.", "180509500|"},  // 19000 * 19001 / 2
        {parity + "begin textout(IsEven(10001)); textout(IsOdd(10001)) end.", "False|True|"},
        // Sorted descending, sorted again: the last element is always the pivot, so every call
        // goes one level deeper.
        {quicksort + "begin SetLength(a, 1000); for k := 0 to 999 do a[k] := 1000 - k;\n"
                     "QSort(a, 0, 999); inOrder := True;\n"
                     "for k := 0 to 999 do if a[k] <> k + 1 then inOrder := False;\n"
                     "textout(inOrder); textout(a[0]); textout(a[999]) end.",
         "True|1|1000|"},
        // In an event routine of the run, called by the program while the run waits.
        {sum + "procedure Deep(Sender);\nbegin\n  textout(S(10000));\nend;\n"
               "begin c := TCounter.Create(nil); c.OnChange := Deep; wait end.",
         "50005000|"},
        // Past the limit: the clear error, which a try takes; the run goes on.
        {sum + "begin try x := S(30000) except on E: EStackOverflow do textout(E.Message) end; "
               "textout(S(100)) end.",
         "Stack overflow|5050|"},
    };
    for (const auto& c : cases) {
        h.made.clear();
        const auto r = h.run(c[0]);
        EXPECT_TRUE(r.ok()) << c[0] << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c[1]) << c[0];
    }
    // Uncaught, it stops the run at the statement that went too deep (a lower limit, reached
    // the same way).
    h.in.setMaxDepth(2000);
    const auto r = h.run(sum + "begin x := S(30000) end.");
    EXPECT_EQ(r.status, Interpreter::Outcome::Status::RuntimeError);
    EXPECT_EQ(r.message, "Stack overflow");
    EXPECT_EQ(r.line, 3);
}

// Routines of the C library through dlopen and libffi. Expected values: cos(0.5) =
// 0.8775825618903728 and ldexp(0.75, 4) = 12 (Python's math module); powf(2, 0.5) is the float
// nearest sqrt(2), 1.41421353816986083984375 = 11863283 / 2^23 (by hand); strlen, abs and
// strrchr by hand.
TEST(ScriptInterpreter, RoutinesOfDynamicLibraries) {
    Harness h;
    h.in.setAllowDLLCalls(true);
    const std::string decls =
        "function ccos(x: Double): Double; external 'libm.so.6' name 'cos';\n"
        "function ldexp(x: Double; e: Integer): Double; cdecl; external 'libm.so.6';\n"
        "function powf(x, y: Single): Single; external 'libm.so.6';\n"
        "function cabs(n: Integer): Integer; external 'libc.so.6' name 'abs';\n"
        "function strlen(s: PChar): Int64; external 'libc.so.6';\n"
        "function strrchr(s: PChar; c: Integer): PChar; external 'libc.so.6';\n"
        "function nosuch(x: Double): Double; external 'libm.so.6';\n"
        "function gone(x: Double): Double; external 'libvorn-no-such-library.so.1' name 'f';\n";
    const Case cases[] = {
        {"textout(ccos(0.5) - 0.8775825618903728);", "0|"},
        {"textout(ldexp(0.75, 4)); textout(cabs(-7)); textout(strlen('hello, world'));",
         "12|7|12|"},
        {"textout(powf(2, 0.5) = 11863283 / 8388608);", "True|"},
        {"textout(strrchr('a/b/c', ord('/'))); textout(strrchr('abc', ord('/')) = '');",
         "/c|True|"},
    };
    for (const Case& c : cases) {
        const auto r = h.run(decls + "begin\n" + c.script + "\nend.");
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }

    struct ErrorCase {
        std::string script;
        Interpreter::Outcome::Status status;
        const char* message;
        int line;
    };
    using S = Interpreter::Outcome::Status;
    const ErrorCase errors[] = {
        // A missing library or routine: a run-time error at the call.
        {decls + "begin\n  textout(1);\n  x := gone(1);\nend.", S::RuntimeError,
         "Cannot load the library 'libvorn-no-such-library.so.1'", 11},
        {decls + "begin\n  x := nosuch(1);\nend.", S::RuntimeError,
         "The routine 'nosuch' is not in the library 'libm.so.6'", 10},
        {decls + "begin\n  x := cabs(3000000000);\nend.", S::RuntimeError,
         "Argument 1 of cabs (3000000000) lies outside the range of its type integer", 10},
        {"function f(var x: Double): Double; external 'libm.so.6';", S::CompileError,
         "A var parameter cannot be passed", 1},
        {"function f(x): Double; external 'libm.so.6';", S::CompileError,
         "Parameter x of f needs a type", 1},
        {"procedure p(x: TObject); external 'libm.so.6';", S::CompileError,
         "Parameter x of p: type tobject cannot be passed", 1},
        {"function f(x: Double): Variant; external 'libm.so.6';", S::CompileError,
         "Result of f: type variant cannot be returned", 1},
        {"function f(x: Double): Double; external libm;", S::CompileError, "Library name expected",
         1},
    };
    for (const ErrorCase& c : errors) {
        const auto r = h.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.message;
        EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << c.script << " -> " << r.message;
        EXPECT_EQ(r.line, c.line) << c.script << " -> " << r.message;
        if (&c == &errors[0]) {
            EXPECT_EQ(h.joined(), "1|");  // the output before the call stays
        }
    }

    // Where the program does not allow them (the fuzz host), a declaration does not compile.
    h.in.setAllowDLLCalls(false);
    const auto r = h.run(decls);
    EXPECT_EQ(r.status, S::CompileError);
    EXPECT_EQ(r.message, "Routines of dynamic libraries are not allowed");
    EXPECT_EQ(r.line, 1);
}
