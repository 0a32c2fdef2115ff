// One frame of the surface plot: a 100 x 100 matrix (a hill beside a valley, so that the
// surface hides part of itself and of the grids) drawn in the window's view at its default size,
// in the styles "Colored", "Lighted" and "Colored+lighted" (arguments 0, 1, 2). The view redraws on
// every step of a turn with the mouse, so a frame must stay well below the 40 ms of a fluid turn.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <cmath>
#include <memory>

#include "analyses/plots/surfaceUnit.h"
#include "benchkit.h"

namespace {

std::unique_ptr<TsurfaceForm> surfaceWindow(int style) {
    benchApp();
    auto w = std::make_unique<TsurfaceForm>(nullptr);
    constexpr int n = 100;
    w->arr = std::make_unique<Tmyarray>();
    w->arr->numrows = n;
    w->arr->numcolumns = n;
    w->arr->arr = newMatrix(n, n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
            const double x = (r - 50.5) / 15, y = (c - 50.5) / 15;
            w->arr->arr[size_t(r)][size_t(c)] =
                std::exp(-(x - 1) * (x - 1) - y * y) - std::exp(-(x + 1) * (x + 1) - y * y);
        }
    w->GenerateMesh();
    w->shadingCombo->setCurrentIndex(style);
    w->buildscene();
    w->setcamera();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

}  // namespace

static void BM_SurfaceFrame(benchmark::State& state) {
    const auto w = surfaceWindow(int(state.range(0)));
    for (auto _ : state) {
        const QImage image = w->viewport->screenshot();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["width"] = w->viewport->width();
    state.counters["height"] = w->viewport->height();
}
BENCHMARK(BM_SurfaceFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
