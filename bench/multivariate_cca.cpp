// Canonical correspondence analysis: the analysis of 100 sites x 300 species on 5
// environmental variables, and its permutation test with 999 permutations (each eigenvalue and
// the trace). multivariate_cca_vegan.R builds the same table and times vegan's cca and
// anova.cca (999 permutations of the whole model, and by axis).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/multivariate/ccaCalc.h"
#include "core/random.h"

namespace {

// Species with Gaussian responses along a gradient of the first two variables, and a
// background of scattered counts; the same formulas as multivariate_cca_vegan.R.
struct Table {
    int N = 100, M = 5, P = 300;
    TarrayDD X = newMatrix(N, M), F = newMatrix(N, P);
    QStringList rows, species;
    Table() {
        for (int i = 1; i <= N; ++i) {
            for (int c = 1; c <= M; ++c) X[i][c] = 10.0 * std::sin(0.37 * i * c + c) + 0.05 * c * i;
            const double g = 0.1 * X[i][1] + 0.05 * X[i][2];
            for (int j = 1; j <= P; ++j) {
                const double optimum = -1.5 + 3.0 * (j - 1) / (P - 1);
                const double d = g - optimum;
                F[i][j] =
                    std::floor(20.0 * std::exp(-d * d / 0.5) + 1.5 * (1.0 + std::sin(0.1 * i * j)));
            }
            rows << QString::number(i);
        }
        for (int j = 1; j <= P; ++j) species << QString::number(j);
    }
};

void BM_cca_analysis(benchmark::State& state) {
    const Table t;
    for (auto _ : state) {
        const cca::Result r = cca::analyse(t.X, t.F, t.N, t.M, t.P, t.rows, t.species);
        benchmark::DoNotOptimize(r.lambda[1]);
    }
}
BENCHMARK(BM_cca_analysis)->Unit(benchmark::kMillisecond);

void BM_cca_permutation_999(benchmark::State& state) {
    const Table t;
    const cca::Result r = cca::analyse(t.X, t.F, t.N, t.M, t.P, t.rows, t.species);
    rtlRandSeed(1);
    for (auto _ : state) {
        const cca::PermutationResult p = cca::permutation(r, t.X, 999);
        benchmark::DoNotOptimize(p.tracep);
    }
    state.counters["lambda1"] = r.lambda[1];
}
BENCHMARK(BM_cca_permutation_999)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
