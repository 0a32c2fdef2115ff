// The routines of the script language's library in loops of a million statements, beside the
// plain array loop of script_interpreter.cpp: the text routines of every script (Length, Copy,
// Pos, IntToStr), a text read one character at a time (s[i], ASCII and not), a text changed
// one character at a time (s[i] := c), an array grown one element at a time (SetLength) and
// the number formats (Format, Max, Floor).
#include <benchmark/benchmark.h>

#include <string>

#include "scriptbench.h"

namespace {

// 1000 x 1000 iterations of three statements with routines that scripts used before.
void BM_ScriptTextRoutines(benchmark::State& state) {
    runScript(state,
              "s := 'column label 12'; n := 0;\n"
              "for k := 1 to 1000 do\n"
              "  for i := 1 to 1000 do begin\n"
              "    n := n + Length(s) + Pos('1', s);\n"
              "    t := Copy(s, 1, 6);\n"
              "    u := IntToStr(i);\n"
              "  end;",
              3000000);
}
BENCHMARK(BM_ScriptTextRoutines)->Unit(benchmark::kMillisecond);

// s[i] over a text of 1000 characters, 1000 times: ASCII, then with a non-ASCII character in
// every ten.
void textLoop(benchmark::State& state, const char* piece) {
    runScript(state,
              std::string("s := ''; for i := 1 to 100 do s := s + '") + piece +
                  "'; n := 0;\n"
                  "for k := 1 to 1000 do\n"
                  "  for i := 1 to Length(s) do if s[i] = 'a' then n := n + 1;",
              1000000);
}
void BM_ScriptTextIndexAscii(benchmark::State& state) {
    textLoop(state, "abcdefghij");
}
void BM_ScriptTextIndexUnicode(benchmark::State& state) {
    textLoop(state, "abcdéfghij");
}
BENCHMARK(BM_ScriptTextIndexAscii)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptTextIndexUnicode)->Unit(benchmark::kMillisecond);

void BM_ScriptTextReplaceChars(benchmark::State& state) {
    runScript(state,
              "s := ''; for i := 1 to 100 do s := s + 'abcdefghij';\n"
              "for k := 1 to 1000 do\n"
              "  for i := 1 to 1000 do s[i] := 'x';",
              1000000);
}
BENCHMARK(BM_ScriptTextReplaceChars)->Unit(benchmark::kMillisecond);

// A million elements appended one at a time, then summed.
void BM_ScriptSetLengthGrowth(benchmark::State& state) {
    runScript(state,
              "var a: array of Double;\n"
              "begin\n"
              "  for i := 0 to 999999 do begin SetLength(a, i + 1); a[i] := i * 0.5; end;\n"
              "  s := 0; for i := 0 to High(a) do s := s + a[i];\n"
              "end.",
              3000000);
}
BENCHMARK(BM_ScriptSetLengthGrowth)->Unit(benchmark::kMillisecond);

void BM_ScriptNumberRoutines(benchmark::State& state) {
    runScript(state,
              "m := 0;\n"
              "for i := 1 to 1000000 do begin\n"
              "  m := Max(m, Floor(i * 0.37));\n"
              "  if i mod 100 = 0 then t := Format('%d: %.2f', [i, i / 7]);\n"
              "end;",
              2000000);
}
BENCHMARK(BM_ScriptNumberRoutines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
