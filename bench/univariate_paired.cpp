// The paired-sample window's long loops: the exact sign-flip test of the mean difference at its
// limit of 25 pairs (2^24 patterns walked in Gray-code order), the Monte Carlo signed-rank test
// with its 99 999 replicates, and the whole report as the window computes it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/twosamplepairedCalc.h"
#include "benchkit.h"
#include "core/random.h"
#include "platform/processmessages.h"

using namespace twosamplepaired;

namespace {

PairedSamples pairs(int n) {
    Tcolumn a, b;
    a.firstrow = b.firstrow = 3;
    a.nall = b.nall = n;
    a.vec.assign(std::size_t(n) + 1, 0.0);
    b.vec.assign(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        a.vec[i] = 10.0 + std::sin(1.7 * i) * 3.0;
        b.vec[i] = 10.4 + std::cos(0.9 * i) * 2.0;
    }
    return pairByRow(a, b);
}

void BM_exactSignFlip_25(benchmark::State& state) {
    const PairedSamples s = pairs(25);
    for (auto _ : state) benchmark::DoNotOptimize(exactSignFlipP(s.vec, 25, pairMagnitude(s)));
}
BENCHMARK(BM_exactSignFlip_25)->Unit(benchmark::kMillisecond);

// The same with the window's progress: pending events processed every 1000 patterns.
void BM_exactSignFlip_25_processingEvents(benchmark::State& state) {
    benchApp();
    const PairedSamples s = pairs(25);
    const Progress progress = [](long long, long long) { processMessages(); };
    for (auto _ : state)
        benchmark::DoNotOptimize(exactSignFlipP(s.vec, 25, pairMagnitude(s), progress));
}
BENCHMARK(BM_exactSignFlip_25_processingEvents)->Unit(benchmark::kMillisecond);

void BM_wilcoxon_25(benchmark::State& state) {
    const PairedSamples s = pairs(25);
    rtlRandSeed(5);
    for (auto _ : state) benchmark::DoNotOptimize(wilcoxontest(s).monteCarloP);
}
BENCHMARK(BM_wilcoxon_25)->Unit(benchmark::kMillisecond);

// Everything the window computes for 25 pairs.
void BM_pairedReport_25(benchmark::State& state) {
    const PairedSamples s = pairs(25);
    rtlRandSeed(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pairedttest(s).exactP);
        benchmark::DoNotOptimize(signtest(s).p);
        benchmark::DoNotOptimize(wilcoxontest(s).exactP);
    }
}
BENCHMARK(BM_pairedReport_25)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
