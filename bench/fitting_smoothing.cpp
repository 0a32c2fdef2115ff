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

// One leave-one-out cross-validation over the 401 factors (the window's Optimize and the unit of
// the bootstrap); the second argument is the number of threads (0: one per hardware thread).
void BM_SmoothingSplineCrossValidation(benchmark::State& state) {
    const int n = int(state.range(0)), threads = int(state.range(1));
    const SmoothingData d = smoothingData(n);
    deboor::CrossvalWork work;
    for (auto _ : state)
        benchmark::DoNotOptimize(deboor::crossvalidate(d.x, d.y, d.dy, n, false, work, threads));
}
BENCHMARK(BM_SmoothingSplineCrossValidation)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({500, 1})
    ->Args({500, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The cross-validated bootstrap: the window's 1000 replicates at N = 100; at N = 500 the first
// 40 replicates, with the time of 1000 extrapolated in the counter "s_per_1000". The third
// argument is the number of threads (0: one per hardware thread); times are wall-clock times.
// On the build machine (8 cores shared with other jobs, load about 10; -O2, AVX2 lanes), before
// -> after, one thread / all threads: one cross-validation 22 ms -> 4.8 / 6.4 ms at N = 100 and
// 650 ms -> 128 / 67 ms at N = 500; the 1000-replicate bootstrap 22.5 s -> 6.0 / 2.3 s at
// N = 100 and 658 s -> 132 / 42 s at N = 500 (extrapolated from 20 and 40 replicates).
void BM_SmoothingSplineBootstrap(benchmark::State& state) {
    const int n = int(state.range(0)), replicates = int(state.range(1));
    const SmoothingData d = smoothingData(n);
    deboor::BootInput in;
    in.x = d.x;
    in.y = d.y;
    in.dy = d.dy;
    in.npoints = n;
    in.ncols = 3;
    in.interpx = {0.0, 2.0, 5.0, 8.0};
    in.ninterp = 3;
    in.xlo = d.x[1];
    in.xhi = d.x[n];
    in.replicates = replicates;
    in.threads = int(state.range(2));
    deboor::NormalDeviates normal;
    for (auto _ : state) {
        const deboor::BootResult r = deboor::bootstrap(in, normal);
        benchmark::DoNotOptimize(r.conflo.data());
    }
    state.counters["s_per_1000"] = benchmark::Counter(
        replicates / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SmoothingSplineBootstrap)
    ->Args({100, 1000, 1})
    ->Args({100, 1000, 0})
    ->Args({500, 40, 1})
    ->Args({500, 40, 0})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
