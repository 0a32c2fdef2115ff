// Drawing graphs into the bitmap: 100 000 points (dots and mixed symbols), a polyline of
// 100 000 vertices, and the SVG export of the dots. A rendering runs on every resize step and
// settings change, so it must stay interactive (well below 0.2 s).
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include "benchkit.h"

#include "graphics/graphUnit.h"

namespace {
constexpr int npoints = 100000;

// A scatter of npoints on a spiral cloud, drawn as dots or as the sixteen symbols in turn.
grcontextP scatter(QImage& bitmap, bool symbols) {
    grcontextP grc = initgraph(&bitmap, nullptr, nullptr);
    TarrayD x = newVector(npoints), y = newVector(npoints);
    for (int i = 1; i <= npoints; ++i) {
        const double t = i * 0.001;
        x[i] = t * std::cos(7 * t) + std::sin(i * 12.9898);
        y[i] = t * std::sin(7 * t) + std::cos(i * 78.233);
    }
    if (symbols) {
        QStringList names;
        TarrayCol colors(npoints + 1);
        for (int i = 1; i <= npoints; ++i) {
            names << symbolname(i % 16);
            colors[i] = 0xFF000000u | TAlphaColor(i * 2654435761u & 0xFFFFFF);
        }
        plotxysymbols(grc.get(), x, y, 2, names, colors, false);
    } else {
        plotxydots(grc.get(), x, y, 0xFF0000FF, false);
    }
    grc->xlabeltext = "x";
    grc->ylabeltext = "y";
    autoscale(grc.get(), true, true);
    return grc;
}
}  // namespace

static void BM_DrawDots(benchmark::State& state) {
    benchApp();
    QImage bitmap(800, 600, QImage::Format_ARGB32_Premultiplied);
    grcontextP grc = scatter(bitmap, false);
    for (auto _ : state) drawgraph(grc.get());
}
BENCHMARK(BM_DrawDots)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_DrawSymbols(benchmark::State& state) {
    benchApp();
    QImage bitmap(800, 600, QImage::Format_ARGB32_Premultiplied);
    grcontextP grc = scatter(bitmap, true);
    for (auto _ : state) drawgraph(grc.get());
}
BENCHMARK(BM_DrawSymbols)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_DrawPolyline(benchmark::State& state) {
    benchApp();
    QImage bitmap(800, 600, QImage::Format_ARGB32_Premultiplied);
    grcontextP grc = initgraph(&bitmap, nullptr, nullptr);
    TarrayD x = newVector(npoints), y = newVector(npoints);
    for (int i = 1; i <= npoints; ++i) {
        x[i] = i;
        y[i] = std::sin(i * 0.01) + 0.1 * std::sin(i * 1.7);
    }
    addpolyline(grc.get(), x, y, 1, 0xFF0000FF, TStrokeDash::Solid, false);
    autoscale(grc.get(), false, true);
    for (auto _ : state) drawgraph(grc.get());
}
BENCHMARK(BM_DrawPolyline)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_SvgDots(benchmark::State& state) {
    benchApp();
    QImage bitmap(800, 600, QImage::Format_ARGB32_Premultiplied);
    grcontextP grc = scatter(bitmap, false);
    for (auto _ : state) {
        QString doc;
        grc->svg = true;
        grc->svgfile.openString(&doc);
        drawgraph(grc.get());
        grc->svgfile.close();
        grc->svg = false;
        benchmark::DoNotOptimize(doc.size());
    }
}
BENCHMARK(BM_SvgDots)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every graph context makes its preferences dialog (hidden) at once.
static void BM_Initgraph(benchmark::State& state) {
    benchApp();
    QImage bitmap(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grcontextP grc = initgraph(&bitmap, nullptr, nullptr);
        freegraph(grc);
    }
}
BENCHMARK(BM_Initgraph)->Unit(benchmark::kMillisecond)->Iterations(20);

// Series whose names are 10 000 characters long, as Plot > Graph draws four such columns: the
// legend shortens each name to the plot's width, the axis titles to the bitmap's. Before the
// shortening searched by halving, a rendering took some 30 seconds.
static void BM_DrawLongLegendNames(benchmark::State& state) {
    benchApp();
    QImage bitmap(541, 409, QImage::Format_ARGB32_Premultiplied);
    grcontextP grc = initgraph(&bitmap, nullptr, nullptr);
    const int length = int(state.range(0));
    TarrayD x = newVector(50), y = newVector(50);
    grc->legend = true;
    grc->legendcolors.assign(5, 0xFF0000FF);
    for (int s = 1; s <= 4; ++s) {
        for (int i = 1; i <= 50; ++i) {
            x[i] = i;
            y[i] = s * std::sin(i * 0.2);
        }
        addpolyline(grc.get(), x, y, 1, 0xFF0000FF, TStrokeDash::Solid, false);
        grc->legendstringlist << QString(length, QChar('a' + s));
    }
    grc->xlabeltext = QString(length, 'x');
    grc->ylabeltext = QString(length, 'y');
    autoscale(grc.get(), false, true);
    for (auto _ : state) drawgraph(grc.get());
}
BENCHMARK(BM_DrawLongLegendNames)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

BENCHMARK_MAIN();
