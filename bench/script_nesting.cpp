// Controls nested in controls on a script form: building, cloning, showing and freeing a chain of
// buttons each inside the last, plain or each turned by a degree. The time should grow with the
// number of controls, not with its square.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <chrono>
#include <string>

#include "benchkit.h"
#include "scripting/interp/scriptinterp.h"
#include "scripting/scriptobjects.h"

namespace {

using Clock = std::chrono::steady_clock;

// A chain of depth buttons on a form, each inside the last; turned ones are turned by a degree.
std::string chain(long depth, bool turned) {
    return "f := TscriptForm.Create(nil); f.TMSFMXMemo1.Visible := false; "
           "f.Panel1.Visible := false;\n"
           "p := TButton.Create(f); p.Parent := f; top := p;\n"
           "for i := 2 to " +
           std::to_string(depth) +
           " do begin\n"
           "  c := TButton.Create(f); c.Parent := p; c.SetBounds(1, 1, 60, 20);\n" +
           (turned ? "  c.RotationAngle := 1;\n" : "") + "  p := c;\nend;\n";
}

// Runs the script on a fresh set of script objects and times the part between its calls of
// timing_start and timing_stop; the objects left are freed after the run, untimed unless
// timeFree.
void runTimed(benchmark::State& state, const std::string& script, bool timeFree = false) {
    benchApp();
    QWidget output;
    for (auto _ : state) {
        script::Interpreter in;
        ScriptObjects objects(
            in, [&output] { return &output; }, nullptr);
        objects.registerClasses();
        Clock::time_point start, stop;
        in.defineMethod("timing_start", 0, script::ResultKind::None,
                        [&start](script::VirtualMachine&) { start = Clock::now(); });
        in.defineMethod("timing_stop", 0, script::ResultKind::None,
                        [&stop](script::VirtualMachine&) { stop = Clock::now(); });
        in.defineMethod("process_events", 0, script::ResultKind::None,
                        [](script::VirtualMachine&) { QCoreApplication::processEvents(); });
        in.setSourceCode(script);
        const auto r = in.execute();
        if (!r.ok()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        if (timeFree) start = Clock::now();
        objects.endRun();
        if (timeFree) stop = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScriptNestingBuild(benchmark::State& state) {
    runTimed(state, "timing_start;\n" + chain(state.range(0), false) + "timing_stop;");
}
BENCHMARK(BM_ScriptNestingBuild)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScriptNestingClone(benchmark::State& state) {
    runTimed(state,
             chain(state.range(0), false) + "timing_start; g := top.Clone(nil); timing_stop;");
}
BENCHMARK(BM_ScriptNestingClone)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ScriptNestingFree(benchmark::State& state) {
    runTimed(state, chain(state.range(0), false), true);
}
BENCHMARK(BM_ScriptNestingFree)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Built and shown, then freed: a form showing the chain and drawing it once.
void BM_ScriptNestingTurnedShow(benchmark::State& state) {
    runTimed(state, "timing_start;\n" + chain(state.range(0), true) +
                        "f.Show; f.Repaint; process_events; timing_stop;");
}
BENCHMARK(BM_ScriptNestingTurnedShow)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return windowBenchMain(argc, argv);
}
