// The diversity indices window's bootstrap: 20 samples of 500 taxa with 9999 replicates each, a
// multinomial draw of every replicate by 500 conditional binomial deviates (about 10^8 deviates
// in all), at two sizes of sample: Zipf-like counts 1000/k (about 6800 individuals a sample,
// mostly the sequential inversion) and 100 times as many (mostly BTPE).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "analyses/diversity/divbootCalc.h"
#include "analyses/diversity/diversityCalc.h"
#include "core/random.h"

namespace {

constexpr int nsamples = 20;
constexpr int ntaxa = 500;

// Sample j: taxon k holds about scale/k individuals, at least 1, in a shuffled order of ranks.
std::vector<TarrayD> samples(double scale) {
    std::vector<TarrayD> s;
    for (int j = 1; j <= nsamples; ++j) {
        TarrayD x(ntaxa + 1, 0.0);
        for (int k = 1; k <= ntaxa; ++k) {
            const int rank = (k * 7 + j * 13) % ntaxa + 1;
            x[std::size_t(k)] = std::max(1.0, std::floor(scale * (1.0 + 0.1 * j) / rank));
        }
        s.push_back(x);
    }
    return s;
}

void bootstrapAll(benchmark::State& state, double scale) {
    const std::vector<TarrayD> x = samples(scale);
    std::vector<diversity::SampleIndices> indices;
    for (const TarrayD& v : x) indices.push_back(diversity::computeone(v));
    diversity::BootWork work;
    setseed(-2);
    for (auto _ : state)
        for (int j = 0; j < nsamples; ++j)
            benchmark::DoNotOptimize(diversity::bootstrapone(x[std::size_t(j)],
                                                             indices[std::size_t(j)], 9999,
                                                             diversity::BootType::Percentiles, work)
                                         .lower[0]);
}

void BM_bootstrap_20x500_9999_zipf1000(benchmark::State& state) {
    bootstrapAll(state, 1000);
}
BENCHMARK(BM_bootstrap_20x500_9999_zipf1000)->Unit(benchmark::kMillisecond);

void BM_bootstrap_20x500_9999_zipf100000(benchmark::State& state) {
    bootstrapAll(state, 100000);
}
BENCHMARK(BM_bootstrap_20x500_9999_zipf100000)->Unit(benchmark::kMillisecond);

// Single deviates in each branch.
void BM_binomial(benchmark::State& state) {
    const long long n = state.range(0);
    const double p = double(state.range(1)) / 1000.0;
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(diversity::Random_Binomial2(n, p));
}
BENCHMARK(BM_binomial)
    ->Args({10, 300})        // inversion, mean 3
    ->Args({100, 250})       // inversion, mean 25
    ->Args({1000, 200})      // BTPE, mean 200
    ->Args({1000000, 500});  // BTPE, mean 500000

}  // namespace

BENCHMARK_MAIN();
