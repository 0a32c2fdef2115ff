// One-way ANOSIM and PERMANOVA with 9999 permutations on 200 rows x 50 columns (Bray-Curtis),
// two groups of 100. The whole window computation is timed: the overall test and its pair test
// (with two groups the pair repeats the overall test), that is twice the permutations of
// vegan's anosim or adonis2 on the same table (multivariate_anosim_vegan.R; both run by
// multivariate_anosim_compare.sh).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

// The observed part of one-way ANOSIM of a large table (Euclidean, 200 columns, two groups):
// the distances, their ranking and R, without permutations. The ranking sorts an index array
// of 32-bit integers beside the flattened distances (the distance matrix given back first):
// the distances of n rows take 8 n^2 bytes while computed, the ranks 4 n^2 and the sort's
// index and merge buffer 4 n^2 more. The counter peak_MB is the process's peak resident size.
//
// Figures (8 shared cores, one thread, RelWithDebInfo; the same table, the observed part alone):
//   rows     before (heap sort of five double vectors)   after (32-bit index, merged runs)
//   2 000      4.4 s,   133 MB                              1.05 s,    56 MB
//   4 000     20.7 s,   502 MB                              4.3 s,    197 MB
//  10 000    290 s,   3 074 MB                              24.7 s, 1 168 MB
// Under prlimit --as=2000000000 the 10 000 rows ended in std::bad_alloc after 13 s and now
// finish (26.5 s); under a cap of 1E9 bytes they end with "Out of memory" after 9 s. The whole
// test of 10 000 rows with 9999 permutations then costs about 33 ms a permutation over the 50
// million pairs, twice (two groups: the pair repeats the overall test), some 11 minutes at a
// peak of 1.6 GB; the bar moves at every permutation.
Tmyarray largeTable(int n, int m) {
    Tmyarray a;
    a.numrows = n;
    a.numcolumns = m;
    a.arr = newMatrix(n, m);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j)
            a.arr[i][j] = double((7LL * i * i + 3LL * j * j + 5LL * i * j) % 23);
    a.group1nums.assign(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) a.group1nums[std::size_t(i)] = i <= n / 2 ? 1 : 2;
    a.numgroups1 = 2;
    return a;
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_anosimObservedLarge(benchmark::State& state) {
    const Tmyarray a = largeTable(int(state.range(0)), 200);
    for (auto _ : state) {
        const anosim::AnosimResult r = anosim::anosimObserved(a, SimilarityIndex::Euclidean, {});
        benchmark::DoNotOptimize(r.R);
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_anosimObservedLarge)
    ->Arg(2000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
