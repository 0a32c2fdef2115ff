// The windows that compare every pair of rows, at the scale of their own size limits
// (core/sizelimits.h), one core: principal coordinates of 5000 rows (the limit), non-metric
// scaling of 1000 rows (the limit; 11 runs on one thread, 2-D and 3-D), neighbour joining of
// 4000 rows and the Mantel correlogram of 4000 rows (their limits). Each should finish in about
// a minute; run them on one core:
//   taskset -c 2 build/bench_multivariate_pairwise_limits
// multivariate_pairwise_limits_cmdscale.R times R's cmdscale on the same 5000 x 20 table.
// Measured on the build machine under load, one core, CPU seconds: this bench, PCoA of 2000
// rows 3.4 s and of 5000 rows 58 s, the Mantel correlogram of 4000 rows 43 s; the whole
// windows (which add the tables and graphs) PCoA 5000 rows 72 s, NMDS 1000 rows 73 s (2-D),
// neighbour joining 4000 rows 49 s. R's cmdscale (every eigenvector) takes 16 s for 2000 rows
// and did not finish 5000 rows within 400 s.
#include <benchmark/benchmark.h>

#include "analyses/multivariate/neighjoinCalc.h"
#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcoCalc.h"
#include "analyses/timeseries/mantelcorrCalc.h"
#include "benchtables.h"

namespace {

void BM_PcoAtLimit(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 20, 23);
    for (auto _ : state) {
        pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
        benchmark::DoNotOptimize(r.d.data());
    }
}
BENCHMARK(BM_PcoAtLimit)->Arg(2000)->Arg(5000)->Unit(benchmark::kSecond)->Iterations(1);

// Arguments: rows, dimensions.
void BM_NmdsAtLimit(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 20, 23);
    nmds::NmdsOptions o;
    o.ndim = int(state.range(1));
    o.threads = 1;
    for (auto _ : state) {
        nmds::NmdsResult r = nmds::nmdscompute(a, o);
        benchmark::DoNotOptimize(r.beststress);
    }
}
BENCHMARK(BM_NmdsAtLimit)
    ->Args({1000, 2})
    ->Args({1000, 3})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_NeighjoinAtLimit(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 20, 23);
    neighjoin::NjOptions o;
    for (auto _ : state) {
        neighjoin::NjResult r = neighjoin::njCompute(a, o);
        benchmark::DoNotOptimize(r.tree.root);
    }
}
BENCHMARK(BM_NeighjoinAtLimit)->Arg(4000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MantelcorrAtLimit(benchmark::State& state) {
    const Tmyarray a = countTable(int(state.range(0)), 5, 23);
    const int M = a.numrows;
    for (auto _ : state) {
        TarrayDD cmat;
        mantelcorr::similarities(mantelcorr::indexList().front(), a, cmat);
        mantelcorr::MantelcorrResult r = mantelcorr::analyse(cmat, M);
        benchmark::DoNotOptimize(r.r.data());
    }
}
BENCHMARK(BM_MantelcorrAtLimit)->Arg(4000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
