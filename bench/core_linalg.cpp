// Dense linear algebra of the ordinations: singular value decomposition of data-sized matrices,
// symmetric eigenanalysis of a 100 x 100 covariance-sized matrix, and Gauss-Jordan elimination
// with its pivot rule against the plain elimination.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "core/linalg.h"

namespace {

TarrayDD randomMatrix(int m, int n, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal;
    TarrayDD a = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = normal(gen);
    return a;
}

// A symmetric positive semi-definite cross-product matrix X^T X of a 150 x n data matrix.
TarrayDD randomCovariance(int n, unsigned seed) {
    const int rows = 150;
    const TarrayDD x = randomMatrix(rows, n, seed);
    TarrayDD c = newMatrix(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int k = 1; k <= rows; ++k) s += x[k][i] * x[k][j];
            c[i][j] = s / (rows - 1);
        }
    return c;
}

// The copy of the input (no allocation: the sizes match) is excluded from the timing.
void BM_svdcmp(benchmark::State& state) {
    const int m = int(state.range(0)), n = int(state.range(1));
    const TarrayDD original = randomMatrix(m, n, 1);
    TarrayDD a = original;
    TarrayD w = newVector(n);
    TarrayDD v = newMatrix(n, n);
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        int error = 0;
        svdcmp(a, m, n, w, v, error);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_svdcmp)->Args({200, 50})->Args({50, 200})->Unit(benchmark::kMillisecond);

void BM_svdcmpext(benchmark::State& state) {
    const int m = int(state.range(0)), n = int(state.range(1));
    const TarrayDD source = randomMatrix(m, n, 1);
    TarrayEE original = newMatrixE(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) original[i][j] = source[i][j];
    TarrayEE a = original;
    TarrayE w(std::size_t(n) + 1);
    TarrayEE v = newMatrixE(n, n);
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        int error = 0;
        svdcmpext(a, m, n, w, v, error);
        benchmark::DoNotOptimize(w.data());
    }
}
BENCHMARK(BM_svdcmpext)->Args({200, 50})->Unit(benchmark::kMillisecond);

void BM_jacobi(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayDD original = randomCovariance(n, 2);
    TarrayDD a = original;
    TarrayD d = newVector(n);
    TarrayDD v = newMatrix(n, n);
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        int nrot = 0;
        jacobi(a, n, d, v, nrot);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_jacobi)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_symeigen(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayDD original = randomCovariance(n, 2);
    TarrayDD a = original;
    TarrayD d = newVector(n);
    TarrayDD v = newMatrix(n, n);
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        symeigen(a, n, d, v);
        benchmark::DoNotOptimize(d.data());
    }
}
BENCHMARK(BM_symeigen)->Arg(100)->Unit(benchmark::kMillisecond);

// The inverse inside the paired Hotelling exact test and the discriminant jackknife.
void BM_gaussj(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayDD original = randomCovariance(n, 3);
    TarrayDD a = original;
    TarrayDD b = newMatrix(n, 1);
    for (auto _ : state) {
        a = original;
        int error = 0;
        gaussj(a, n, b, 1, error, true);
        benchmark::DoNotOptimize(a[1].data());
    }
}
BENCHMARK(BM_gaussj)->Arg(10)->Arg(100);

// The same elimination with the fixed floor of 1e-30 in place of the pivot rule: the baseline
// for the rule's cost. The rule adds one running maximum per row to the pivot search and a
// comparison per step; the first-order rounding bounds it replaced cost 1.23 x the elimination.
// Equilibrating the rows and columns by powers of two (and unscaling the inverse) adds three
// passes over the n^2 entries: on a loaded 8-core machine, best CPU of two runs, gaussj of
// n = 10 went from 913 to 1048 ns, and of n = 50, 200 and 400 (BM_gaussjRule: 0.093, 5.64,
// 43.5 ms before; 0.084, 5.32, 42.3 ms after) shows no cost beyond the noise. Balancing the
// columns by their entries' binary exponents before the rows are sized adds one more pass over a
// matrix without zeros (and a few for one with zeros): both builds pinned to one core of the
// loaded machine, side by side, gaussj of n = 10 went from 2.23 to 2.59 us, of n = 100 from 1.12
// to 1.17 ms, and BM_gaussjRule of n = 400 stayed within the noise (65 .. 73 ms before, 67 .. 69
// after).
void plainGaussj(TarrayDD& a, int n, TarrayDD& b, int m, std::vector<int>& work) {
    work.assign(3 * (std::size_t(n) + 1), 0);
    int* ipiv = work.data();
    int* indxr = ipiv + (n + 1);
    int* indxc = indxr + (n + 1);
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 1; j <= n; ++j) {
            if (ipiv[j] == 1) continue;
            for (int k = 1; k <= n; ++k)
                if (ipiv[k] == 0 && std::fabs(a[j][k]) >= big) {
                    big = std::fabs(a[j][k]);
                    irow = j;
                    icol = k;
                }
        }
        if (icol == 0) return;
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 1; l <= n; ++l) std::swap(a[irow][l], a[icol][l]);
            for (int l = 1; l <= m; ++l) std::swap(b[irow][l], b[icol][l]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (std::fabs(a[icol][icol]) < 1e-30) return;
        double* pivotRow = a[icol].data();
        const double pivinv = 1.0 / pivotRow[icol];
        pivotRow[icol] = 1.0;
        for (int l = 1; l <= n; ++l) pivotRow[l] *= pivinv;
        for (int l = 1; l <= m; ++l) b[icol][l] *= pivinv;
        for (int ll = 1; ll <= n; ++ll) {
            if (ll == icol) continue;
            double* row = a[ll].data();
            const double dum = row[icol];
            row[icol] = 0.0;
            for (int l = 1; l <= n; ++l) row[l] -= pivotRow[l] * dum;
            for (int l = 1; l <= m; ++l) b[ll][l] -= b[icol][l] * dum;
        }
    }
    for (int l = n; l >= 1; --l)
        if (indxr[l] != indxc[l])
            for (int k = 1; k <= n; ++k) std::swap(a[k][indxr[l]], a[k][indxc[l]]);
}

// Random Gaussian systems (regular): the rule's elimination against the plain one.
void BM_gaussjRule(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayDD original = randomMatrix(n, n, 4);
    TarrayDD a = original, b = newMatrix(n, 1);
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        int error = 0;
        gaussj(a, n, b, 1, error, true);
        benchmark::DoNotOptimize(a[1].data());
    }
}
BENCHMARK(BM_gaussjRule)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_gaussjPlain(benchmark::State& state) {
    const int n = int(state.range(0));
    const TarrayDD original = randomMatrix(n, n, 4);
    TarrayDD a = original, b = newMatrix(n, 1);
    std::vector<int> work;
    for (auto _ : state) {
        state.PauseTiming();
        a = original;
        state.ResumeTiming();
        plainGaussj(a, n, b, 1, work);
        benchmark::DoNotOptimize(a[1].data());
    }
}
BENCHMARK(BM_gaussjPlain)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
