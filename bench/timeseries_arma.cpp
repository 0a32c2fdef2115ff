// The ARMA window's computation on a 500-point series: the simplex fit of the exact likelihood
// and the 1001-step intervention scan, for AR(2) and ARMA(2, 1) models.
#include <benchmark/benchmark.h>

#include <random>

#include "analyses/timeseries/armaCalc.h"

namespace {

TarrayD armaSeries(int n) {
    std::mt19937 gen(97);
    std::normal_distribution<double> noise(0.0, 1.0);
    TarrayD y(std::size_t(n) + 1, 0.0);
    double e1 = 0.0;
    for (int t = 1; t <= n; ++t) {
        const double e = noise(gen);
        const double y1 = t > 1 ? y[std::size_t(t - 1)] : 0.0;
        const double y2 = t > 2 ? y[std::size_t(t - 2)] : 0.0;
        y[std::size_t(t)] = 0.6 * y1 - 0.2 * y2 + e + 0.3 * e1;
        e1 = e;
    }
    return y;
}

void BM_ArmaFit500(benchmark::State& state) {
    const TarrayD y = armaSeries(500);
    const int q = int(state.range(0));
    for (auto _ : state) {
        // Range 1..450: the fit and the intervention scan over the last 50 points.
        const arma::Fit f = arma::fit(y, 500, 2, q, 1, 450, arma::Intervention::Step);
        benchmark::DoNotOptimize(f.am2ll);
    }
}
BENCHMARK(BM_ArmaFit500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
