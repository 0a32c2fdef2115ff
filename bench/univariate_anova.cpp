// The several-sample windows' computations: Friedman's test with its pairwise Wilcoxon tests at
// the exact limit (19 non-zero differences in every pair, so every pair takes the exact p of
// 2^19 sign patterns), with and without the window's progress, and the one-way window's ANOVA
// with Kruskal-Wallis and its pairwise Mann-Whitney table.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/onewayRepmeasCalc.h"
#include "benchkit.h"
#include "platform/processmessages.h"

namespace {

// n subjects under k treatments, no two values of a row equal.
TarrayDD design(int n, int k) {
    TarrayDD x = newMatrix(n, k);
    for (int s = 1; s <= n; ++s)
        for (int j = 1; j <= k; ++j) x[s][j] = 10.0 + std::sin(1.7 * s + 0.9 * j) * 3.0 + 0.01 * j;
    return x;
}

void BM_friedmanExactPairs(benchmark::State& state) {
    const int k = int(state.range(0));
    const TarrayDD x = design(19, k);
    for (auto _ : state) benchmark::DoNotOptimize(onewayrepmeas::friedman(x, 19, k).chi2t);
    state.counters["pairs"] = k * (k - 1) / 2;
}
BENCHMARK(BM_friedmanExactPairs)->Arg(3)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// The same with pending events processed after each pair, as the window runs it.
void BM_friedmanExactPairs_processingEvents(benchmark::State& state) {
    benchApp();
    const TarrayDD x = design(19, 30);
    const Progress progress = [](long long, long long) { processMessages(); };
    for (auto _ : state)
        benchmark::DoNotOptimize(onewayrepmeas::friedman(x, 19, 30, progress).chi2t);
}
BENCHMARK(BM_friedmanExactPairs_processingEvents)->Unit(benchmark::kMillisecond);

void BM_onewayAndKruskal(benchmark::State& state) {
    const int k = int(state.range(0));
    anova::Samples samples;
    for (int i = 1; i <= k; ++i) {
        TarrayD v{0.0};
        for (int j = 1; j <= 100; ++j) v.push_back(std::sin(0.37 * i * j) + 0.1 * i);
        samples.push_back(v);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(anova::oneway(samples).p);
        benchmark::DoNotOptimize(anova::kruskal(samples).p);
    }
}
BENCHMARK(BM_onewayAndKruskal)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
