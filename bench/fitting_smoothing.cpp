// The smoothing windows' loops: one LOESS smooth and its 999-replicate bootstrap, and one
// smoothing-spline fit for a bound S (the unit of work of the spline's cross-validation and
// bootstrap), at N = 100 and N = 500.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "analyses/fitting/deboorCalc.h"
#include "analyses/fitting/loessCalc.h"

namespace {

struct SmoothingData {
    TarrayD x, y, dy;
};

SmoothingData smoothingData(int n) {
    std::mt19937 gen(4321);
    std::normal_distribution<double> noise(0.0, 0.3);
    SmoothingData d{{0.0}, {0.0}, {0.0}};
    for (int i = 1; i <= n; ++i) {
        const double x = 10.0 * i / n;
        d.x.push_back(x);
        d.y.push_back(std::sin(x) + noise(gen));
        d.dy.push_back(0.3);
    }
    return d;
}

void BM_LowessSmooth(benchmark::State& state) {
    const int n = int(state.range(0));
    const SmoothingData d = smoothingData(n);
    TarrayD ys, rw, res;
    for (auto _ : state) {
        loess::lowess(d.x, d.y, n, 0.2, 2, 0, ys, rw, res);
        benchmark::DoNotOptimize(ys.data());
    }
}
BENCHMARK(BM_LowessSmooth)->Arg(100)->Arg(500);

void BM_LowessBootstrap999(benchmark::State& state) {
    const int n = int(state.range(0));
    const SmoothingData d = smoothingData(n);
    for (auto _ : state) {
        const loess::Smooth s = loess::smooth(d.x, d.y, n, 0.2, true);
        benchmark::DoNotOptimize(s.bootlo.data());
    }
}
BENCHMARK(BM_LowessBootstrap999)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_SmoothingSplineFit(benchmark::State& state) {
    const int n = int(state.range(0));
    const SmoothingData d = smoothingData(n);
    deboor::SplineState st;
    TarrayDD a;
    for (auto _ : state) {
        benchmark::DoNotOptimize(deboor::smooth(d.x, d.y, d.dy, n, double(n), a, st));
    }
}
BENCHMARK(BM_SmoothingSplineFit)->Arg(100)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
