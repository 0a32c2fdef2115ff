// The long loops of the community windows: the diversity permutation test (9999 random tables
// of two samples of 225 taxa with about 450 individuals each, eleven quantities per column with
// a bisection for Fisher's alpha), the profile band (2000 resamples of a sample of 225 taxa) and
// the taxonomic-distinctness subsamples (1000 per sample of 20 samples of 100 taxa).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/diversity/distinctCalc.h"
#include "analyses/diversity/divcompareCalc.h"
#include "analyses/diversity/divfamilyCalc.h"

namespace {

// A sample of n taxa with Zipf-like counts scale/rank in a shuffled order of ranks.
TarrayD communitySample(int n, double scale, int shift) {
    TarrayD x(std::size_t(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const int rank = (k * 7 + shift * 13) % n + 1;
        x[std::size_t(k)] = std::floor(scale / rank);
    }
    return x;
}

void BM_divcompare_225taxa_9999(benchmark::State& state) {
    const TarrayD x1 = communitySample(225, 80, 1), x2 = communitySample(225, 80, 2);
    for (auto _ : state) benchmark::DoNotOptimize(divcompare::divcompare(x1, x2, 9999).p[1]);
}
BENCHMARK(BM_divcompare_225taxa_9999)->Unit(benchmark::kMillisecond);

void BM_divfamily_band_225taxa(benchmark::State& state) {
    const TarrayD x = communitySample(225, 80, 1);
    TarrayD lo = newVector(divfamily::norders), hi = newVector(divfamily::norders);
    for (auto _ : state) {
        divfamily::band(x, lo, hi);
        benchmark::DoNotOptimize(lo[1]);
    }
}
BENCHMARK(BM_divfamily_band_225taxa)->Unit(benchmark::kMillisecond);

void BM_distinct_20x100(benchmark::State& state) {
    TarrayDD a = newMatrix(100, 20);
    for (int s = 1; s <= 20; ++s) {
        const TarrayD x = communitySample(100, 30, s);
        for (int i = 1; i <= 100; ++i) a[std::size_t(i)][std::size_t(s)] = x[std::size_t(i)];
    }
    std::vector<TarrayI> groups(3, TarrayI(101, 0));
    for (int i = 1; i <= 100; ++i) {
        groups[0][std::size_t(i)] = i / 3;
        groups[1][std::size_t(i)] = i / 10;
        groups[2][std::size_t(i)] = i / 40;
    }
    const TarrayDD omega = distinct::pathWeights(groups, 100);
    for (auto _ : state) benchmark::DoNotOptimize(distinct::distinct(a, 100, 20, omega)[0].starLo);
}
BENCHMARK(BM_distinct_20x100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
