// Tukey's pairwise table (the studentized range of every pair of means) at 500 groups of five
// overlapping values, where most pairs' Q lies where the distribution is costly to integrate,
// and at the several-sample windows' limit of 1500 groups. The same table through R's ptukey,
// bench/univariate_tukey_ptukey.R: 124 750 pairs in 8.0 s (R 4.2 on the build machine; 8.7 s
// on the machine of the first report), 64 us a pair. Also one ptukey call alone at 500 means
// and 2000 degrees of freedom, after its table is built, and the first call, which builds it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/univariate/pairwiseCalc.h"
#include "core/distributions.h"

namespace {

// k groups of n values: x_ij = 10 + 0.8 sin(0.7 i) + sin(1.3 i j + j), as in the R script.
struct Groups {
    TarrayD means;
    double mse = 0.0, df = 0.0;
};
Groups overlapping(int k, int n = 5) {
    Groups g;
    g.means.assign(std::size_t(k) + 1, 0.0);
    double ss = 0.0;
    for (int i = 1; i <= k; ++i) {
        TarrayD x(std::size_t(n) + 1, 0.0);
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) {
            x[j] = 10.0 + 0.8 * std::sin(0.7 * i) + std::sin(1.3 * i * j + j);
            sum += x[j];
        }
        g.means[i] = sum / n;
        for (int j = 1; j <= n; ++j) ss += (x[j] - g.means[i]) * (x[j] - g.means[i]);
    }
    g.df = double(k) * (n - 1);
    g.mse = ss / g.df;
    return g;
}

void BM_tukeyTableOverlapping(benchmark::State& state) {
    const int k = int(state.range(0));
    const Groups g = overlapping(k);
    for (auto _ : state) {
        const pairwise::TukeyTable t = pairwise::tukey(g.means, k, g.mse, 5.0, g.df);
        benchmark::DoNotOptimize(t.p[1][2]);
    }
    state.counters["pairs"] = double(k) * (k - 1) / 2.0;
    state.counters["us/pair"] = benchmark::Counter(
        double(k) * (k - 1) / 2.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_tukeyTableOverlapping)->Arg(500)->Arg(1500)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ptukeyManyMeans(benchmark::State& state) {
    int ifault = 0;
    double q = 4.0;
    for (auto _ : state) {
        q = q > 8.0 ? 4.0 : q + 0.37;
        benchmark::DoNotOptimize(ptukey(q, 2000.0, 500.0, ifault));
    }
}
BENCHMARK(BM_ptukeyManyMeans)->Unit(benchmark::kMicrosecond);

// The first call for a number of means builds its table (a new number each time).
void BM_ptukeyFirstCall(benchmark::State& state) {
    int ifault = 0;
    double r = 500.0;
    for (auto _ : state) {
        r += 1.0;
        benchmark::DoNotOptimize(ptukey(6.0, 2000.0, r, ifault));
    }
}
BENCHMARK(BM_ptukeyFirstCall)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
