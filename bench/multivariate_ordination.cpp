// Principal coordinates of 1000 objects and non-metric scaling of 500 objects (11 runs), on
// count-like tables (Euclidean for the coordinates, Bray-Curtis for the scaling);
// multivariate_ordination_vegan.R times cmdscale and metaMDS on the same tables.
#include <benchmark/benchmark.h>

#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcoCalc.h"
#include "benchtables.h"

namespace {

void BM_PcoOf1000(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 20, 23);
    for (auto _ : state) {
        pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
        benchmark::DoNotOptimize(r.d.data());
    }
}
BENCHMARK(BM_PcoOf1000)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arguments: rows, threads (0: one per CPU the process may use; the results are the same).
void BM_NmdsElevenRuns(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 30, 9);
    nmds::NmdsOptions o;
    o.index = SimilarityIndex::BrayCurtis;
    o.threads = int(state.range(1));
    for (auto _ : state) {
        nmds::NmdsResult r = nmds::nmdscompute(a, o);
        benchmark::DoNotOptimize(r.beststress);
    }
}
BENCHMARK(BM_NmdsElevenRuns)
    ->Args({100, 1})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
