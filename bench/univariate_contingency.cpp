// Fisher's exact test by the network algorithm on a 2 x 8 and a 4 x 5 table with totals near
// 100 (univariate_contingency_fisher.R times fisher.test on the same tables), and the Monte
// Carlo chi-square test with 9999 replicates.
#include <benchmark/benchmark.h>

#include "analyses/univariate/contingencyCalc.h"
#include "analyses/univariate/fisherCalc.h"

namespace {

TarrayII benchTable(const std::vector<std::vector<int>>& rows) {
    TarrayII t(rows.size() + 1, TarrayI(rows[0].size() + 1, 0));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) t[i + 1][j + 1] = rows[i][j];
    return t;
}

const std::vector<std::vector<int>> table2x8 = {{3, 9, 4, 8, 6, 7, 5, 10},
                                                {9, 5, 8, 4, 7, 6, 10, 5}};
const std::vector<std::vector<int>> table4x5 = {
    {2, 5, 3, 6, 4}, {7, 1, 4, 3, 5}, {3, 6, 2, 8, 4}, {5, 4, 9, 2, 3}};

void BM_fexact_2x8(benchmark::State& state) {
    const TarrayII t = benchTable(table2x8);
    for (auto _ : state) benchmark::DoNotOptimize(fisher::fexact(t, 2, 8).p);
}
BENCHMARK(BM_fexact_2x8)->Unit(benchmark::kMillisecond);

void BM_fexact_4x5(benchmark::State& state) {
    const TarrayII t = benchTable(table4x5);
    for (auto _ : state) benchmark::DoNotOptimize(fisher::fexact(t, 4, 5).p);
}
BENCHMARK(BM_fexact_4x5)->Unit(benchmark::kMillisecond);

void BM_montecarl_4x5(benchmark::State& state) {
    const TarrayII t = benchTable(table4x5);
    const double chi = contingency::cntab1(t, 4, 5).chisq;
    for (auto _ : state) benchmark::DoNotOptimize(contingency::montecarl(t, 4, 5, chi, 9999).p);
}
BENCHMARK(BM_montecarl_4x5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
