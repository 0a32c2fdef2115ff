// The script interpreter on loops over long texts and one big array, each of which should take
// time in proportion to its length: prepending a character a million times, reading a
// non-ASCII text from both ends at once, replacing every character of a non-ASCII text, and
// declaring an array of ten million numbers.
//
// Measured on the build machine under heavy load (one core, CPU time), before → after the
// value kept its text's front room and UTF-16 units and shrank from 128 to 32 bytes:
//   prepend          100 000: 3.4 s → 11 ms;     1 000 000: 475 s → 82 ms
//   read both ends    30 000: 1.6 s → 8.7 ms;    300 000: 227 s → 94 ms
//   replace chars    200 000: 0.84 s → 37 ms;  2 000 000: 118 s → 0.72 s
//   big array     10 000 000: 8.8 s, 1.25 GB → 3.2 s, 0.32 GB
#include <benchmark/benchmark.h>

#include <string>

#include "scriptbench.h"

namespace {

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
