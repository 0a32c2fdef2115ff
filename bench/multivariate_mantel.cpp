// Mantel test with 9999 permutations on two 500 x 500 distance matrices (Euclidean distances of
// two blocks of 500 rows x 5 columns); vegan's mantel on the same matrices:
// multivariate_mantel_vegan.R.
#include <benchmark/benchmark.h>

#include "analyses/multivariate/mantelCalc.h"

namespace {

// x[i][j] = (7 i^2 + 3 j^2 + 5 i j) mod 23 in block 1 and mod 29 in block 2.
mantel::Blocks benchBlocks() {
    Tmyarray a;
    a.numrows = 1000;
    a.numcolumns = 5;
    a.arr = newMatrix(1000, 5);
    a.group1nums.assign(1001, 0);
    for (int i = 1; i <= 500; ++i)
        for (int j = 1; j <= 5; ++j) {
            a.arr[i][j] = (7 * i * i + 3 * j * j + 5 * i * j) % 23;
            a.arr[500 + i][j] = (7 * i * i + 3 * j * j + 5 * i * j) % 29;
        }
    for (int i = 1; i <= 1000; ++i) a.group1nums[std::size_t(i)] = i <= 500 ? 1 : 2;
    a.numgroups = 1;
    a.numgroups1 = 2;
    return mantel::splitBlocks(a);
}

void BM_mantel(benchmark::State& state) {
    const mantel::Blocks b = benchBlocks();
    const SimilarityIndex index[4] = {SimilarityIndex::Euclidean, SimilarityIndex::Euclidean,
                                      SimilarityIndex::Euclidean, SimilarityIndex::Euclidean};
    for (auto _ : state) {
        const mantel::MantelResult r = mantel::mantel(b, index, 9999, {});
        benchmark::DoNotOptimize(r.p);
    }
}
BENCHMARK(BM_mantel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
