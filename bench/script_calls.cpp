// Calls of script routines: writing one element of a large array through a var parameter (the
// time should grow with the number of calls, not with the array's length times the calls), and
// a routine that calls itself n levels deep (the time should grow with n).
#include <benchmark/benchmark.h>

#include <string>

#include "scripting/interp/scriptinterp.h"

namespace {

void runScript(benchmark::State& state, script::Interpreter& in, const std::string& source) {
    in.setSourceCode(source);
    for (auto _ : state) {
        const auto r = in.execute();
        if (!r.ok()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
    }
}

// 200 calls, each writing one element of an array of range(0) elements through a var parameter.
void BM_ScriptVarParameterElement(benchmark::State& state) {
    script::Interpreter in;
    runScript(state, in,
              "procedure Put(var a: array of Double; i: Integer); begin a[i] := a[i] + 1 end;\n"
              "var a: array of Double; i: Integer;\n"
              "begin SetLength(a, " +
                  std::to_string(state.range(0)) + "); for i := 1 to 200 do Put(a, i) end.");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_ScriptVarParameterElement)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A recursive sum 1 + 2 + ... + n, n levels deep.
void BM_ScriptRecursion(benchmark::State& state) {
    script::Interpreter in;
    runScript(state, in,
              "function S(n: Integer): Integer; begin if n = 0 then Result := 0 else "
              "Result := n + S(n - 1) end;\nbegin x := S(" +
                  std::to_string(state.range(0)) + ") end.");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScriptRecursion)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
