// The two-sample window's long loops: the exact permutation tests at their limit of 26 values
// (C(26, 13) = 10 400 600 subsets), the Monte Carlo forms and the bootstraps with 9999
// replicates.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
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
// permutations) on 100 000 + 100 000 values, as the window computes them after execute.
void BM_twosample_window_100k_100k(benchmark::State& state) {
    const int n = 100000;
    TarrayD a, b;
    twoSamples(n, n, a, b);
    setseed(-2);
    for (auto _ : state) {
        TarrayD x1 = a, x2 = b;
        benchmark::DoNotOptimize(ttests(x1, x2, 9999, 9999).permP);
        benchmark::DoNotOptimize(Ftests(x1, x2, 9999).permP);
        benchmark::DoNotOptimize(mannwhit(x1, x2, n, n, 9999, true).permsig);
        benchmark::DoNotOptimize(moodmedian(x1, x2).p);
        benchmark::DoNotOptimize(kstests(x1, x2, 9999).permP);
        benchmark::DoNotOptimize(cvartests(x1, x2, 9999).z);
    }
}
BENCHMARK(BM_twosample_window_100k_100k)->Unit(benchmark::kSecond)->Iterations(1);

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
