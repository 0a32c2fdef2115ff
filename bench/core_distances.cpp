// Full distance matrices of 1000 rows x 200 columns: the inner loop of ANOSIM, PERMANOVA,
// Mantel and clustering. core_distances_vegdist.R times R's vegdist on data of the same size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "core/distances.h"

namespace {

// Abundance-like counts with about a third zeros; in the "holes" variant 2 % of the cells
// are missing, so the checked kernels are timed too.
const Tmyarray& data(bool holes) {
    static Tmyarray plain, holed;
    Tmyarray& a = holes ? holed : plain;
    if (a.arr.empty()) {
        std::mt19937 gen(12345);
        std::poisson_distribution<int> counts(3.0);
        std::bernoulli_distribution zero(1.0 / 3.0), hole(0.02);
        const int n = 1000, ncols = 200;
        a.arr = newMatrix(n, ncols);
        for (int i = 1; i <= n; ++i)
            for (int c = 1; c <= ncols; ++c) {
                a.arr[i][c] = zero(gen) ? 0.0 : double(counts(gen));
                if (holes && hole(gen)) a.arr[i][c] = missing;
            }
        a.numrows = n;
        a.numcolumns = ncols;
    }
    return a;
}

void run(benchmark::State& state, SimilarityIndex index, bool holes) {
    const Tmyarray& a = data(holes);
    TarrayDD dist;
    for (auto _ : state) {
        int err = 0;
        computeDistance(index, a, dist, 1000, 200, err);
        benchmark::DoNotOptimize(dist[2][1]);
        if (err != 0) state.SkipWithError("measure failed");
    }
}

}  // namespace

BENCHMARK_CAPTURE(run, Euclidean, SimilarityIndex::Euclidean, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, BrayCurtis, SimilarityIndex::BrayCurtis, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Jaccard, SimilarityIndex::Jaccard, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, Gower, SimilarityIndex::Gower, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, EuclideanMissing, SimilarityIndex::Euclidean, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, BrayCurtisMissing, SimilarityIndex::BrayCurtis, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, GowerMissing, SimilarityIndex::Gower, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
