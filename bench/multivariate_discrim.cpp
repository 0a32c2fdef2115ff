// Discriminant analysis of a large table: 10 000 rows of 200 normal deviates in 4 groups whose
// means differ on a few columns, with every row classified and jackknifed (each row left out of
// the pooled covariance and its inverse by a rank-one update). multivariate_discrim_lda.R times
// R's lda with its leave-one-out (CV = TRUE) on data of the same kind and size.
// Run: build/bench_multivariate_discrim
#include <benchmark/benchmark.h>

#include "analyses/multivariate/discrimCalc.h"
#include "core/random.h"

namespace {

void BM_discrimLargeTable(benchmark::State& state) {
    const int N = int(state.range(0)), n = int(state.range(1)), G = 4;
    setseed(-7);
    TarrayDD x = newMatrix(N, n);
    TarrayI g(std::size_t(N) + 1, 0);
    for (int i = 1; i <= N; ++i) {
        g[i] = (i - 1) % G + 1;
        for (int j = 1; j <= n; ++j) x[i][j] = gasdev() + (j % 10 == g[i] ? 0.5 : 0.0);
    }
    for (auto _ : state) {
        TarrayDD b = x;  // centred in place
        const discrim::CvaResult r = discrim::cva(b, N, n, g, G);
        benchmark::DoNotOptimize(r.jackknifed.data());
    }
}
BENCHMARK(BM_discrimLargeTable)
    ->Args({1000, 50})
    ->Args({10000, 200})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
