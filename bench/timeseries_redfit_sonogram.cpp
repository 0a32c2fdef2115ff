// REDFIT of a 6000-point unevenly sampled series with 1000 AR(1) surrogates (the Monte Carlo
// test) at the window's defaults (Rectangle, oversampling 2, two segments), and the sonogram
// of a 10 000-point series (short-time Fourier transform) at the window's default length of 32
// and at the longest, 1024.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/timeseries/redfitCalc.h"
#include "analyses/timeseries/stftCalc.h"
#include "core/random.h"

namespace {

// Times with irregular gaps, an AR(1)-like series with a cycle, mean removed.
void redfitBenchSeries(int n, TarrayD& t, TarrayD& x) {
    t.assign(std::size_t(n) + 1, 0.0);
    x.assign(std::size_t(n) + 1, 0.0);
    double time = 0, v = 0, mean = 0;
    for (int i = 1; i <= n; ++i) {
        time += 0.5 + ((i * 7919) % 101) / 101.0;
        v = 0.7 * v + (((i * 104729) % 97) / 97.0 - 0.5);
        t[std::size_t(i)] = time;
        x[std::size_t(i)] = v + std::sin(0.37 * time);
        mean += x[std::size_t(i)];
    }
    for (int i = 1; i <= n; ++i) x[std::size_t(i)] -= mean / n;
}

void BM_redfitMonteCarlo(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD t, x;
    redfitBenchSeries(n, t, x);
    redfit::RedfitOptions o;
    o.mctest = true;
    for (auto _ : state) {
        rtlRandSeed(1);
        const redfit::RedfitResult r = redfit::redfit(t, x, n, o);
        benchmark::DoNotOptimize(r.ci95.data());
    }
    state.counters["surrogates"] = 1000;
}
BENCHMARK(BM_redfitMonteCarlo)->Arg(6000)->Unit(benchmark::kSecond)->Iterations(1);

void BM_sonogram(benchmark::State& state) {
    const int n = 10000;
    const int L = int(state.range(0));
    TarrayD v(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        v[std::size_t(i)] = std::sin(0.001 * i * i / 50.0) + 0.1 * std::cos(0.9 * i);
    for (auto _ : state) {
        const stft::Sonogram s = stft::sonogram(v, n, stft::winHanning, L);
        benchmark::DoNotOptimize(s.power.data());
    }
}
BENCHMARK(BM_sonogram)->Arg(32)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_sonogramMultitaper(benchmark::State& state) {
    const int n = 10000;
    TarrayD v(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i)
        v[std::size_t(i)] = std::sin(0.001 * i * i / 50.0) + 0.1 * std::cos(0.9 * i);
    for (auto _ : state) {
        const stft::Sonogram s = stft::sonogram(v, n, stft::winMultitaper5, 32);
        benchmark::DoNotOptimize(s.power.data());
    }
}
BENCHMARK(BM_sonogramMultitaper)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
