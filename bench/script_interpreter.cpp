// The script interpreter on a loop of a million array reads, writes and additions, the kind of
// inner loop a user's script runs over a data column.
#include <benchmark/benchmark.h>

#include "scripting/interp/scriptinterp.h"

namespace {

void BM_ScriptArrayLoop(benchmark::State& state) {
    script::Interpreter in;
    in.defineMethod("vector", 1, script::ResultKind::Variant, [](script::VirtualMachine& vm) {
        vm.returnOutputArg(script::Value::realVector(vm.getInputArgAsInteger(0)));
    });
    in.setSourceCode(
        "v := vector(1000); s := 0;\n"
        "for k := 1 to 1000 do\n"
        "  for i := 1 to 1000 do begin v[i] := v[i] + i * 0.5; s := s + v[i]; end;");
    for (auto _ : state) {
        const auto r = in.execute();
        if (!r.ok()) state.SkipWithError(r.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_ScriptArrayLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
