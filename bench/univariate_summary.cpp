// Summary statistics of a 10 000-value column: the plain statistics, the jackknife of the ten
// resampled statistics, and bootstraps of 9999 replicates (percentile and BCa).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/unisummaryCalc.h"
#include "core/random.h"

using namespace unisummary;

namespace {

constexpr int n = 10000;

// A skewed positive column with ties (values rounded to 0.01).
const TarrayD& column() {
    static const TarrayD x = [] {
        setseed(-17);
        TarrayD v = newVector(n);
        for (int i = 1; i <= n; ++i) v[i] = std::round(100.0 * std::exp(gasdev())) / 100.0 + 0.01;
        return sortedKnown(v);
    }();
    return x;
}

}  // namespace

static void BM_Describe(benchmark::State& state) {
    const TarrayD& x = column();
    for (auto _ : state) benchmark::DoNotOptimize(describe(x).value[rowKurtosis]);
}
BENCHMARK(BM_Describe)->Unit(benchmark::kMicrosecond);

static void BM_Jackknife(benchmark::State& state) {
    const TarrayD& x = column();
    std::array<TarrayD, nbootstats> jack;
    for (auto _ : state) {
        jackknife(x, jack);
        benchmark::DoNotOptimize(bcavalue(jack[bsKurt]));
    }
}
BENCHMARK(BM_Jackknife)->Unit(benchmark::kMicrosecond);

static void BM_Bootstrap(benchmark::State& state) {
    const TarrayD& x = column();
    const SummaryOptions o{true, BootType(state.range(0)), 9999};
    BootWork work;
    work.reserve(o.nboot, n);
    for (auto _ : state) {
        ColumnSummary s = describe(x);
        bootstrapColumn(x, s, o, work);
        benchmark::DoNotOptimize(s.upper[rowMean]);
    }
}
BENCHMARK(BM_Bootstrap)
    ->Arg(int(BootType::Percentile))
    ->Arg(int(BootType::BCa))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
