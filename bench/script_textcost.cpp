// The script interpreter on loops over long texts and one big array, each of which should take
// time in proportion to its length: prepending a character a million times, reading a
// non-ASCII text from both ends at once, replacing every character of a non-ASCII text, and
// declaring an array of ten million numbers.
#include <benchmark/benchmark.h>

#include <string>

#include "scripting/interp/scriptinterp.h"

namespace {

void runScript(benchmark::State& state, const std::string& source, std::int64_t items) {
    script::Interpreter in;
    in.setSourceCode(source);
    for (auto _ : state) {
        const auto r = in.execute();
        if (!r.ok()) state.SkipWithError(r.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// s := 'a' + s, n times.
void BM_ScriptPrepend(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    runScript(state,
              "s := '';\nfor i := 1 to " + n + " do s := 'a' + s;\nif Length(s) <> " + n +
                  " then x := 1 div 0;",
              state.range(0));
}
BENCHMARK(BM_ScriptPrepend)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// s[i] and s[n + 1 - i] over a text of n characters that are not ASCII.
void BM_ScriptReadBothEnds(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    runScript(state,
              "s := StringOfChar('é', " + n + ");\nk := 0;\nfor i := 1 to " + n +
                  " do if s[i] = s[" + n + " + 1 - i] then k := k + 1;\nif k <> " + n +
                  " then x := 1 div 0;",
              state.range(0));
}
BENCHMARK(BM_ScriptReadBothEnds)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

// s[i] := 'a' over a text of n characters that are not ASCII.
void BM_ScriptReplaceCharacters(benchmark::State& state) {
    const std::string n = std::to_string(state.range(0));
    runScript(state,
              "s := StringOfChar('€', " + n + ");\nfor i := 1 to " + n +
                  " do s[i] := 'a';\nif Pos('€', s) <> 0 then x := 1 div 0;",
              state.range(0));
}
BENCHMARK(BM_ScriptReplaceCharacters)->Arg(200000)->Arg(2000000)->Unit(benchmark::kMillisecond);

// An array of ten million Doubles, declared and dropped.
void BM_ScriptBigArray(benchmark::State& state) {
    runScript(state, "var a: array[1..10000000] of Double;\nbegin a[10000000] := 1; end.",
              10000000);
}
BENCHMARK(BM_ScriptBigArray)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
