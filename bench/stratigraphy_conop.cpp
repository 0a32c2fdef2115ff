// Constrained optimization: the default annealing (300 cooling steps of 20 trials) on 12 taxa in
// 8 sections, and the penalty of one sequence, the inner operation of every trial.
#include <benchmark/benchmark.h>

#include "analyses/stratigraphy/conopCalc.h"

namespace {

// Taxon t spans levels from (3 t + 5 s) mod 17 + 1 upwards by (t s) mod 7 + 2 in section s;
// every fourth taxon is missing from every third section.
Tmyarray benchSections() {
    const int nsct = 8, nspc = 12;
    Tmyarray a;
    a.numrows = nsct;
    a.numcolumns = 2 * nspc;
    a.arr.assign(std::size_t(nsct) + 1, TarrayD(std::size_t(2 * nspc) + 1, 0.0));
    for (int s = 1; s <= nsct; ++s)
        for (int t = 1; t <= nspc; ++t) {
            if (t % 4 == 0 && s % 3 == 0) continue;
            const double fad = (3 * t + 5 * s) % 17 + 1;
            a.arr[s][2 * t - 1] = fad;
            a.arr[s][2 * t] = fad + (t * s) % 7 + 2;
        }
    for (int s = 1; s <= nsct; ++s) a.rownames << QString::number(s);
    for (int c = 1; c <= 2 * nspc; ++c) a.colnames << QString::number(c);
    return a;
}

void BM_conopAnneal(benchmark::State& state) {
    const Tmyarray a = benchSections();
    for (auto _ : state) {
        const conop::Run r = conop::simana(a, conop::Options{});
        benchmark::DoNotOptimize(r.anneal.BSTPEN);
    }
}
BENCHMARK(BM_conopAnneal)->Unit(benchmark::kMillisecond);

void BM_conopPenalty(benchmark::State& state) {
    const Tmyarray a = benchSections();
    const conop::Tables t = conop::buildTables(a.arr, a.numrows, a.numcolumns);
    conop::Evaluator eval(t);
    const TarrayI perm = conop::START(t, false);
    for (auto _ : state) benchmark::DoNotOptimize(eval.FNABR(perm));
}
BENCHMARK(BM_conopPenalty);

}  // namespace

BENCHMARK_MAIN();
