// The sum-of-sinusoids window's long loop: the period search (2000 least-squares fits per
// partial) for one free partial and for the eighth of eight, on series of 100 and 1000 points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/fitting/sinusoidalCalc.h"

namespace {

void BM_periodSearch(benchmark::State& state) {
    const int n = int(state.range(0));
    const int harm = int(state.range(1));
    TarrayD x = newVector(n), y = newVector(n);
    for (int i = 1; i <= n; ++i) {
        x[std::size_t(i)] = i;
        y[std::size_t(i)] = 3 * std::sin(0.21 * i) + std::cos(1.3 * i) + 0.5 * std::sin(7.1 * i);
    }
    sinusoidal::Model m;
    m.minx = 1;
    m.maxx = n;
    m.numharms = harm;
    for (int k = 1; k <= sinusoidal::maxPartials; ++k) m.pers[k] = (n - 1.0) / k;
    for (auto _ : state) benchmark::DoNotOptimize(sinusoidal::search(m, harm, x, y, n));
}
BENCHMARK(BM_periodSearch)
    ->Args({100, 1})
    ->Args({100, 8})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
