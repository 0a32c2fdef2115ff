// Principal coordinates of 1000 objects and non-metric scaling of 500 objects (11 runs), on
// count-like tables (Euclidean for the coordinates, Bray-Curtis for the scaling);
// multivariate_ordination_vegan.R times cmdscale and metaMDS on the same tables.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcoCalc.h"

namespace {

// Count-like tables, row by row from the minimal standard generator x <- 16807 x mod (2^31 - 1)
// (exact in doubles, so multivariate_ordination_vegan.R builds the same tables for the
// reference timings): a count floor(m u^2) for u = x / (2^31 - 1), skewed towards 0.
Tmyarray countTable(int rows, int cols, int m) {
    Tmyarray t;
    t.numrows = rows;
    t.numcolumns = cols;
    t.arr.assign(std::size_t(rows) + 1, TarrayD(std::size_t(cols) + 1, 0.0));
    long long x = 12345;
    for (int i = 1; i <= rows; ++i) {
        t.rownames << QString::number(i);
        for (int j = 1; j <= cols; ++j) {
            x = 16807 * x % 2147483647;
            const double u = double(x) / 2147483647.0;
            t.arr[std::size_t(i)][std::size_t(j)] = std::floor(m * (u * u));
        }
    }
    for (int j = 1; j <= cols; ++j) t.datatypes << "-";
    return t;
}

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
