// Shared by the benchmarks of the script interpreter: one script run per iteration, its items
// (statements or characters) counted.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "scripting/interp/scriptinterp.h"

inline void runScript(benchmark::State& state, const std::string& source, std::int64_t items) {
    script::Interpreter in;
    in.setSourceCode(source);
    for (auto _ : state) {
        const auto r = in.execute();
        if (!r.ok()) state.SkipWithError(r.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * items);
}
