// The Lomb periodogram at the window's settings (8n frequencies, 8n^2 terms) on unevenly
// sampled series: the cosines and sines are stepped by the trigonometric recurrence.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/timeseries/spectralCalc.h"

namespace {

// Times with irregular gaps and a sinusoid in noise-like wiggles.
void unevenSeries(int n, TarrayD& t, TarrayD& y) {
    t.assign(std::size_t(n) + 1, 0.0);
    y.assign(std::size_t(n) + 1, 0.0);
    double time = 0;
    for (int i = 1; i <= n; ++i) {
        time += 0.5 + ((i * 7919) % 101) / 101.0;
        t[std::size_t(i)] = time;
        y[std::size_t(i)] = std::sin(0.37 * time) + 0.5 * (((i * 104729) % 97) / 97.0 - 0.5);
    }
}

void BM_period(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD t, y;
    unevenSeries(n, t, y);
    for (auto _ : state) {
        const spectral::LombResult r =
            spectral::period(t, y, n, spectral::windowOfac, spectral::windowHifac);
        benchmark::DoNotOptimize(r.py.data());
    }
    state.counters["terms"] = 8.0 * n * n;
}
BENCHMARK(BM_period)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
