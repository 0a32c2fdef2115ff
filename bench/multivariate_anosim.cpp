// One-way ANOSIM and PERMANOVA with 9999 permutations on 200 rows x 50 columns (Bray-Curtis),
// two groups of 100. The whole window computation is timed: the overall test and its pair test
// (with two groups the pair repeats the overall test), that is twice the permutations of
// vegan's anosim or adonis2 on the same table (multivariate_anosim_vegan.R; both run by
// multivariate_anosim_compare.sh).
#include <benchmark/benchmark.h>

#include "analyses/multivariate/anosimCalc.h"

namespace {

// The table of multivariate_anosim_vegan.R: x[i][j] = (7 i^2 + 3 j^2 + 5 i j) mod 23.
Tmyarray benchTable() {
    Tmyarray a;
    a.numrows = 200;
    a.numcolumns = 50;
    a.arr = newMatrix(200, 50);
    for (int i = 1; i <= 200; ++i)
        for (int j = 1; j <= 50; ++j) a.arr[i][j] = (7 * i * i + 3 * j * j + 5 * i * j) % 23;
    a.group1nums.assign(201, 0);
    for (int i = 1; i <= 200; ++i) a.group1nums[std::size_t(i)] = i <= 100 ? 1 : 2;
    a.numgroups1 = 2;
    return a;
}

void BM_anosim(benchmark::State& state) {
    const Tmyarray a = benchTable();
    for (auto _ : state) {
        const anosim::AnosimResult r = anosim::anosim(a, SimilarityIndex::BrayCurtis, 9999, {});
        benchmark::DoNotOptimize(r.p);
    }
}
BENCHMARK(BM_anosim)->Unit(benchmark::kMillisecond);

void BM_permanova(benchmark::State& state) {
    const Tmyarray a = benchTable();
    for (auto _ : state) {
        const permanova::PermanovaResult r =
            permanova::permanova(a, SimilarityIndex::BrayCurtis, 9999, {});
        benchmark::DoNotOptimize(r.p);
    }
}
BENCHMARK(BM_permanova)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
