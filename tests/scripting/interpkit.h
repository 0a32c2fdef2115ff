// What the tests of the widget-free interpreter share: an interpreter whose textout collects
// its lines, a run of a script, and the table row of a script with its expected output.
#pragma once

#include <string>
#include <vector>

#include "scripting/interp/scriptinterp.h"

namespace interpkit {

struct ScriptHost {
    script::Interpreter in;
    std::vector<std::string> out;
    ScriptHost() {
        in.defineMethod(
            "textout", 1, script::ResultKind::String,
            [this](script::VirtualMachine& vm) { out.push_back(vm.getInputArgAsString(0)); });
    }
    script::Interpreter::Outcome run(const std::string& src) {
        out.clear();
        in.setSourceCode(src);
        return in.execute();
    }
    // The lines textout wrote, each followed by "|".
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

}  // namespace interpkit
