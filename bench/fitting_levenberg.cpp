// The Levenberg-Marquardt minimiser and the loops that call it: one fit of each built-in model
// on ~100 points, the NIST Thurber problem (7 parameters), the nonlinear fit's bootstrap of
// 1999 refits (with a held work area the replicate loop allocates nothing in the minimiser nor in
// the Newton steps past its stop) and the species packing of 50 taxa.
#include <benchmark/benchmark.h>

#include <cmath>

#include "analyses/fitting/levenbergCalc.h"
#include "analyses/fitting/nonlinearCalc.h"
#include "analyses/fitting/speciespackCalc.h"
#include "core/random.h"

namespace {

// Noisy points of equation eq with parameters a, b, c at n abscissae from 0.5 to 10.
void curveData(int eq, double a, double b, double c, int n, TarrayD& x, TarrayD& y) {
    x.assign(std::size_t(n) + 1, 0.0);
    y.assign(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        x[i] = 0.5 + 9.5 * (i - 1) / (n - 1);
        y[i] = nonlinear::funcs(eq, a, b, c, x[i]) * (1 + 0.03 * std::sin(7.3 * i));
    }
}

double maxOf(const TarrayD& v) {
    return *std::max_element(v.begin() + 1, v.end());
}

const double modelParams[9][3] = {{0, 0, 0},      {0, 0, 0},      {2, 0.7, 1},
                                  {3, -0.4, 0.5}, {10, 0.9, 0.3}, {8, 1.5, 0},
                                  {10, 30, 0.9},  {10, -4, -0.5}, {5, 4, 1.5}};

// One fit from the window's start values, for the models 2..8.
void BM_fit_model(benchmark::State& state) {
    const int eq = int(state.range(0));
    TarrayD x, y;
    const double* p = modelParams[eq];
    curveData(eq, p[0], p[1], p[2], 100, x, y);
    const double mx = maxOf(x), my = maxOf(y);
    for (auto _ : state) benchmark::DoNotOptimize(nonlinear::fitequation(eq, x, y, 100, mx, my).a);
}
BENCHMARK(BM_fit_model)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);

void BM_thurber(benchmark::State& state) {
    static const double xs[] = {-3.067, -2.981, -2.921, -2.912, -2.840, -2.797, -2.702, -2.699,
                                -2.633, -2.481, -2.363, -2.322, -1.501, -1.460, -1.274, -1.212,
                                -1.100, -1.046, -0.915, -0.714, -0.566, -0.545, -0.400, -0.309,
                                -0.109, -0.103, 0.010,  0.119,  0.377,  0.790,  0.963,  1.006,
                                1.115,  1.572,  1.841,  2.047,  2.200};
    static const double ys[] = {
        80.574,   84.248,   87.264,   87.195,   89.076,   89.608,   89.868,   90.101,
        92.405,   95.854,   100.696,  101.060,  401.672,  390.724,  567.534,  635.316,
        733.054,  759.087,  894.206,  990.785,  1090.109, 1080.914, 1122.643, 1178.351,
        1260.531, 1273.514, 1288.339, 1327.543, 1353.863, 1414.509, 1425.208, 1421.384,
        1442.962, 1464.350, 1468.705, 1447.894, 1457.628};
    auto f = [](const double* b, double* fvec, int&) {
        for (int i = 0; i < 37; ++i) {
            const double x = xs[i], x2 = x * x, x3 = x2 * x;
            fvec[i] = ys[i] - (b[0] + b[1] * x + b[2] * x2 + b[3] * x3) /
                                  (1 + b[4] * x + b[5] * x2 + b[6] * x3);
        }
    };
    levenberg::LmWork work;
    for (auto _ : state) {
        double par[7] = {1000, 1000, 400, 40, 0.7, 0.3, 0.03};
        levenberg::lmstatus status;
        levenberg::lmminimize(7, par, 37, levenberg::LmFunction(f), levenberg::lmcontroldefault,
                              status, false, work);
        benchmark::DoNotOptimize(par[0]);
    }
}
BENCHMARK(BM_thurber)->Unit(benchmark::kMicrosecond);

// The nonlinear fit's bootstrap: 1999 resamples of 100 points refitted.
void BM_bootstrap(benchmark::State& state) {
    const int eq = int(state.range(0));
    TarrayD x, y;
    const double* p = modelParams[eq];
    curveData(eq, p[0], p[1], p[2], 100, x, y);
    const nonlinear::Fit fit = nonlinear::fitequation(eq, x, y, 100, maxOf(x), maxOf(y));
    rtlRandSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(nonlinear::bootstrap(eq, x, y, 100, 0.5, 10, maxOf(y), fit.b).alo);
}
BENCHMARK(BM_bootstrap)->Arg(0)->Arg(5)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

// Species packing: 50 taxa along a gradient of 200 samples.
void BM_speciespack(benchmark::State& state) {
    const int M = 200, N = 50;
    TarrayDD arr(M + 1, TarrayD(N + 2, 0.0));
    for (int i = 1; i <= M; ++i) {
        arr[i][1] = 10.0 * i / M;
        for (int j = 1; j <= N; ++j) {
            const double d = arr[i][1] - 0.2 * j;
            arr[i][j + 1] = std::max(0.0, 20 * std::exp(-d * d / 2) + std::sin(1.3 * i * j));
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(speciespack::compute(arr, M, N).avec[1]);
}
BENCHMARK(BM_speciespack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
