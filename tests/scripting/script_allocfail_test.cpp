// An allocation that fails inside the interpreter is the script's exception EOutOfMemory ("Out of
// memory"), which try ... except catches, or the run's error; it never leaves the interpreter as
// std::bad_alloc (which ended the program). The test program's allocator here fails the k-th
// allocation of this thread on request, and a script that compiles, runs, catches, calls an event
// routine from the program and leaves one for after the run is run with each of its allocations
// failing in turn. Under the address sanitizer, whose own allocator this would replace, the test
// is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"
#include "scripting/interp/scriptstack.h"
#include "scripting/interpkit.h"

#ifndef SCRIPT_STACK_ASAN
namespace {
// The allocations of this thread until the one that fails; -1: none fails. With failForGood,
// every one after it fails too (the memory is exhausted).
thread_local long allocationsBeforeFailure = -1;
thread_local bool failForGood = false;
}  // namespace

void* operator new(std::size_t n) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        if (failForGood) allocationsBeforeFailure = 0;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace {

using script::Interpreter;
using script::ResultKind;
using script::Value;

const char* const allocating = R"(procedure Handler(Sender: TObject);
var t: array of Integer;
begin
  SetLength(t, 3);
  t[0] := 1;
  textout('handled');
end;
var a: array of Variant; s: string; i: Integer; src: TSource;
begin
  try
    SetLength(a, 10);
    for i := 0 to 9 do a[i] := [i];
    s := 'x' + IntToStr(i);
    src := TSource.Create(nil);
    src.OnClick := Handler;
    src.Click;
    src.Keep;
  except
    on E: EOutOfMemory do textout('caught ' + E.Message);
  end;
  textout('done');
  raise Exception.Create('The run ends with an error of its own');
end.)";

// An object whose OnClick the program calls (Click) while the run waits in it, or keeps for
// after the run (Keep).
class Source : public script::Object {
public:
    Source(Interpreter& in, Value& kept) : in_(in), kept_(kept) {}
    std::string className() const override { return "TSource"; }
    bool getProperty(const std::string&, Value&) override { return false; }
    bool setProperty(const std::string& name, const Value& v) override {
        if (name != "onclick") return false;
        onClick_ = v;
        return true;
    }
    bool callMethod(const std::string& name, std::vector<Value>&, Value&) override {
        if (name == "keep") {
            kept_ = onClick_;
            return true;
        }
        if (name != "click") return false;
        std::vector<Value> args{Value::nil()};
        in_.callEvent(onClick_, args);
        return true;
    }

private:
    Interpreter& in_;
    Value& kept_;
    Value onClick_;
};

}  // namespace

TEST(ScriptAllocationFailure, IsTheScriptsExceptionWhereverItArises) {
#ifdef SCRIPT_STACK_ASAN
    GTEST_SKIP() << "the address sanitizer's allocator is not replaced";
#else
    interpkit::ScriptHost h;
    Value kept;
    h.in.defineClass("TSource", [&](std::vector<Value>&) {
        return Value::object(std::make_shared<Source>(h.in, kept));
    });
    // The run, then the handler it left, with the k-th allocation of the two failing (none
    // for -1): the outcomes and the lines written.
    auto runAll = [&](const std::string& src, long k, Interpreter::Outcome& after) {
        kept = Value();
        h.out.clear();
        h.in.setSourceCode(src);
        std::vector<Value> args{Value::nil()};
        bool ran = false;
        after = Interpreter::Outcome();
        allocationsBeforeFailure = k;
        Interpreter::Outcome o = h.in.execute();
        if (kept.isRoutine()) after = h.in.callEventAfterRun(kept, args, ran);
        return o;
    };
    // The script above, whose run ends with an error of its own, and one that does not
    // compile, as they end when no allocation fails: the lines, the error and its line.
    const struct {
        const char* script;
        const char* lines;
        const char* message;
        int line;
    } cases[] = {
        {allocating, "handled|done|handled|", "The run ends with an error of its own", 22},
        {"begin\n  textout(1 +);\nend.", "", "Expression expected but ')' found", 2},
    };
    for (const auto& c : cases) {
        Interpreter::Outcome after;
        const Interpreter::Outcome first = runAll(c.script, -1, after);
        ASSERT_EQ(first.message, c.message);
        ASSERT_EQ(first.line, c.line);
        ASSERT_EQ(h.joined(), c.lines);
        const std::size_t inUse = script::valueMemoryInUse();
        long k = 0;
        for (;; ++k) {
            // A new text each time, so that every allocation of the compilation fails in turn.
            const std::string src = std::string(c.script) + "\n// " + std::to_string(k);
            Interpreter::Outcome o;
            try {
                o = runAll(src, k, after);
            } catch (const std::exception& e) {
                allocationsBeforeFailure = -1;
                ADD_FAILURE() << "allocation " << k << ": " << e.what() << " left the interpreter";
                continue;
            }
            const bool failed = allocationsBeforeFailure < 0;
            allocationsBeforeFailure = -1;
            if (!failed) break;
            // The failure is the run's error, the handler's after the run, or the exception the
            // script caught; or nothing where the interpreter needs no room to go on (a list of
            // values to free later).
            const std::string out = h.joined();
            const bool reported = o.message == "Out of memory" ||
                                  after.message == "Out of memory" ||
                                  out.find("caught Out of memory|done|") != std::string::npos;
            EXPECT_TRUE(o.message == c.message || o.message == "Out of memory")
                << "allocation " << k << ": " << o.message;
            EXPECT_TRUE(after.ok() || after.message == "Out of memory")
                << "allocation " << k << ": " << after.message;
            EXPECT_TRUE(reported || out == c.lines) << "allocation " << k << ": " << out;
            // The same text runs as ever afterwards (a failed compilation is not kept), and
            // gives back all it took.
            EXPECT_EQ(runAll(src, -1, after).message, c.message) << "allocation " << k;
            EXPECT_EQ(h.joined(), c.lines) << "allocation " << k;
            EXPECT_EQ(script::valueMemoryInUse(), inUse) << "allocation " << k;
        }
        // Every allocation failed once (some hundreds for the run, a dozen for the compilation).
        EXPECT_GT(k, 10) << c.script;
    }
#endif
}

// The memory exhausted for good from the k-th allocation of a run on, as when the run's values
// fill what a cap on the address space leaves: the run's error names the line the run stopped at,
// that of the statement that asked (or the first line, where the run had not begun), for every k.
// Before, the error itself, made anew at each level as the run unwound, failed in turn all the
// way out of the run, which then named line 0.
TEST(ScriptAllocationFailure, MemoryExhaustedForGoodNamesTheLineTheRunStoppedAt) {
#ifdef SCRIPT_STACK_ASAN
    GTEST_SKIP() << "the address sanitizer's allocator is not replaced";
#else
    interpkit::ScriptHost h;
    h.in.setSourceCode(
        "var a: array of Variant; i: Integer;\nbegin\n  SetLength(a, 5);\n"
        "  for i := 0 to 4 do\n    a[i] := [i];\n  textout(i);\nend.");
    ASSERT_TRUE(h.in.compile().ok());
    long k = 0;
    for (;; ++k) {
        h.out.clear();
        allocationsBeforeFailure = k;
        failForGood = true;
        const Interpreter::Outcome o = h.in.execute();
        const bool failed = allocationsBeforeFailure == 0;
        allocationsBeforeFailure = -1;
        failForGood = false;
        // Or it ran to its end, where what failed needed no room to go on (a list of values to
        // free later).
        if (o.ok() || !failed) {
            EXPECT_TRUE(o.ok()) << o.message;
            EXPECT_EQ(h.joined(), "4|") << "from allocation " << k;
            if (!failed) break;
            continue;
        }
        EXPECT_EQ(o.message, "Out of memory") << "from allocation " << k;
        EXPECT_TRUE(o.line == 1 || o.line == 3 || o.line == 5 || o.line == 6)
            << "from allocation " << k << ": line " << o.line;
    }
    EXPECT_GT(k, 10);
#endif
}
