// Outline analyses: the tangent-angle coefficients of 100 outlines of 200 points (fit,
// sampling and transform per outline) and their starting-point matching by HMATCH and HTREE,
// whose tree computes the distance of every pair once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "analyses/geometry/hangleCalc.h"
#include "core/constants.h"

namespace {

void outlines(int count, int points, std::vector<TarrayD>& rows, std::vector<int>& counts,
              QStringList& names) {
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> u(-0.2, 0.2);
    std::uniform_int_distribution<int> start(0, points - 1);
    for (int r = 0; r < count; ++r) {
        const double a2 = u(gen), a3 = u(gen);
        const int first = start(gen);
        TarrayD v = newVector(2 * points);
        for (int i = 0; i < points; ++i) {
            const double t = 2 * pi * ((i + first) % points) / points;
            const double rad = 1 + a2 * std::cos(2 * t) + a3 * std::sin(3 * t);
            v[2 * i + 1] = 1.5 * rad * std::cos(t);
            v[2 * i + 2] = rad * std::sin(t);
        }
        rows.push_back(std::move(v));
        counts.push_back(2 * points);
        names << QString::number(r + 1);
    }
}

void BM_hangle(benchmark::State& state) {
    std::vector<TarrayD> rows;
    std::vector<int> counts;
    QStringList names;
    outlines(100, 200, rows, counts, names);
    const auto start = hangle::Start(state.range(0));
    for (auto _ : state) {
        const hangle::Result r = hangle::compute(rows, counts, names, start, 5);
        benchmark::DoNotOptimize(r.re[1][1]);
    }
}
BENCHMARK(BM_hangle)
    ->Arg(int(hangle::Start::None))
    ->Arg(int(hangle::Start::Hmatch))
    ->Arg(int(hangle::Start::Htree))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
