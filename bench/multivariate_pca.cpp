// Principal components analysis: the analysis of a 2000 x 500 data matrix (decomposition of the
// centred matrix and the scores on every component, as R's prcomp computes them), the
// bootstrap of 1000 replicates of a 200 x 50 matrix, and the bootstrap of wide matrices of five
// rows and 500 to 10 000 columns. multivariate_pca_prcomp.R times prcomp on
// data of the same kind and size; multivariate_pca_compare.sh runs both, one after the other.
//
// The whole road of a user: a 2000 x 500 table in the program's own format (about 9 MB) opened
// (BM_pca_file_open), then opened, selected, analysed in the PCA window and every page written
// out as the driver writes it, the million scores included (BM_pca_file_run). The file is made
// once, at $VORN_BENCH_PCA_FILE or /tmp/vorn_bench_pca_2000x500.dat;
// multivariate_pca_file.R reads the same file, runs prcomp and writes every score.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "analyses/multivariate/pcaCalc.h"
#include "benchdriver.h"
#include "benchkit.h"
#include "core/random.h"
#include "main/mainUnit.h"

namespace {

// Normal deviates with a few strong directions, so that the spectrum is not flat.
Tmyarray data(int m, int n) {
    std::mt19937 gen(1);
    std::normal_distribution<double> normal;
    Tmyarray t;
    t.numrows = m;
    t.numcolumns = n;
    t.arr = newMatrix(m, n);
    for (int i = 1; i <= m; ++i) {
        const double f1 = normal(gen), f2 = normal(gen);
        for (int j = 1; j <= n; ++j)
            t.arr[i][j] = normal(gen) + 3.0 * f1 * (j % 7) / 7.0 + 2.0 * f2 * (j % 5) / 5.0;
    }
    for (int j = 1; j <= n; ++j) t.colnames << QString::number(j);
    t.group1nums = TarrayI(std::size_t(m) + 1, 1);
    t.numgroups1 = 1;
    return t;
}

void BM_pca(benchmark::State& state) {
    const int m = int(state.range(0)), n = int(state.range(1));
    const Tmyarray t = data(m, n);
    pca::Options o;
    o.matrix = state.range(2) ? pca::MatrixType::Correlation : pca::MatrixType::VarianceCovariance;
    for (auto _ : state) {
        const pca::Analysis a = pca::analyse(t, o);
        const TarrayDD s = pca::scoreMatrix(a, false);
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_pca)
    ->Args({2000, 500, 0})
    ->Args({2000, 500, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_pca_bootstrap(benchmark::State& state) {
    const int m = int(state.range(0)), n = int(state.range(1)), B = int(state.range(2));
    pca::Options o;
    o.bootn = B;
    const pca::Analysis a = pca::analyse(data(m, n), o);
    rtlRandSeed(1);
    for (auto _ : state) {
        const pca::BootstrapResult b =
            pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, B);
        benchmark::DoNotOptimize(b.eiglo.data());
    }
}
BENCHMARK(BM_pca_bootstrap)
    ->Args({200, 50, 1000})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Wide data, fewer rows than columns, as landmark and outline windows give it: 100 replicates of
// five rows and 500 to 2000 columns, and one replicate of 2500 to 10 000 columns (the window's
// limit): the growth with the columns. Before each replicate formed all N axes (about 5 N^2
// operations, N^2 values): 0.64, 3.7 and 23.5 s of CPU for the first three, 40 s and 0.8 GB for
// the last; now the growth is linear.
BENCHMARK(BM_pca_bootstrap)
    ->Args({5, 500, 100})
    ->Args({5, 1000, 100})
    ->Args({5, 2000, 100})
    ->Args({5, 2500, 1})
    ->Args({5, 5000, 1})
    ->Args({5, 10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

// The data of data(2000, 500) written in the own format with six significant digits: the type
// row, the name row, then colour, symbol, name and values, every cell followed by a TAB.
QString pcaFile() {
    QString path = qEnvironmentVariable("VORN_BENCH_PCA_FILE");
    if (path.isEmpty()) path = "/tmp/vorn_bench_pca_2000x500.dat";
    if (QFileInfo(path).isFile()) return path;
    const Tmyarray t = data(2000, 500);
    QByteArray out = ":\t\t\t";
    for (int j = 1; j <= t.numcolumns; ++j) out += "-\t";
    out += "\r\n\t\t\t";
    for (int j = 1; j <= t.numcolumns; ++j) out += "v" + QByteArray::number(j) + "\t";
    out += "\r\n";
    for (int i = 1; i <= t.numrows; ++i) {
        out += "Black\tDot\tr" + QByteArray::number(i) + "\t";
        for (int j = 1; j <= t.numcolumns; ++j)
            out += QByteArray::number(t.arr[i][j], 'g', 6) + "\t";
        out += "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) std::abort();
    return path;
}

void BM_pca_file_open(benchmark::State& state) {
    benchApp();
    const QString path = pcaFile();
    for (auto _ : state) {
        TmainForm form;
        form.openfile(path);
        benchmark::DoNotOptimize(form.dirtyflag);
        form.dirtyflag = false;
    }
}
BENCHMARK(BM_pca_file_open)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_pca_file_run(benchmark::State& state) {
    benchApp();
    const QString path = pcaFile();
    for (auto _ : state) {
        const QString text = driverText({"--open", path, "--select", "all", "--command",
                                         "Multivariate>Ordination>Principal components (PCA)"});
        if (!text.contains("PC 500")) state.SkipWithError("no scores written");
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_pca_file_run)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    return driverBenchMain(argc, argv);
}
