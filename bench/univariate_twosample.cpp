// The two-sample window's long loops: the exact permutation tests at their limit of 26 values
// (C(26, 13) = 10 400 600 subsets), the Monte Carlo forms and the bootstraps with 9999
// replicates, and the whole window at 100 000 + 100 000 values against the time one core takes
// to draw its ran1 values alone (run both in one call, e.g.
//   build/bench_univariate_twosample --benchmark_filter='window_(100k|ran1)'
// and compare the two wall times; the goal is at most 1.5 times the second).
// Measured on 2026-12-17, 8 cores, bash bench/univariate_twosample_window.sh: window 25.7 s, ran1
// alone 22.8 s (about 1.0E10 draws), ratio 1.13 with the machine otherwise quiet; the window
// drawing serially took 89 s. With other work on the machine the ratio rises (2.0 at load 6.5),
// as the window's threads then wait for cores.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosamplePagesCalc.h"
#include "core/descriptive.h"
#include "core/random.h"

using namespace twosample;

namespace {

void twoSamples(int n1, int n2, TarrayD& a, TarrayD& b) {
    a.assign(std::size_t(n1) + 1, 0.0);
    b.assign(std::size_t(n2) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) a[i] = 10.0 + std::sin(1.7 * i) * 3.0;
    for (int i = 1; i <= n2; ++i) b[i] = 11.0 + std::cos(0.9 * i) * 4.0;
}

void BM_exactpermmeans_13_13(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(13, 13, a, b);
    const double d = std::fabs(mean(a) - mean(b));
    for (auto _ : state) benchmark::DoNotOptimize(exactpermmeans(a, b, d));
}
BENCHMARK(BM_exactpermmeans_13_13)->Unit(benchmark::kMillisecond);

void BM_exactpermvariances_13_13(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(13, 13, a, b);
    const double va = variance(a), vb = variance(b);
    const double f = std::max(va, vb) / std::min(va, vb);
    for (auto _ : state) benchmark::DoNotOptimize(exactpermvariances(a, b, f));
}
BENCHMARK(BM_exactpermvariances_13_13)->Unit(benchmark::kMillisecond);

void BM_mannwhit_exact_13_13(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(13, 13, a, b);
    for (auto _ : state) benchmark::DoNotOptimize(mannwhit(a, b, 13, 13, 0, true).exactsig);
}
BENCHMARK(BM_mannwhit_exact_13_13)->Unit(benchmark::kMillisecond);

// The whole "t test" page at 13 + 13 values: bootstrap, permutations and the exact test.
void BM_ttests_page_13_13(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(13, 13, a, b);
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(ttests(a, b, 9999, 9999).exactP);
}
BENCHMARK(BM_ttests_page_13_13)->Unit(benchmark::kMillisecond);

void BM_mannwhit_montecarlo_50_50(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(50, 50, a, b);
    for (auto _ : state) benchmark::DoNotOptimize(mannwhit(a, b, 50, 50, 9999, false).permsig);
}
BENCHMARK(BM_mannwhit_montecarlo_50_50)->Unit(benchmark::kMillisecond);

void BM_kstwoperm_50_50(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(50, 50, a, b);
    setseed(-2);
    for (auto _ : state) {
        double p = 0;
        kstwoperm(50, 50, 9999, a, b, 0.2, p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_kstwoperm_50_50)->Unit(benchmark::kMillisecond);

void BM_cvartests_50_50(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(50, 50, a, b);
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(cvartests(a, b, 9999).z);
}
BENCHMARK(BM_cvartests_50_50)->Unit(benchmark::kMillisecond);

// Every page of the two-sample window with its default counts (9999 replicates and
// permutations) on 100 000 + 100 000 positive values, as the window computes them after
// execute: ran1's stream drawn ahead on one thread while the loops consume it on others, the
// Mann-Whitney loop beside them.
PageRequest allPages() {
    PageRequest q;
    q.t = q.F = q.mann = q.mood = q.ks = q.cv = true;
    q.bootN = q.permN = q.FpermN = q.mannPermN = q.ksPermN = q.cvBootN = 9999;
    return q;
}

void BM_twosample_window_100k_100k(benchmark::State& state) {
    const int n = 100000;
    TarrayD a, b;
    twoSamples(n, n, a, b);
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(computePages(a, b, allPages()).t.permP);
}
BENCHMARK(BM_twosample_window_100k_100k)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same without the Mann-Whitney page: the pages that read ran1's stream.
void BM_twosample_window_ran1_pages_100k_100k(benchmark::State& state) {
    const int n = 100000;
    TarrayD a, b;
    twoSamples(n, n, a, b);
    setseed(-2);
    PageRequest q = allPages();
    q.mann = false;
    for (auto _ : state) benchmark::DoNotOptimize(computePages(a, b, q).t.permP);
}
BENCHMARK(BM_twosample_window_ran1_pages_100k_100k)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The floor of the window above: one core drawing the window's ran1 values alone, as many as
// it takes: 9999 (n1 + n2) for the t test's bootstrap, 9999 (n1 + n2 - 2) for each of the three
// permutation loops, 9999 n1 + 9999 n2 for the bootstraps of the coefficients of variation:
// 9 998 940 006 values.
void BM_twosample_window_ran1_alone_100k_100k(benchmark::State& state) {
    const long long N = 200000, B = 9999;
    const long long draws = B * N + 3 * B * (N - 2) + B * N;
    setseed(-2);
    for (auto _ : state) {
        Ran1Stream random;
        double sum = 0.0;
        for (long long k = 0; k < draws; ++k) sum += random.next();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_twosample_window_ran1_alone_100k_100k)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The window serially, every loop drawing in turn on one thread (the reference the threaded
// run must equal to the bit).
void BM_twosample_window_serial_100k_100k(benchmark::State& state) {
    const int n = 100000;
    TarrayD a, b;
    twoSamples(n, n, a, b);
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(computePages(a, b, allPages(), {}, 1).t.permP);
}
BENCHMARK(BM_twosample_window_serial_100k_100k)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

// The same pages one by one, to see where the time goes.
void BM_twosample_pages_100k_100k(benchmark::State& state) {
    const int n = 100000;
    TarrayD a, b;
    twoSamples(n, n, a, b);
    setseed(-2);
    const int page = int(state.range(0));
    for (auto _ : state) {
        TarrayD x1 = a, x2 = b;
        switch (page) {
            case 0:
                benchmark::DoNotOptimize(ttests(x1, x2, 9999, 9999).permP);
                break;
            case 1:
                benchmark::DoNotOptimize(Ftests(x1, x2, 9999).permP);
                break;
            case 2:
                benchmark::DoNotOptimize(mannwhit(x1, x2, n, n, 9999, true).permsig);
                break;
            case 3:
                benchmark::DoNotOptimize(kstests(x1, x2, 9999).permP);
                break;
            default:
                benchmark::DoNotOptimize(cvartests(x1, x2, 9999).z);
                break;
        }
    }
}
BENCHMARK(BM_twosample_pages_100k_100k)->DenseRange(0, 4)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
