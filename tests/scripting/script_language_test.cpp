// The script language as its users write it: array bounds written as constant expressions,
// dynamic arrays, exceptions (try ... except, try ... finally, raise, the run-time library's
// classes), var parameters that are the caller's variables, routines that are no values, and
// texts grown in a loop. Expected outputs are worked out by hand from the Pascal rules.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interpkit.h"

namespace langtest {

using script::Interpreter;
using script::ResultKind;
using script::Value;
using script::VirtualMachine;
using Status = Interpreter::Outcome::Status;

struct Host : interpkit::ScriptHost {
    Host() {
        in.defineMethod("vector", 1, ResultKind::Variant, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::realVector(vm.getInputArgAsInteger(0)));
        });
        // A routine of the program that fails, and one during which the program itself fails
        // (as a timer's handler does while the script waits).
        in.defineMethod("fail", 1, ResultKind::None, [](VirtualMachine& vm) {
            if (vm.getInputArgAsInteger(0) > 0) throw std::runtime_error("Bad argument");
        });
        // A conversion of the program's that fails as the run-time library's conversions do.
        in.defineMethod("convert", 1, ResultKind::Float, [](VirtualMachine& vm) {
            const std::string s = vm.getInputArgAsString(0);
            if (s != "1.5")
                throw script::ScriptError("'" + s + "' is not a valid floating point value", 0, 0,
                                          "EConvertError");
            vm.returnOutputArg(Value::real(1.5));
        });
        in.defineMethod("programfails", 0, ResultKind::None, [this](VirtualMachine&) {
            in.raiseError(script::ScriptError("Timer failed", 0));
        });
    }
};

using interpkit::Case;

struct ErrorCase {
    const char* script;
    Status status;
    const char* message;  // the whole message
    int line;
    const char* output;  // what ran before the error
};

void expectOutputs(const Case* cases, std::size_t count) {
    Host h;
    for (std::size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        const auto r = h.run(c.script);
        EXPECT_TRUE(r.ok()) << c.script << "\n -> " << r.message << " line " << r.line;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

void expectErrors(const ErrorCase* cases, std::size_t count) {
    Host h;
    for (std::size_t i = 0; i < count; ++i) {
        const ErrorCase& c = cases[i];
        const auto r = h.run(c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.message;
        EXPECT_EQ(r.message, c.message) << c.script;
        EXPECT_EQ(r.line, c.line) << c.script << " -> " << r.message;
        EXPECT_EQ(h.joined(), c.output) << c.script;
    }
}

// A bound may be any constant expression, in a global or a local declaration and in an element
// type: it is evaluated when the script is compiled. (These declarations ended the program.)
TEST(ScriptLanguage, ArrayBoundsAreConstantExpressions) {
    const Case cases[] = {
        {"var a: array[0..2 - 1] of Double;\nbegin a[1] := 2.5; textout(high(a)); "
         "textout(a[1]) end.",
         "1|2.5|"},
        {"var a: array[1..2 * 3] of Integer; b: array[0..7 div 2] of Integer; "
         "c: array[0..7 mod 4] of Integer;\nbegin textout(high(a)); textout(high(b)); "
         "textout(high(c)) end.",
         "6|3|3|"},
        {"var a: array[-1 + 1..3 - 1] of Integer; b: array[(1 shl 2)..(1 shl 3)] of Integer;\n"
         "begin textout(low(a)); textout(high(a)); textout(low(b)); textout(high(b)) end.",
         "0|2|4|8|"},
        {"const N = 5; M = N * 2;\nvar a: array[0..N - 1] of Integer; b: array[1..M + N] of "
         "Integer;\nbegin textout(high(a)); textout(high(b)) end.",
         "4|15|"},
        {"var a: array[0..ord('C') - ord('A')] of string;\nbegin textout(length(a)) end.", "3|"},
        {"procedure P;\nconst k = 3;\nvar a: array[1..k * 2] of Integer;\nbegin "
         "textout(high(a)) end;\nbegin P end.",
         "6|"},
        {"const N = 2;\nprocedure P;\nvar a: array[0..N + 1] of Integer;\nbegin "
         "textout(high(a)) end;\nbegin P end.",
         "3|"},
        {"var b: array[1..2] of array[0..1 + 1] of Integer;\nbegin textout(high(b[1])); "
         "b[2][2] := 5; textout(b[2][2]) end.",
         "2|5|"},
        {"var c: array[0..1 + 1, 2 - 1..3] of Integer;\nbegin c[2, 3] := 1; textout(high(c)); "
         "textout(c[2, 3]) end.",
         "2|1|"},
    };
    expectOutputs(cases, std::size(cases));

    const ErrorCase errors[] = {
        {"n := 3;\nvar a: array[0..n] of Integer;", Status::CompileError,
         "Constant expression expected", 2, ""},
        {"procedure P(n: Integer);\nvar a: array[1..n] of Integer;\nbegin end;\nbegin end.",
         Status::CompileError, "Constant expression expected", 2, ""},
        {"function F(x: Integer): Integer; begin Result := x end;\n\nvar a: array[0..F(1)] of "
         "Integer;",
         Status::CompileError, "Constant expression expected", 3, ""},
        {"var a: array[0..1 div 0] of Integer;", Status::CompileError, "Division by zero", 1, ""},
        {"textout(1);\nvar a: array[0..1.5] of Integer;", Status::CompileError,
         "Integer constant expected in an array bound", 2, ""},
        {"var a: array[0..(1 < 2)] of Integer;", Status::CompileError,
         "Integer constant expected in an array bound", 1, ""},
        {"var a: array[1..2] of array[0..x + 1] of Integer;", Status::CompileError,
         "Constant expression expected", 1, ""},
    };
    expectErrors(errors, std::size(errors));
}

// array of T: a dynamic array, empty until sized (Length 0, Low 0, High -1, nil).
TEST(ScriptLanguage, DynamicArraysStartEmpty) {
    const Case cases[] = {
        {"var d: array of Double;\nbegin textout(length(d)); textout(low(d)); textout(high(d)) "
         "end.",
         "0|0|-1|"},
        {"var e: array of array of string;\nbegin textout(length(e)); textout(high(e)) end.",
         "0|-1|"},
        {"var d: array of Integer;\nbegin textout(d = nil); d := vector(2); textout(d = nil); "
         "textout(nil <> d); textout(length(d)) end.",
         "True|False|True|2|"},
        {"procedure P;\nvar d: array of Integer;\nbegin textout(high(d) - low(d) + 1) end;\n"
         "begin P end.",
         "0|"},
    };
    expectOutputs(cases, std::size(cases));
}

TEST(ScriptLanguage, ExceptionsAreCaughtByClass) {
    const Case cases[] = {
        {"try x := 1 div 0; textout('no') except on E: EDivByZero do textout(E.Message) end;",
         "Division by zero|"},
        // A handler of a class takes the exceptions of the classes derived from it.
        {"try x := 1 / 0 except on E: EMathError do textout(E.ClassName) end;", "EZeroDivide|"},
        {"try x := 0 / 0 except on E: EInvalidOp do textout(E.ClassName) end;", "EInvalidOp|"},
        {"try x := 1e308 * 10 except on E: EOverflow do textout(E.Message) end;",
         "Floating point overflow|"},
        {"x := -9223372036854775807 - 1;\ntry y := x div -1 except on E: EIntError do "
         "textout(E.ClassName) end;",
         "EIntOverflow|"},
        {"a := vector(2);\ntry a[3] := 1 except on E: ERangeError do textout(E.Message) end;",
         "Index out of bounds|"},
        {"try x := 'abc' * 2 except on E: Exception do textout(E.ClassName) end;",
         "EVariantTypeCastError|"},
        {"try x := sqrt(-1) except on E: Exception do textout(E.Message) end;",
         "Invalid floating point operation|"},
        {"try fail(1) except on E: Exception do textout(E.Message) end;", "Bad argument|"},
        {"try x := convert('1.5') * 2; textout(x); x := convert('1,5x') except on E: EMathError "
         "do textout('math'); on E: EConvertError do textout(E.Message) end;",
         "3|'1,5x' is not a valid floating point value|"},
        {"procedure P; begin P end;\nbegin try P except on E: EStackOverflow do "
         "textout(E.Message) end end.",
         "Stack overflow|"},
        // The first handler that fits runs; else runs when none does; a bare except takes all.
        {"try raise EConvertError.Create('bad') except on E: EMathError do textout(1); "
         "on E: EConvertError do textout(E.Message); on E: Exception do textout(3) end;",
         "bad|"},
        {"try raise Exception.Create('x') except on EConvertError do textout(1) else "
         "textout('else'); textout('too') end;",
         "else|too|"},
        {"try raise Exception.Create('x') except textout('all') end; textout('after');",
         "all|after|"},
        // Without a handler that fits, the exception goes on to the enclosing one.
        {"try try x := 1 div 0 except on E: EConvertError do textout('no') end except on E: "
         "EDivByZero do textout('outer') end;",
         "outer|"},
        // Out of a function, through the recursion, to the caller's handler.
        {"function F(n: Integer): Integer;\nvar loc: Integer;\nbegin loc := n; if n = 0 then "
         "raise Exception.Create('bottom'); Result := F(n - 1) + loc end;\n"
         "procedure Run;\nvar y: Integer;\nbegin y := 3; try x := F(5) except on E: Exception do "
         "textout(E.Message) end; textout(y) end;\nbegin Run end.",
         "bottom|3|"},
        // A bare raise passes the exception being handled on.
        {"try try raise EConvertError.Create('inner') except on E: Exception do begin "
         "textout('log'); raise end end except on E: EConvertError do textout(E.Message) end;",
         "log|inner|"},
        // E is the handler's own: a variable of that name is back afterwards.
        {"E := 5; try x := 1 div 0 except on E: Exception do textout(E.ClassName) end; "
         "textout(E);",
         "EDivByZero|5|"},
        {"var E: Exception;\nbegin E := Exception.Create('m'); textout(E.Message); "
         "E.Message := 'n'; try raise E except on X: Exception do textout(X.Message) end end.",
         "m|n|"},
        // finally runs however the guarded statements end.
        {"try textout(1) finally textout(2) end; try try x := 1 div 0 finally textout('f') end "
         "except textout('e') end;",
         "1|2|f|e|"},
        {"procedure P;\nbegin try exit finally textout('f') end; textout('never') end;\n"
         "begin P; textout('x') end.",
         "f|x|"},
        {"for i := 1 to 3 do try if i = 2 then break; textout(i) finally textout('f') end;",
         "1|f|f|"},
        {"for i := 1 to 2 do try continue; textout('never') finally textout(i) end;", "1|2|"},
    };
    expectOutputs(cases, std::size(cases));
}

TEST(ScriptLanguage, UncaughtExceptionsStopTheRunWithMessageAndLine) {
    const ErrorCase errors[] = {
        {"textout(1);\nraise Exception.Create('boom');\ntextout(2);", Status::RuntimeError, "boom",
         2, "1|"},
        // Re-raised: the line where it arose.
        {"try\n  x := 1 div 0;\nexcept\n  raise;\nend;", Status::RuntimeError, "Division by zero",
         2, ""},
        {"try\n  x := 1 div 0;\nexcept\n  on E: EConvertError do textout(1);\nend;",
         Status::RuntimeError, "Division by zero", 2, ""},
        {"try x := 1 finally\n  x := 1 div 0\nend;", Status::RuntimeError, "Division by zero", 2,
         ""},
        {"x := 1;\nraise;", Status::CompileError,
         "Re-raising an exception is only allowed in an exception handler", 2, ""},
        {"try\nexcept\n  on E: TFoo do x := 1;\nend;", Status::CompileError,
         "Exception class expected but tfoo found", 3, ""},
        {"x := 1;\nraise 5;", Status::RuntimeError, "Exception object expected but Integer found",
         2, ""},
        {"try x := 1\nend;", Status::CompileError, "'EXCEPT' or 'FINALLY' expected but 'end' found",
         2, ""},
        {"x := Exception.Create;", Status::CompileError, "Not enough actual parameters", 1, ""},
        // The program's own failure while the script waits ends the run: no handler takes it.
        {"try\n  programfails;\n  textout('no');\nexcept\n  textout('caught');\nend;",
         Status::RuntimeError, "Timer failed", 2, ""},
        {"try\n  programfails;\nfinally\n  textout('finally');\nend;", Status::RuntimeError,
         "Timer failed", 2, ""},
    };
    expectErrors(errors, std::size(errors));
}

// is, as and typecasts on exceptions, whose classes derive as the run-time library's do: nil is
// of no class and casts to nil; a cast to a class the object is not of raises EInvalidCast.
TEST(ScriptLanguage, ClassTestsAndCasts) {
    const Case cases[] = {
        {"try x := 1 div 0 except on E: Exception do begin textout(E is EDivByZero); "
         "textout(E is EIntError); textout(E is Exception); textout(E is TObject); "
         "textout(E is EConvertError); textout(E is EMathError) end end;",
         "True|True|True|True|False|False|"},
        {"try raise EConvertError.Create('bad') except on E: Exception do "
         "textout((E as EConvertError).Message + ' ' + EConvertError(E).ClassName) end;",
         "bad EConvertError|"},
        {"x := nil; textout(x is TObject); textout((x as Exception) = nil); "
         "textout(Exception(x) = nil); textout(never is Exception);",
         "False|True|True|False|"},
        // as binds as * does, is as = does; a parenthesised cast takes selections and may
        // begin a statement.
        {"try raise Exception.Create('m') except on E: Exception do begin "
         "if not (E is EAbort) and ((E as Exception).Message = 'm') then textout('both'); "
         "(E as Exception).Message := 'n'; Exception(E).Message := Exception(E).Message + 'o'; "
         "textout(E.Message); x := E as TObject; textout(x.ClassName) end end;",
         "both|no|Exception|"},
        {"var c: Exception;\nbegin try raise EAbort.Create('a') except on E: Exception do begin "
         "c := E as Exception; textout(c is EAbort) end end end.",
         "True|"},
        {"try raise EConvertError.Create('c') except on E: Exception do try x := E as EMathError "
         "except on F: EInvalidCast do textout(F.ClassName + ': ' + F.Message) end end;",
         "EInvalidCast: Invalid class typecast|"},
        {"try raise EConvertError.Create('c') except on E: Exception do try x := EMathError(E) "
         "except on F: Exception do textout(F.Message) end end;",
         "Invalid class typecast|"},
        {"try x := Exception(5) except on E: EInvalidCast do textout(E.Message) end;",
         "Invalid class typecast|"},
    };
    expectOutputs(cases, std::size(cases));
    const ErrorCase errors[] = {
        {"x := 1;\nif x is 5 then textout(1);", Status::CompileError,
         "Class type expected after IS", 2, ""},
        {"x := y as z;", Status::CompileError, "Class type expected after AS", 1, ""},
        {"x := TNothing(y);", Status::CompileError, "Unknown routine: tnothing", 1, ""},
        {"x := 5;\nif x is TObject then textout(1);", Status::RuntimeError,
         "Operator not applicable to this operand type", 2, ""},
        {"try raise EConvertError.Create('c') except on E: Exception do\n  x := E as EAbort end;",
         Status::RuntimeError, "Invalid class typecast", 2, ""},
    };
    expectErrors(errors, std::size(errors));
}

// A stop (the Stop button, the step limit) ends the run: no handler and no finally part runs.
TEST(ScriptLanguage, AStopIsNoException) {
    Host h;
    int polls = 0;
    h.in.setPoll([&polls] { return ++polls >= 3; }, 50);
    for (const char* script :
         {"try while true do x := 1 except textout('caught') end;",
          "try while true do x := 1 except on E: Exception do textout('caught') end;",
          "try while true do x := 1 finally textout('finally') end;"}) {
        polls = 0;
        const auto r = h.run(script);
        EXPECT_EQ(r.status, Status::Stopped) << script;
        EXPECT_EQ(h.joined(), "") << script;
    }
}

// A var parameter is the caller's variable itself (or its element): read through any name, it
// shows what was written through another.
TEST(ScriptLanguage, VarParametersAreTheVariables) {
    const Case cases[] = {
        {"procedure P(var x: Integer);\nbegin x := 1; textout(z) end;\nvar z: Integer;\n"
         "begin z := 0; P(z) end.",
         "1|"},
        {"procedure Q(var x, y: Integer);\nbegin x := 1; y := 2; textout(x) end;\n"
         "var z: Integer;\nbegin Q(z, z); textout(z) end.",
         "2|2|"},
        {"procedure S(var e: Integer);\nbegin e := 7; textout(a[2]) end;\n"
         "var a: array[1..3] of Integer;\nbegin S(a[2]); textout(a[2]) end.",
         "7|7|"},
        // Passed on to another routine: still the caller's variable.
        {"procedure Inner(var y: Integer); begin y := y + 1 end;\n"
         "procedure Outer(var x: Integer); begin Inner(x); textout(z); Inner(x) end;\n"
         "begin z := 1; Outer(z); textout(z) end.",
         "2|3|"},
        // An element of an array another variable shares: only this variable's copy changes.
        {"procedure S(var e: Integer); begin e := 7 end;\n"
         "begin a := vector(2); b := a; S(b[1]); textout(a[1]); textout(b[1]) end.",
         "0|7|"},
        // What was written stays when the routine ends with an exception.
        {"procedure P(var x: Integer); begin x := 5; x := x div 0 end;\n"
         "begin z := 1; try P(z) except textout(z) end end.",
         "5|"},
        // A local of the caller, and the result of a function.
        {"procedure Twice(var v: Integer); begin v := v * 2 end;\n"
         "function F(n: Integer): Integer; var k: Integer; begin k := n; Twice(k); Result := k; "
         "Twice(Result) end;\nbegin textout(F(3)) end.",
         "12|"},
        {"procedure Bump(var v: Integer); begin inc(v); inc(v, 2) end;\n"
         "begin i := 1; Bump(i); textout(i) end.",
         "4|"},
    };
    expectOutputs(cases, std::size(cases));
}

// A var argument is evaluated once, in its turn among the arguments, and bound to the variable
// or element it names; inside a function its own name is its result. F counts its calls, so
// the element written shows how often the index was evaluated.
TEST(ScriptLanguage, AVarArgumentIsEvaluatedOnce) {
    const std::string counter =
        "var k: Integer; v: array[1..4] of Integer;\n"
        "function F: Integer; begin k := k + 1; Result := k end;\n";
    const std::string once = counter +
                             "procedure P(var x: Integer); begin x := 10 end;\n"
                             "begin k := 0; P(v[F]); textout(k); textout(v[1]); textout(v[2]) end.";
    const std::string order =
        counter +
        "procedure Q(a: Integer; var x: Integer; b: Integer); begin x := 100 * a + b end;\n"
        "begin Q(F, v[F], F); textout(k); textout(v[2]); textout(v[4]) end.";
    const Case cases[] = {
        {once.c_str(), "1|10|0|"},
        // Left to right: a = 1, the element v[2], b = 3.
        {order.c_str(), "3|103|0|"},
        // The function's own name as a var argument is its result, not a call.
        {"procedure P(var x: Integer); begin x := x + 5 end;\n"
         "function G: Integer; begin Result := 1; P(G); textout(Result) end;\n"
         "begin textout(G) end.",
         "6|6|"},
        {"procedure P(var x: Integer); begin x := x * 2 end;\n"
         "function G(n: Integer): Integer; begin G := n; P(G); P(Result) end;\n"
         "begin textout(G(3)) end.",
         "12|"},
        // A dynamic array passed by var and resized inside: the caller's variable grows.
        {"procedure Grow(var d: array of Integer); begin SetLength(d, 3); d[2] := 7 end;\n"
         "var d: array of Integer;\nbegin Grow(d); textout(Length(d)); textout(d[2]) end.",
         "3|7|"},
    };
    expectOutputs(cases, std::size(cases));
}

// Writing one element through a var parameter costs the element, not a copy of the array: 200
// calls on a million elements end at once (each call copied the whole array before).
TEST(ScriptLanguage, AnElementWrittenThroughAVarParameterCopiesNothing) {
    const Case cases[] = {
        {"procedure Put(var a: array of Double; i: Integer); begin a[i] := a[i] + i end;\n"
         "var a: array of Double; i: Integer; s: Double;\n"
         "begin SetLength(a, 1000000); for i := 1 to 200 do Put(a, i * 4999); s := 0;\n"
         "for i := 1 to 200 do s := s + a[i * 4999]; textout(s) end.",
         // 4999 * (1 + 2 + ... + 200) = 4999 * 20100
         "100479900|"},
    };
    expectOutputs(cases, std::size(cases));
}

// A procedure has no value and is no variable; a name is either a routine or a variable.
TEST(ScriptLanguage, AProcedureIsNoValue) {
    const ErrorCase errors[] = {
        {"procedure P;\nbegin end;\nvar x: Integer;\nbegin\n  x := P + 1;\nend.",
         Status::CompileError, "A procedure cannot be used as a value: p", 5, ""},
        {"procedure P(a: Integer);\nbegin end;\nbegin\n  x := P(1);\nend.", Status::CompileError,
         "A procedure cannot be used as a value: p", 4, ""},
        {"procedure P;\nbegin end;\nbegin\n  P := 5;\nend.", Status::CompileError,
         "Left side cannot be assigned to", 4, ""},
        {"function F: Integer;\nbegin F := 1 end;\nbegin\n  F := 2;\nend.", Status::CompileError,
         "Left side cannot be assigned to", 4, ""},
        {"procedure P;\nbegin end;\nbegin\n  for P := 1 to 3 do ;\nend.", Status::CompileError,
         "Variable required: p", 4, ""},
        {"var P: Integer;\nprocedure P;\nbegin end;\nbegin end.", Status::CompileError,
         "Identifier redeclared: p", 2, ""},
        {"procedure P;\nbegin end;\nconst P = 1;\nbegin end.", Status::CompileError,
         "Identifier redeclared: p", 3, ""},
    };
    expectErrors(errors, std::size(errors));

    // A function is a value, its own name its result; a local hides a routine of its name.
    const Case cases[] = {
        {"function F: Integer;\nbegin F := 2 end;\nbegin textout(F + 1) end.", "3|"},
        {"procedure P; begin textout('p') end;\nprocedure Q;\nvar p: Integer;\n"
         "begin p := 3; textout(p + 1) end;\nbegin Q; P; P() end.",
         "4|p|p|"},
    };
    expectOutputs(cases, std::size(cases));
}

// s := s + t appends in place; the value semantics stay (a copy made before keeps its text).
TEST(ScriptLanguage, AppendingToAText) {
    const Case cases[] = {
        {"s := 'ab'; t := s; s := s + 'c' + IntToStr(1) + FloatToStr(2.5) + true; textout(s); "
         "textout(t);",
         "abc12.5True|ab|"},
        {"for i := 1 to 3 do s := s + IntToStr(i) + ','; textout(s);", "1,2,3,|"},
        {"procedure Add(var s: string; n: Integer); var i: Integer; begin for i := 1 to n do "
         "s := s + chr(64 + i) end;\nbegin t := '>'; Add(t, 3); textout(t) end.",
         ">ABC|"},
        {"x := 1; x := x + 2 + '4'; textout(x);", "7|"},
    };
    expectOutputs(cases, std::size(cases));

    Host h;
    auto r = h.run("s := 'a';\ns := s + [1];");
    EXPECT_EQ(r.status, Status::RuntimeError);
    EXPECT_EQ(r.message, "Invalid variant operation");
    EXPECT_EQ(r.line, 2);

    // A million appends: linear in what is appended (copying the text at every step, as
    // before, takes minutes for this).
    const auto start = std::chrono::steady_clock::now();
    r = h.run("s := '';\nfor i := 1 to 1000000 do s := s + 'xy';\ntextout(length(s));");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(h.joined(), "2000000|");
    EXPECT_LT(seconds, 60.0);
}

}  // namespace langtest
