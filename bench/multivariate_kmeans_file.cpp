// K-means of 20 000 rows x 10 columns into 5 clusters along the whole road of a user: the table
// in the program's own format (about 1.3 MB) opened for the first time in the process
// (BM_kmeans_first_open, one iteration: run it alone), opened again (BM_kmeans_file_open), and
// opened, selected, clustered in the K-means window and its table written out as the driver
// writes it, for the first time in the process (BM_kmeans_first_run, one iteration: run it
// alone) and again (BM_kmeans_file_run). A first run starts where a user starts: the program
// up, its main window once shown (as the R script's time leaves out R's start); the
// BM_..._cold variants time that first window too. Run each first one alone, e.g.
// --benchmark_filter='BM_kmeans_first_run/'; the counter "faults" is the run's page faults.
//
// The file is made once, at $VORN_BENCH_KMEANS_FILE or /tmp/vorn_bench_kmeans_20000x10.dat;
// multivariate_kmeans_file.R reads the same file, runs kmeans and writes every item's cluster.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <random>

#include <sys/resource.h>

#include "benchdriver.h"
#include "benchkit.h"
#include "main/mainUnit.h"

namespace {

// Normal deviates around five centres, written with six significant digits: the type row, the
// name row, then colour, symbol, name and values, every cell followed by a TAB.
QString kmeansFile() {
    QString path = qEnvironmentVariable("VORN_BENCH_KMEANS_FILE");
    if (path.isEmpty()) path = "/tmp/vorn_bench_kmeans_20000x10.dat";
    if (QFileInfo(path).isFile()) return path;
    const int m = 20000, n = 10;
    std::mt19937 gen(5);
    std::normal_distribution<double> normal;
    QByteArray out = ":\t\t\t";
    for (int j = 1; j <= n; ++j) out += "-\t";
    out += "\r\n\t\t\t";
    for (int j = 1; j <= n; ++j) out += "v" + QByteArray::number(j) + "\t";
    out += "\r\n";
    for (int i = 1; i <= m; ++i) {
        const int centre = i % 5;
        out += "Black\tDot\tr" + QByteArray::number(i) + "\t";
        for (int j = 1; j <= n; ++j)
            out += QByteArray::number(normal(gen) + 4.0 * ((centre + j) % 5 == 0), 'g', 6) + "\t";
        out += "\r\n";
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size()) std::abort();
    return path;
}

// What the program does at start before a user can open a file: its main window made and
// shown once (the first one loads the style's icons and the image plugins behind them).
void startProgram() {
    TmainForm form;
    form.show();
    QCoreApplication::processEvents();
}

// The page faults of the process so far: a first run's fresh memory costs one per 4 KB page
// (shown as the counter "faults").
double pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_minflt + u.ru_majflt);
}

void openOnce(benchmark::State&, const QString& path) {
    TmainForm form;
    form.openfile(path);
    benchmark::DoNotOptimize(form.dirtyflag);
    form.dirtyflag = false;
}

void runKmeans(benchmark::State& state, const QString& path) {
    const QString text = driverText({"--open", path, "--select", "all", "--answer", "5",
                                     "--command", "Multivariate>Clustering>K-means"});
    if (!text.contains("r20000")) state.SkipWithError("no clusters written");
    benchmark::DoNotOptimize(text.size());
}

// The road once or again in the process: after the program's start (started) or with it, the
// run's page faults counted.
void roadTimes(benchmark::State& state, void (*road)(benchmark::State&, const QString&),
               bool started) {
    const QString path = kmeansFile();
    benchApp();
    if (started) startProgram();
    const double faults = pageFaults();
    for (auto _ : state) road(state, path);
    state.counters["faults"] = (pageFaults() - faults) / double(state.iterations());
}

void firstTime(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);
}

void again(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

void BM_kmeans_first_open(benchmark::State& state) {
    roadTimes(state, openOnce, true);
}
BENCHMARK(BM_kmeans_first_open)->Apply(firstTime);

void BM_kmeans_first_open_cold(benchmark::State& state) {
    roadTimes(state, openOnce, false);
}
BENCHMARK(BM_kmeans_first_open_cold)->Apply(firstTime);

void BM_kmeans_file_open(benchmark::State& state) {
    roadTimes(state, openOnce, false);
}
BENCHMARK(BM_kmeans_file_open)->Apply(again);

void BM_kmeans_first_run(benchmark::State& state) {
    roadTimes(state, runKmeans, true);
}
BENCHMARK(BM_kmeans_first_run)->Apply(firstTime);

void BM_kmeans_first_run_cold(benchmark::State& state) {
    roadTimes(state, runKmeans, false);
}
BENCHMARK(BM_kmeans_first_run_cold)->Apply(firstTime);

void BM_kmeans_file_run(benchmark::State& state) {
    roadTimes(state, runKmeans, false);
}
BENCHMARK(BM_kmeans_file_run)->Apply(again);

}  // namespace

int main(int argc, char** argv) {
    return driverBenchMain(argc, argv);
}
