// Standard tests and distributions in the loops where windows call them: the exact Spearman
// enumeration at n = 9, the Monte Carlo normality tests with 9999 replicates, Kendall's tau of
// 1000 pairs, Shapiro-Wilk of 1000 values, and the quantile routines called per cell of a table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "core/distributions.h"
#include "core/random.h"
#include "core/tests.h"

namespace {

// Fills indices 1 to n and leaves slot 0 at 0. The sine sets the order of the values and the slow
// rise adds 0.01 per index, 10 in all at n = 1000.
TarrayD wave(int n, double f) {
    TarrayD v(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) v[i] = std::sin(f * i) + 0.01 * i;
    return v;
}

void BM_spearexact(benchmark::State& state) {
    const int n = int(state.range(0));
    // Two frequencies, so that x and y rank their pairs differently.
    const TarrayD x = wave(n, 1.3), y = wave(n, 0.7);
    double p = 0;
    for (auto _ : state) {
        spearexact(x, y, n, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_spearexact)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_jarquebera(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayD x = wave(n, 1.3);
    setseed(-2);
    double jb = 0, p = 0, pmc = 0;
    for (auto _ : state) {
        jarquebera(x, n, 9999, jb, p, pmc);
        benchmark::DoNotOptimize(pmc);
    }
}
BENCHMARK(BM_jarquebera)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_andersondarling(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayD original = wave(n, 1.3);
    TarrayD x = original;
    setseed(-2);
    double a2 = 0, p = 0, pmc = 0;
    for (auto _ : state) {
        // Every pass starts from the same unsorted values, whatever the call leaves in x. The copy
        // is timed, but it allocates nothing because the sizes match.
        x = original;
        andersondarling(x, n, 9999, a2, p, pmc);
        benchmark::DoNotOptimize(pmc);
    }
}
BENCHMARK(BM_andersondarling)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_kendl1(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayD x = wave(n, 1.3), y = wave(n, 0.7);
    double tau = 0, z = 0, p = 0;
    for (auto _ : state) {
        kendl1(x, y, n, tau, z, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_kendl1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_swilk(benchmark::State& state) {
    const int n = int(state.range(0));
    TarrayD x = wave(n, 1.3);
    // Starts past slot 0, which would otherwise be sorted in among the values. Done once, so the
    // sort is not timed.
    std::sort(x.begin() + 1, x.end());
    TarrayD a(std::size_t(n / 2) + 1, 0.0);
    for (auto _ : state) {
        // Reset in each pass, so no call sees a flag left set by the one before.
        bool init = false;
        double w = 0, pw = 0;
        swilk(init, x, n, n, n / 2, a, w, pw, 0);
        benchmark::DoNotOptimize(pw);
    }
}
BENCHMARK(BM_swilk)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ptukey(benchmark::State& state) {
    int ifault = 0;
    double q = 1.0;
    for (auto _ : state) {
        // Varies the argument from call to call: the first is 1.37, then steps of 0.37 up to 6.18,
        // the first value above 6, after which q returns to 1. The cycle has 15 values.
        q = q > 6.0 ? 1.0 : q + 0.37;
        benchmark::DoNotOptimize(ptukey(q, 20.0, 5.0, ifault));
    }
}
BENCHMARK(BM_ptukey);

void BM_fdtri(benchmark::State& state) {
    double dfd = 3.0;
    for (auto _ : state) {
        // Runs through 4, 5 and so on to 201, then restarts at 3, so the time is an average over
        // small and large denominator degrees of freedom.
        dfd = dfd > 200.0 ? 3.0 : dfd + 1.0;
        benchmark::DoNotOptimize(fdtri(2.0, dfd, 0.05));
    }
}
BENCHMARK(BM_fdtri);

}  // namespace

BENCHMARK_MAIN();
