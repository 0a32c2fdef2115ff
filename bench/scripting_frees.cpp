// Loops of scripts that make an object and free it at once: a button owned by a live form, a
// label made and freed inside the form's OnShow, a form at the script's top level; and the
// buttons a form owns freed through its Components (all of them, or the labels among them). Then
// the sweep of freed widgets that wait: labels made at the top level and freed in a form's
// OnActivate (each waits until the activation has returned), while the form's events come and go.
// Each object goes at Free, so the time grows with the number of rounds and the memory stays flat:
// the counter heap_growth_kB is the growth of the heap's memory in use over the loop (its value at
// 10 000 rounds and at 300 000 should be alike), per_round_B the same per round. (The process's
// resident memory would not show it: the heap keeps what it once took, up to 128 MB.)
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include "benchkit.h"
#include "scripting/interp/scriptinterp.h"
#include "scripting/scriptobjects.h"

namespace {

using Clock = std::chrono::steady_clock;

// The heap's memory in use, in kB: its blocks and its own mappings.
long inUseKB() {
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
}

// Runs the script on a fresh set of script objects; the time and the memory are those between
// its calls of timing_start and timing_stop (and the counter cpu_s the processor's time). With
// events, the run lets the window system's events through every 50 ms, as the script window's
// runs do (every new widget posts an event, and the deletion of a widget looks through the
// events not yet delivered). sleep(ms) lets them through for ms milliseconds, as the script
// window's Sleep does.
void runLoop(benchmark::State& state, const std::string& script, bool events = false) {
    benchApp();
    QWidget output;
    long growth = 0;
    double cpu = 0;
    for (auto _ : state) {
        script::Interpreter in;
        ScriptObjects objects(
            in, [&output] { return &output; }, nullptr);
        objects.registerClasses();
        Clock::time_point start, stop;
        long before = 0, after = 0;
        std::clock_t cpuStart = 0, cpuStop = 0;
        in.defineMethod("timing_start", 0, script::ResultKind::None, [&](script::VirtualMachine&) {
            before = inUseKB();
            cpuStart = std::clock();
            start = Clock::now();
        });
        in.defineMethod("timing_stop", 0, script::ResultKind::None, [&](script::VirtualMachine&) {
            stop = Clock::now();
            cpuStop = std::clock();
            after = inUseKB();
        });
        in.defineMethod("sleep", 1, script::ResultKind::None, [](script::VirtualMachine& vm) {
            const auto until = Clock::now() + std::chrono::milliseconds(vm.getInputArgAsInteger(0));
            while (Clock::now() < until) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        if (events) {
            Clock::time_point last = Clock::now();
            in.setPoll(
                [last]() mutable {
                    if (Clock::now() - last >= std::chrono::milliseconds(50)) {
                        QCoreApplication::processEvents();
                        last = Clock::now();
                    }
                    return false;
                },
                256);
        }
        in.setSourceCode(script);
        const auto r = in.execute();
        if (!r.ok()) {
            state.SkipWithError(r.message.c_str());
            break;
        }
        objects.endRun();
        growth = std::max(growth, after - before);
        cpu = double(cpuStop - cpuStart) / CLOCKS_PER_SEC;
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["heap_growth_kB"] = double(growth);
    state.counters["per_round_B"] = 1024.0 * double(growth) / double(state.range(0));
    state.counters["cpu_s"] = cpu;
}

std::string rounds(const benchmark::State& state) {
    return std::to_string(state.range(0));
}

// One timed run at each size, in milliseconds of the script's own timing.
template <int... sizes>
void onceAt(benchmark::internal::Benchmark* b) {
    (b->Arg(sizes), ...);
    b->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// b := TButton.Create(f); b.Free, with f a live form.
void BM_FreeOwnedButton(benchmark::State& state) {
    runLoop(state, "f := TscriptForm.Create(nil);\ntiming_start;\nfor i := 1 to " + rounds(state) +
                       " do begin\n  b := TButton.Create(f); b.Free;\nend;\ntiming_stop;");
}
BENCHMARK(BM_FreeOwnedButton)->Apply(onceAt<10000, 100000, 300000>);

// Labels made on the form and freed inside its OnShow.
void BM_FreeLabelsInOnShow(benchmark::State& state) {
    runLoop(state,
            "var f: TscriptForm;\nprocedure Shown(Sender: TObject);\nvar l: TLabel; i: "
            "Integer;\nbegin\n  timing_start;\n  for i := 1 to " +
                rounds(state) +
                " do begin\n    l := TLabel.Create(f); l.Parent := f; l.Free;\n  end;\n"
                "  timing_stop;\nend;\n"
                "begin\n  f := TscriptForm.Create(nil); f.OnShow := Shown; f.Show;\nend.");
}
BENCHMARK(BM_FreeLabelsInOnShow)->Apply(onceAt<10000, 100000>);

// Forms made and freed at the script's top level.
void BM_FreeFormsAtTopLevel(benchmark::State& state) {
    runLoop(state, "timing_start;\nfor i := 1 to " + rounds(state) +
                       " do begin\n  f := TscriptForm.Create(nil); f.Free;\nend;\ntiming_stop;");
}
BENCHMARK(BM_FreeFormsAtTopLevel)->Apply(onceAt<1000, 10000>);

// Buttons owned by a form freed through its Components, from the last (the plain idiom
// for i := f.ComponentCount - 1 downto 0 do f.Components[i].Free), and from the first.
void BM_FreeComponentsFromTheLast(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil);\nfor i := 1 to " + rounds(state) +
                " do TButton.Create(f);\ntiming_start;\n"
                "for i := f.ComponentCount - 1 downto 0 do f.Components[i].Free;\n"
                "timing_stop;",
            true);
}
BENCHMARK(BM_FreeComponentsFromTheLast)->Apply(onceAt<10000, 30000>);

void BM_FreeComponentsFromTheFirst(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil);\nfor i := 1 to " + rounds(state) +
                " do TButton.Create(f);\ntiming_start;\n"
                "while f.ComponentCount > 0 do f.Components[0].Free;\ntiming_stop;",
            true);
}
BENCHMARK(BM_FreeComponentsFromTheFirst)->Apply(onceAt<10000, 30000>);

// Labels made at the script's top level (no parent) and freed in the form's OnActivate, which
// then waits and widens the form and waits again: each label waits until the activation has
// returned (an activation walks the widgets of every window), and each event that returns
// meanwhile sweeps the waiting ones. The time runs from the form's showing until the labels
// are gone, 100 ms of waiting and the form's showing with it.
void BM_SweepLabelsFreedInOnActivate(benchmark::State& state) {
    const std::string n = rounds(state);
    runLoop(state, "var f: TscriptForm; ls: array[1.." + n +
                       "] of TLabel; i, k: Integer; done: Boolean;\n"
                       "procedure Activated(Sender: TObject);\nvar i: Integer;\nbegin\n"
                       "  if done then Exit;\n  done := True;\n"
                       "  for i := 1 to " +
                       n +
                       " do ls[i].Free;\n"
                       "  sleep(50); f.Width := f.Width + 10; sleep(50);\nend;\n"
                       "begin\n  for i := 1 to " +
                       n +
                       " do ls[i] := TLabel.Create(nil);\n"
                       "  f := TscriptForm.Create(nil); f.OnActivate := Activated;\n"
                       "  timing_start;\n  f.Show;\n"
                       "  while (not done) and (k < 500) do begin sleep(10); k := k + 1; end;\n"
                       "  sleep(1);\n  timing_stop;\n  f.Free;\nend.");
}
BENCHMARK(BM_SweepLabelsFreedInOnActivate)->Apply(onceAt<30000, 100000>);

// Labels among the buttons of a form freed through its Components, from the last: N buttons
// and N labels made in turn, for i := f.ComponentCount - 1 downto 0 do if f.Components[i] is
// TLabel then f.Components[i].Free. Every label but the last leaves a gap in the middle of the
// list, which the next Components[i] must not close again at the cost of the whole list.
void BM_FreeLabelComponentsFromTheLast(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil);\nfor i := 1 to " + rounds(state) +
                " do begin TButton.Create(f); TLabel.Create(f) end;\n"
                "n := f.ComponentCount - " +
                rounds(state) +
                ";\ntiming_start;\n"
                "for i := f.ComponentCount - 1 downto 0 do\n"
                "  if f.Components[i] is TLabel then f.Components[i].Free;\n"
                "timing_stop;\n"
                "if f.ComponentCount <> n then raise Exception.Create('labels left');",
            true);
}
BENCHMARK(BM_FreeLabelComponentsFromTheLast)->Apply(onceAt<10000, 30000>);

// The same idioms with the controls on the form (Parent := f): the buttons made and put on the
// form, all of them freed from the last, and the labels among the buttons freed from the last
// (the form's own controls, c of them, are on it before). Each control that joins or leaves the
// form's controls is placed among them (its TabOrder, its stacking, the form's layout), which
// must not cost the whole list each time.
// Time with 10 000 and 30 000 buttons (and as many labels), before the parent's list of
// controls knew each control's slot in it, and after (one run each, cores kept free):
//   making and putting them on the form    7.05 s, 93.9 s   ->  3.34 s, 34.2 s
//   freeing all of them from the last      0.66 s, 5.76 s   ->  0.056 s, 0.217 s
//   freeing the labels from the last       1.88 s, 16.6 s   ->  0.127 s, 0.567 s
// (the 16.6 s from an earlier run of the same script). Making them stays quadratic: each
// Parent := lays out the form again, which visits every control on it.
void BM_CreateParentedButtons(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil); c := f.ChildrenCount;\ntiming_start;\n"
            "for i := 1 to " +
                rounds(state) +
                " do begin b := TButton.Create(f); b.Parent := f end;\ntiming_stop;\n"
                "if b.TabOrder <> c + " +
                rounds(state) + " - 1 then raise Exception.Create('tab order');",
            true);
}
BENCHMARK(BM_CreateParentedButtons)->Apply(onceAt<10000, 30000>);

void BM_FreeParentedComponentsFromTheLast(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil);\nfor i := 1 to " + rounds(state) +
                " do begin b := TButton.Create(f); b.Parent := f end;\ntiming_start;\n"
                "for i := f.ComponentCount - 1 downto 0 do f.Components[i].Free;\n"
                "timing_stop;\n"
                "if f.ChildrenCount <> 0 then raise Exception.Create('controls left');",
            true);
}
BENCHMARK(BM_FreeParentedComponentsFromTheLast)->Apply(onceAt<10000, 30000>);

void BM_FreeParentedLabelComponentsFromTheLast(benchmark::State& state) {
    runLoop(state,
            "f := TscriptForm.Create(nil); c := f.ChildrenCount;\nfor i := 1 to " + rounds(state) +
                " do begin\n  b := TButton.Create(f); b.Parent := f;\n"
                "  l := TLabel.Create(f); l.Parent := f;\nend;\n"
                "n := f.ComponentCount - " +
                rounds(state) +
                ";\ntiming_start;\n"
                "for i := f.ComponentCount - 1 downto 0 do\n"
                "  if f.Components[i] is TLabel then f.Components[i].Free;\n"
                "timing_stop;\n"
                "if (f.ComponentCount <> n) or (f.ChildrenCount <> c + " +
                rounds(state) +
                ") then\n"
                "  raise Exception.Create('labels left');",
            true);
}
BENCHMARK(BM_FreeParentedLabelComponentsFromTheLast)->Apply(onceAt<10000, 30000>);

}  // namespace

int main(int argc, char** argv) {
    return windowBenchMain(argc, argv);
}
