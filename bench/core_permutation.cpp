// Permutation tests of the two-sample window: 2 x 50 values, 9999 permutations.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/descriptive.h"
#include "core/random.h"

namespace {

// Deterministic samples, the same in every run. The values sit at indices 1 to 50, so each array
// has 51 slots and slot 0 stays 0.
void twoSamples(TarrayD& a, TarrayD& b) {
    a.assign(51, 0.0);
    b.assign(51, 0.0);
    for (int i = 1; i <= 50; ++i) {
        a[i] = 10.0 + std::sin(1.7 * i) * 3.0;
        b[i] = 11.0 + std::cos(0.9 * i) * 4.0;
    }
}

void BM_permmeans(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(a, b);
    const double observed = std::fabs(mean(a) - mean(b));
    // Seeded once, ahead of the loop, so the seeding is not timed; the same holds for the observed
    // statistic above.
    setseed(-2);
    for (auto _ : state) {
        double p = 0;
        permmeans(a, b, p, observed, 9999);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_permmeans)->Unit(benchmark::kMillisecond);

void BM_permvariances(benchmark::State& state) {
    TarrayD a, b;
    twoSamples(a, b);
    const double va = variance(a), vb = variance(b);
    setseed(-2);
    for (auto _ : state) {
        double p = 0;
        // Larger variance over smaller, so the ratio is at least 1 whichever sample varies more: 4
        // and 8 give 2 in either order.
        permvariances(a, b, p, std::max(va, vb) / std::min(va, vb), 9999);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_permvariances)->Unit(benchmark::kMillisecond);

void BM_ran1(benchmark::State& state) {
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(ran1());
}
BENCHMARK(BM_ran1);

}  // namespace

BENCHMARK_MAIN();
