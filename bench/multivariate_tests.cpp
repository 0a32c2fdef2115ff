// The long loops of the multivariate tests: Box's M with its 1999 relabellings (150 rows, 4
// variables, 3 groups) and the paired Hotelling test's exact enumeration of 2^16 sign patterns.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/multivariate/boxmCalc.h"
#include "analyses/multivariate/pairhotelCalc.h"
#include "core/random.h"

namespace {

void BM_boxmMonteCarlo(benchmark::State& state) {
    setseed(-7);
    const int N = 150, p = 4;
    TarrayDD x = newMatrix(N, p);
    // The extra element leaves index 0 unused, since rows and groups count from 1.
    TarrayI g(N + 1, 0);
    for (int i = 1; i <= N; ++i) {
        // Integer division makes three equal groups: row 50 gives 49 / 50 + 1 = 1, row 51 gives 2
        // and row 150 gives 3.
        g[i] = (i - 1) / 50 + 1;
        // The deviates are scaled by 1.2, 1.4 and 1.6 in groups 1 to 3, so the covariances differ;
        // adding j moves only the column means.
        for (int j = 1; j <= p; ++j) x[i][j] = gasdev() * (1 + 0.2 * g[i]) + j;
    }
    for (auto _ : state) {
        const boxm::BoxMResult r = boxm::boxm(x, N, p, g, 3, boxm::boxmReplicates);
        benchmark::DoNotOptimize(r.pMonteCarlo);
    }
}
BENCHMARK(BM_boxmMonteCarlo)->Unit(benchmark::kMillisecond);

void BM_pairhotelExact(benchmark::State& state) {
    setseed(-7);
    // Each further pair doubles the sign patterns: 16 pairs give 65536, 17 would give 131072.
    const int m = 16, N = 3;
    TarrayDD x = newMatrix(2 * m, N);
    TarrayI g(2 * m + 1, 0);
    for (int i = 1; i <= 2 * m; ++i) {
        // Rows 1 to 16 form group 1 and rows 17 to 32 group 2, so both have the equal size that
        // pairing needs.
        g[i] = i <= m ? 1 : 2;
        for (int j = 1; j <= N; ++j) x[i][j] = gasdev() + (i <= m ? 0.3 : 0);
    }
    for (auto _ : state) {
        const pairhotel::PairhotelResult r = pairhotel::pairhotel(x, 2 * m, N, g, 2);
        benchmark::DoNotOptimize(r.pExact);
    }
}
BENCHMARK(BM_pairhotelExact)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
