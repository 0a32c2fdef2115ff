// The host of the script interpreter's fuzz target, shared with the test that runs its seeds in
// every test run: the interpreter with a few array routines registered as the program registers
// them, a routine that takes a set, and a small class whose objects have a property and a method.
// runInput compiles and runs any text, cut off after a fixed number of statements, so endless
// loops end too, and then frees the run's objects and drops its variables as the program does:
// nothing a run made outlives it, objects that hold each other included. Routines of dynamic
// libraries stay disabled: a declaration of one is a compile error, so random text never opens a
// library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"

namespace scriptfuzz {

// An object with one property (Value) and one method (Twice) and Free, as the program's
// controls have. Free destroys it whatever holds it, as the framework's Free does: the value it
// holds goes with it, so that a Thing holding itself (t.Value := t) or one that holds it is
// released once the variables let go of it.
class Thing : public script::Object {
public:
    Thing() { ++alive(); }
    ~Thing() override { --alive(); }
    Thing(const Thing&) = delete;
    Thing& operator=(const Thing&) = delete;
    // The Things that exist now: none once a run has ended.
    static int& alive() {
        static int n = 0;
        return n;
    }
    std::string className() const override { return "TThing"; }
    bool getProperty(const std::string& name, script::Value& result) override {
        if (name != "value") return false;
        check();
        result = value_;
        return true;
    }
    bool setProperty(const std::string& name, const script::Value& v) override {
        if (name != "value") return false;
        check();
        if (v.isArray()) throw script::ScriptError("Value takes no array");
        value_ = v;
        return true;
    }
    bool callMethod(const std::string& name, std::vector<script::Value>& args,
                    script::Value& result) override {
        check();
        if (name == "free" && args.empty()) {
            free();
            return true;
        }
        if (name != "twice" || args.size() != 1) return false;
        result = script::Value::real(args[0].toReal() * 2);
        return true;
    }

    void free() {
        freed_ = true;
        value_ = script::Value();
    }

private:
    void check() const {
        if (freed_) throw script::ScriptError("freed");
    }
    script::Value value_;
    bool freed_ = false;
};

// The Things the running script made, freed when its run ends.
inline std::vector<std::weak_ptr<Thing>>& runThings() {
    static std::vector<std::weak_ptr<Thing>> things;
    return things;
}

inline script::Interpreter& fuzzInterpreter() {
    static script::Interpreter* in = [] {
        auto* s = new script::Interpreter;
        using script::Value;
        using script::VirtualMachine;
        s->addConstant("pi", Value::real(3.141592653589793));
        s->addConstant("red", Value::integer(1));
        s->defineMethod("vector", 1, script::ResultKind::Variant, [](VirtualMachine& vm) {
            const int n = vm.getInputArgAsInteger(0);
            if (n < 0 || n > 100000) throw script::ScriptError("Array too large");
            vm.returnOutputArg(Value::realVector(n));
        });
        s->defineMethod("array", 2, script::ResultKind::Variant, [](VirtualMachine& vm) {
            const int m = vm.getInputArgAsInteger(0), n = vm.getInputArgAsInteger(1);
            if (m < 0 || n < 0 || m > 1000 || n > 1000)
                throw script::ScriptError("Array too large");
            vm.returnOutputArg(Value::realMatrix(m, n));
        });
        s->defineMethod("nrows", 1, script::ResultKind::Integer, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::integer(vm.getInputArg(0).high(0)));
        });
        s->defineMethod("textout", 1, script::ResultKind::String, [](VirtualMachine& vm) {
            const Value& v = vm.getInputArg(0);
            if (!v.isArray()) (void)v.toString();
        });
        s->defineMethod("choose", 2, script::ResultKind::Integer, [](VirtualMachine& vm) {
            vm.returnOutputArg(
                Value::boolean(vm.getInputArg(1).setBits().has(vm.getInputArgAsInteger(0))));
        });
        s->defineClass("TThing", [](std::vector<Value>& args) {
            if (args.size() != 1) throw script::ScriptError("Create takes one parameter");
            auto t = std::make_shared<Thing>();
            runThings().push_back(t);
            return Value::object(t);
        });
        s->setAllowDLLCalls(false);
        // A small depth: the limit and the stack behind it are reached the same way, in a
        // fraction of the memory and time per input (unwinding a deep stack is slow under the
        // sanitizer).
        s->setMaxDepth(2000);
        return s;
    }();
    return *in;
}

}  // namespace scriptfuzz

namespace scriptfuzz {

inline script::Interpreter::Outcome runInput(const std::uint8_t* data, std::size_t size) {
    script::Interpreter& in = fuzzInterpreter();
    long steps = 0;
    // Every 64 statements; a run ends after about 20 000.
    in.setPoll([&steps] { return ++steps > 300; }, 64);
    in.setSourceCode(std::string(reinterpret_cast<const char*>(data), size));
    auto outcome = in.execute();
    in.setPoll(nullptr);
    for (const auto& made : runThings())
        if (auto t = made.lock()) t->free();
    runThings().clear();
    in.dropEndedRun();
    return outcome;
}

}  // namespace scriptfuzz
