// Calls of script routines: writing one element of a large array through a var parameter (the
// time should grow with the number of calls, not with the array's length times the calls), and
// a routine that calls itself n levels deep (the time should grow with n).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "scripting/interp/scriptinterp.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the script and times the part between its calls of timing_start and timing_stop.
void runTimed(benchmark::State& state, const std::string& source) {
    script::Interpreter in;
    Clock::time_point start, stop;
    in.defineMethod("timing_start", 0, script::ResultKind::None,
                    [&start](script::VirtualMachine&) { start = Clock::now(); });
    in.defineMethod("timing_stop", 0, script::ResultKind::None,
                    [&stop](script::VirtualMachine&) { stop = Clock::now(); });
    in.setSourceCode(source);
    for (auto _ : state) {
        const auto r = in.execute();
        if (!r.ok()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
}

// 200 calls, each writing one element of an array of range(0) elements through a var parameter.
void BM_ScriptVarParameterElement(benchmark::State& state) {
    runTimed(state,
             "procedure Put(var a: array of Double; i: Integer); begin a[i] := a[i] + 1 end;\n"
             "var a: array of Double; i: Integer;\n"
             "begin SetLength(a, " +
                 std::to_string(state.range(0)) +
                 "); timing_start; for i := 1 to 200 do Put(a, i); timing_stop end.");
    state.SetItemsProcessed(state.iterations() * 200);
}
// A few iterations: making the array, untimed, takes far longer than the calls.
BENCHMARK(BM_ScriptVarParameterElement)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A recursive sum 1 + 2 + ... + n, n levels deep, ten times in a run (the first descent also
// takes the run's stack into use).
void BM_ScriptRecursion(benchmark::State& state) {
    runTimed(state,
             "function S(n: Integer): Integer; begin if n = 0 then Result := 0 else "
             "Result := n + S(n - 1) end;\nbegin timing_start; for i := 1 to 10 do x := S(" +
                 std::to_string(state.range(0)) + "); timing_stop end.");
    state.SetItemsProcessed(state.iterations() * 10 * state.range(0));
}
BENCHMARK(BM_ScriptRecursion)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
