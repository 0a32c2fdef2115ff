// Ordinary kriging of 500 scattered points onto a 100 x 100 matrix: the semivariogram fit of the
// Optimize button (4 x 1001 least-squares fits), the matrix with its standard errors from the
// fitted model (BM_kriging), and the whole road of a user (BM_gridding_file_run): the table
// opened, the Gridding window started on it, the model fitted, the matrix computed and every
// page written out as the driver writes it, the 10 000 values included.
//
// The points are made once and written in the program's own format at $VORN_BENCH_KRIGING_FILE
// or /tmp/vorn_bench_kriging_500.dat; geometry_kriging_gstat.R reads the same file and does the
// same with gstat (plane removed by lm, variogram, fit.variogram, krige onto the same nodes).
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "analyses/geometry/griddingCalc.h"
#include "benchdriver.h"
#include "benchkit.h"

namespace {

// A trend plane, a smooth surface and noise at 500 uniform points in 100 x 100.
Tmyarray krigingData() {
    std::mt19937 gen(20261215);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    std::normal_distribution<double> noise(0.0, 0.5);
    Tmyarray t;
    t.numrows = 500;
    t.numcolumns = 3;
    t.arr = newMatrix(t.numrows, 3);
    for (int i = 1; i <= t.numrows; ++i) {
        const double x = u(gen), y = u(gen);
        t.arr[i][1] = x;
        t.arr[i][2] = y;
        t.arr[i][3] =
            10 + 0.05 * x - 0.03 * y + 3 * std::sin(x / 15) * std::cos(y / 20) + noise(gen);
        t.rownames << "p" + QString::number(i);
    }
    t.colnames << "x"
               << "y"
               << "z";
    return t;
}

// The points rounded as the file keeps them (six significant digits), so that the
// computation benchmarks work on the numbers that the file road reads.
QString krigingFile() {
    QString path = qEnvironmentVariable("VORN_BENCH_KRIGING_FILE");
    if (path.isEmpty()) path = "/tmp/vorn_bench_kriging_500.dat";
    if (QFileInfo(path).isFile()) return path;
    const Tmyarray t = krigingData();
    QByteArray out = ":\t\t\t-\t-\t-\t\r\n\t\t\tx\ty\tz\t\r\n";
    for (int i = 1; i <= t.numrows; ++i) {
        out += "Black\tDot\tp" + QByteArray::number(i) + "\t";
        for (int j = 1; j <= 3; ++j) out += QByteArray::number(t.arr[i][j], 'g', 6) + "\t";
        out += "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) std::abort();
    return path;
}

Tmyarray krigingRounded() {
    Tmyarray t = krigingData();
    for (int i = 1; i <= t.numrows; ++i)
        for (int j = 1; j <= 3; ++j)
            t.arr[i][j] = QByteArray::number(t.arr[i][j], 'g', 6).toDouble();
    return t;
}

void BM_kriging_optimize(benchmark::State& state) {
    const gridding::Points p = gridding::prepare(krigingRounded());
    const gridding::Bins b = gridding::calcbins(p.dvec, p.svec, 10);
    for (auto _ : state) {
        const gridding::Optimum o = gridding::optimize(b);
        benchmark::DoNotOptimize(o.best.range);
    }
}
BENCHMARK(BM_kriging_optimize)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_kriging(benchmark::State& state) {
    const int size = int(state.range(0));
    const gridding::Points p = gridding::prepare(krigingRounded());
    gridding::Options o;
    o.method = gridding::kriging;
    o.model = gridding::optimize(gridding::calcbins(p.dvec, p.svec, 10)).best;
    for (auto _ : state) {
        const gridding::GridResult g = gridding::interpolate(p, o, size, size);
        benchmark::DoNotOptimize(g.grd[1][1]);
    }
}
BENCHMARK(BM_kriging)->Arg(100)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_gridding_file_run(benchmark::State& state) {
    benchApp();
    const QString path = krigingFile();
    for (auto _ : state) {
        const QString text =
            driverText({"--open", path, "--select", "all", "--command",
                        "Geometry>Points with z values (2D+z)>Gridding", "--click", "optimButton",
                        "--set", "krigingRadio=1", "--click", "computeButton"});
        if (!text.contains("Mean squared error")) state.SkipWithError("no pages written");
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_gridding_file_run)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return driverBenchMain(argc, argv);
}
