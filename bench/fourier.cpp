// Transforms and multitaper spectra at the sizes the time-series windows use.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/fourier.h"
#include "core/multitaper.h"

namespace {

// Builds a repeatable test signal without a random generator: a sine plus a residue term that
// stays within about ±0.25. At t = 1 the residue is 7919 % 101 = 41, which adds 0.5 * (41 / 101 -
// 0.5), about -0.047. The int product t * 7919 limits n to about 271 000.
TarrayD series(int n) {
    TarrayD x(n);
    for (int t = 0; t < n; ++t)
        x[t] = std::sin(0.37 * t) + 0.5 * (((t * 7919) % 101) / 101.0 - 0.5);
    return x;
}

void BM_four1(benchmark::State& state) {
    const int nn = int(state.range(0));
    // The nn complex values take 2 * nn doubles; the extra one is there because four1 counts from
    // 1, leaving element 0 unused.
    TarrayD d(2 * nn + 1);
    const TarrayD x = series(2 * nn + 1);
    for (auto _ : state) {
        // The transform overwrites d, so each pass must restore the input; the copy is part of the
        // measured time.
        d = x;
        four1(d, nn, 1);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_four1)->Arg(1024)->Arg(4096)->Arg(65536);

void BM_fft(benchmark::State& state) {
    const int n = int(state.range(0));
    // No spare element here, unlike the buffers of four1 and realft.
    TarrayD d(2 * n);
    const TarrayD x = series(2 * n);
    for (auto _ : state) {
        d = x;
        fft(d, n, true);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_fft)->Arg(4096)->Arg(65536);

void BM_realft(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD d(n + 1);
    const TarrayD x = series(n + 1);
    for (auto _ : state) {
        d = x;
        realft(d, n, 1);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_realft)->Arg(4096)->Arg(65536);

void BM_dpsstapers(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD lambda, tapsum, tapers;
    for (auto _ : state) {
        dpsstapers(n, 5, lambda, tapsum, tapers, 3.0);
        benchmark::DoNotOptimize(tapers.data());
    }
}
BENCHMARK(BM_dpsstapers)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);

// One time slice of the short-time Fourier window: L points, 5 tapers, transform length 4L.
void BM_mtspectrum(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD lambda, tapsum, tapers;
    // The tapers depend on n alone, so they are made once, outside the timed loop.
    dpsstapers(n, 5, lambda, tapsum, tapers, 3.0);
    const TarrayD x = series(n);
    TarrayD spec(4 * n + 1), dof(4 * n + 1), F(4 * n + 1);
    for (auto _ : state) {
        mtspectrum(x, n, 2, 5 * n, 4 * n, tapsum, tapers, lambda, F, dof, spec, 1, 1, 3, 5);
        benchmark::DoNotOptimize(spec.data());
    }
}
BENCHMARK(BM_mtspectrum)->Arg(32)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
