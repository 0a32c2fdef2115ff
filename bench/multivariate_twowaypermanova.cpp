// Two-way PERMANOVA with 9999 permutations (Bray-Curtis) on a balanced 4 x 3 design with 10
// rows per cell: 120 rows x 20 columns. The whole computation is timed: distances, the sums of
// squares of A, B, their interaction and the residual, and the permutations of whole rows.
#include <benchmark/benchmark.h>

#include "analyses/multivariate/twowaypermanovaCalc.h"

namespace {

// x[i][j] = (7 i^2 + 3 j^2 + 5 i j) mod 23 + 1; factor A cycles over the four levels in blocks
// of 30 rows, factor B over three levels in blocks of 10 inside them.
Tmyarray benchTable() {
    const int n = 4 * 3 * 10, m = 20;
    Tmyarray a;
    a.numrows = n;
    a.numcolumns = m;
    a.arr = newMatrix(n, m);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) a.arr[i][j] = (7 * i * i + 3 * j * j + 5 * i * j) % 23 + 1;
    a.group1nums.assign(std::size_t(n) + 1, 0);
    a.group2nums.assign(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        a.group1nums[std::size_t(i)] = (i - 1) / 30 + 1;
        a.group2nums[std::size_t(i)] = (i - 1) / 10 % 3 + 1;
    }
    a.numgroups = 2;
    a.numgroups1 = 4;
    a.numgroups2 = 3;
    return a;
}

void BM_twowaypermanova(benchmark::State& state) {
    const Tmyarray a = benchTable();
    for (auto _ : state) {
        const twowaypermanova::TwowayPermanovaResult r =
            twowaypermanova::twowaypermanova(a, SimilarityIndex::BrayCurtis, 9999, {});
        benchmark::DoNotOptimize(r.A.p);
    }
}
BENCHMARK(BM_twowaypermanova)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
