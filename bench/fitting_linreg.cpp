// The "Linear fit" window's long loops: the robust (FAST-LTS) fit on its own and inside the
// bootstrap of 1999 replicates, the least-squares bootstrap, the permutation test of 9999
// shuffles and the exact Durbin-Watson probability at its limit of 400 pairs. Beside them the
// multivariate multiple regression of 40 dependent on 10 independent variables over 2000 rows:
// 440 least-squares solves (the full design and the ten designs without one variable).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/fitting/fastltsCalc.h"
#include "analyses/fitting/linmodCalc.h"
#include "analyses/fitting/linmultimultiCalc.h"
#include "analyses/fitting/regressionCalc.h"
#include "core/random.h"

namespace {

// A noisy line with a tenth of the points far off it.
void data(int n, TarrayD& x, TarrayD& y) {
    x = newVector(n);
    y = newVector(n);
    for (int i = 1; i <= n; ++i) {
        x[i] = i + 3.0 * std::sin(0.37 * i);
        y[i] = 2.0 + 0.7 * x[i] + 4.0 * std::sin(1.9 * i) + (i % 10 == 0 ? 60.0 : 0.0);
    }
}

void BM_fastlts(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x, y;
    data(n, x, y);
    lts::LtsWork work;
    rtlRandSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(lts::fastlts(x, y, n, false, true, work).slope);
}
BENCHMARK(BM_fastlts)
    ->Arg(50)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// The robust bootstrap as the window runs it: 1999 refits of n resampled pairs.
void BM_bootstrap_robust(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x, y;
    data(n, x, y);
    lts::LtsWork work;
    linmod::Options o;
    o.method = linmod::Method::Robust;
    setseed(-2);
    rtlRandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(linmod::bootstrap(x, y, n, o, 2.0, 0.7, work).slopeLo);
}
BENCHMARK(BM_bootstrap_robust)->Arg(50)->Arg(500)->Unit(benchmark::kSecond)->Iterations(1);

void BM_bootstrap_ols(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x, y;
    data(n, x, y);
    lts::LtsWork work;
    linmod::Options o;
    setseed(-2);
    for (auto _ : state)
        benchmark::DoNotOptimize(linmod::bootstrap(x, y, n, o, 2.0, 0.7, work).slopeLo);
}
BENCHMARK(BM_bootstrap_ols)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_permutation(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x, y;
    data(n, x, y);
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(linmod::permutationtest(x, y, n));
}
BENCHMARK(BM_permutation)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_durbinwatsonprob(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x, y;
    data(n, x, y);
    for (auto _ : state) benchmark::DoNotOptimize(regression::durbinwatsonprob(x, n, 1.7));
}
BENCHMARK(BM_durbinwatsonprob)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

// Ten unrelated independent columns and forty responses mixing them with noise, as
// columns m + 1 .. m + p and 1 .. m of the table.
TarrayDD multimultiTable(int n, int m, int p) {
    TarrayDD a(std::size_t(n + 1), TarrayD(std::size_t(m + p + 1), 0.0));
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= p; ++j)
            a[i][m + j] = std::sin(0.31 * i * j + j) + std::cos(0.071 * i * (j + 3));
        for (int k = 1; k <= m; ++k) {
            double v = 3.0 * std::sin(1.7 * i * k);
            for (int j = 1; j <= p; ++j) v += (k % (j + 1)) * a[i][m + j];
            a[i][k] = v;
        }
    }
    return a;
}

// CPU of one fit on this machine (RelWithDebInfo, a loaded 8-core host; medians of 5): 109 ms
// before the refinement (each solve's residuals in double); 336 ms when every solve refined its
// solution (passes of residuals and their products with the columns in extended precision until
// a correction fell below the extended last place, the columns' means formed anew in each
// solve); 89 ms now: a solve refines only where a first look at the correction shows lost
// digits, the design keeps its columns' means, and the cross products of the residuals are
// formed row by row (188 ms with the refinement's change alone; 60 ms now without refining).
void BM_linmultimulti(benchmark::State& state) {
    const int n = 2000, m = 40, p = 10;
    const TarrayDD a = multimultiTable(n, m, p);
    for (auto _ : state) benchmark::DoNotOptimize(linmultimulti::fit(a, n, m, p).overall.F);
}
BENCHMARK(BM_linmultimulti)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
