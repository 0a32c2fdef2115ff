// The point-pattern windows' long computations: Ripley's K of 100 points with its 400
// simulated patterns, and a 200 x 200 kernel density map of 100 points.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/geometry/kerneldens2DCalc.h"
#include "analyses/geometry/ripleyCalc.h"
#include "core/random.h"

namespace {

// Fills elements 1 to 100 and leaves element 0 at zero. The coordinates are whole numbers, x from
// 0 to 96 and y from 0 to 88; i = 2 gives x = 170 mod 97 = 73 and y = 162 mod 89 = 73.
void pointpatternHundred(TarrayD& x, TarrayD& y) {
    x.assign(101, 0.0);
    y.assign(101, 0.0);
    for (int i = 1; i <= 100; ++i) {
        x[std::size_t(i)] = std::fmod(37.0 * i * i + 11 * i, 97);
        y[std::size_t(i)] = std::fmod(53.0 * i + 7 * i * i * i, 89);
    }
}

void ripleyHundredPoints(benchmark::State& state) {
    TarrayD x, y;
    pointpatternHundred(x, y);
    const ripley::RipleySetup s = ripley::ripleysetup(x, y);
    // Seeded once, before the loop, so runs are repeatable while later iterations carry on with
    // the random sequence.
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(ripley::ripley(x, y, s.area, s).kdhi[50]);
}

void kerneldensHundredPoints(benchmark::State& state) {
    TarrayD x, y;
    pointpatternHundred(x, y);
    // The region is found before the loop, so only the density map is timed.
    const kerneldens2D::Region g = kerneldens2D::boundgridding(x, y);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kerneldens2D::kerneldens(x, y, kerneldens2D::Kernel::Gaussian, 5, g, 200, 200)[1][1]);
}

}  // namespace

BENCHMARK(ripleyHundredPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(kerneldensHundredPoints)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
