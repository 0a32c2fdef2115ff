// The one-sample circular window's computation on 100 angles: 5000 bootstrap replicates of the
// mean direction and 100 von Mises distribution functions of 1000 steps each (Watson's U^2).
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/geometry/circoneCalc.h"
#include "core/random.h"

namespace {

void circoneHundredAngles(benchmark::State& state) {
    TarrayD x(101, 0.0);
    for (int i = 1; i <= 100; ++i) x[std::size_t(i)] = std::fmod(37.0 * i * i + 11 * i, 120) + 60;
    setseed(-2);
    for (auto _ : state) benchmark::DoNotOptimize(circone::circone(x, {}).U2);
}

}  // namespace

BENCHMARK(circoneHundredAngles)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
