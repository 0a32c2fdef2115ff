// Principal coordinates of 1000 objects and non-metric scaling of 500 objects (11 runs), on
// random community-like data (Bray-Curtis for the scaling, Euclidean for the coordinates).
#include <benchmark/benchmark.h>

#include <random>

#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcoCalc.h"

namespace {

Tmyarray randomTable(int rows, int cols, unsigned seed) {
    std::mt19937 g(seed);
    std::poisson_distribution<int> counts(2.0);
    Tmyarray a;
    a.numrows = rows;
    a.numcolumns = cols;
    a.arr.assign(std::size_t(rows) + 1, TarrayD(std::size_t(cols) + 1, 0.0));
    for (int i = 1; i <= rows; ++i) {
        a.rownames << QString::number(i);
        for (int j = 1; j <= cols; ++j) a.arr[std::size_t(i)][std::size_t(j)] = counts(g);
    }
    for (int j = 1; j <= cols; ++j) a.datatypes << "-";
    return a;
}

void BM_PcoOf1000(benchmark::State& state) {
    const Tmyarray a = randomTable(int(state.range(0)), 20, 1);
    for (auto _ : state) {
        pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
        benchmark::DoNotOptimize(r.d.data());
    }
}
BENCHMARK(BM_PcoOf1000)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NmdsElevenRuns(benchmark::State& state) {
    const Tmyarray a = randomTable(int(state.range(0)), 30, 2);
    nmds::NmdsOptions o;
    o.index = SimilarityIndex::BrayCurtis;
    for (auto _ : state) {
        nmds::NmdsResult r = nmds::nmdscompute(a, o);
        benchmark::DoNotOptimize(r.beststress);
    }
}
BENCHMARK(BM_NmdsElevenRuns)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
