// The clustering windows' long computations: UPGMA of 2000 rows (similarity matrix and tree),
// the column bootstrap of 100 replicates on 200 x 50 with its progress calls, neighbour joining
// of 500 rows and Ward's method of 1000 rows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/neighjoinCalc.h"
#include "core/random.h"

namespace {

// Rows scattered around a few centres, so that the trees have structure.
Tmyarray sample(int M, int N) {
    setseed(-7);
    Tmyarray a;
    a.numrows = M;
    a.numcolumns = N;
    a.arr = newMatrix(M, N);
    for (int i = 1; i <= M; ++i) {
        a.rownames << QString::number(i);
        const int centre = i % 7;
        for (int j = 1; j <= N; ++j) a.arr[i][j] = 3.0 * std::sin(centre * 1.3 + j) + gasdev();
    }
    for (int j = 1; j <= N; ++j) a.datatypes << "-";
    return a;
}

void BM_upgma(benchmark::State& state) {
    const Tmyarray a = sample(int(state.range(0)), 10);
    cluster::ClusterOptions o;
    for (auto _ : state) {
        const cluster::ClusterResult r = cluster::clusterCompute(a, o);
        benchmark::DoNotOptimize(r.cophenetic);
    }
}
BENCHMARK(BM_upgma)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The worst case of the passes: points on a line with growing gaps join one pair per pass.
void BM_upgma_chain(benchmark::State& state) {
    const int M = int(state.range(0));
    Tmyarray a;
    a.numrows = M;
    a.numcolumns = 1;
    a.arr = newMatrix(M, 1);
    for (int i = 1; i <= M; ++i) a.arr[i][1] = double(i) * i;
    a.datatypes << "-";
    cluster::ClusterOptions o;
    for (auto _ : state) {
        const cluster::ClusterResult r = cluster::clusterCompute(a, o);
        benchmark::DoNotOptimize(r.cophenetic);
    }
}
BENCHMARK(BM_upgma_chain)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ward(benchmark::State& state) {
    const Tmyarray a = sample(int(state.range(0)), 10);
    cluster::ClusterOptions o;
    o.algorithm = cluster::Algorithm::Ward;
    for (auto _ : state) {
        const cluster::ClusterResult r = cluster::clusterCompute(a, o);
        benchmark::DoNotOptimize(r.cophenetic);
    }
}
BENCHMARK(BM_ward)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_clusterboot_200x50(benchmark::State& state) {
    const Tmyarray a = sample(200, 50);
    cluster::ClusterOptions o;
    o.bootn = 100;
    long long calls = 0;
    const Progress progress = [&calls](long long, long long) { ++calls; };
    for (auto _ : state) {
        const cluster::ClusterResult r = cluster::clusterCompute(a, o, progress);
        benchmark::DoNotOptimize(r.rows.nodes.data());
    }
    state.counters["progress calls"] =
        benchmark::Counter(double(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_clusterboot_200x50)->Unit(benchmark::kMillisecond);

void BM_neighjoin(benchmark::State& state) {
    const Tmyarray a = sample(int(state.range(0)), 10);
    neighjoin::NjOptions o;
    for (auto _ : state) {
        const neighjoin::NjResult r = neighjoin::njCompute(a, o);
        benchmark::DoNotOptimize(r.tree.nodes.data());
    }
}
BENCHMARK(BM_neighjoin)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
