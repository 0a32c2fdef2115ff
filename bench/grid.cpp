// The main grid at 100 000 rows x 50 columns: filling it and scrolling through it.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <QScrollBar>
#include "benchkit.h"

#include "platform/grid.h"

namespace {
constexpr int rows = 100000, cols = 50;

void fill(TGrid& g) {
    g.BeginUpdate();
    g.setRowCount(rows + 3);
    g.setColumnCount(cols + 4);
    for (int r = 3; r < rows + 3; ++r)
        for (int c = 4; c < cols + 4; ++c) g.setCells(c, r, QString::number(r * 0.5 + c));
    g.EndUpdate();
}
}  // namespace

static void BM_GridFill(benchmark::State& state) {
    benchApp();
    for (auto _ : state) {
        TGrid g;
        g.resize(1000, 700);
        fill(g);
        benchmark::DoNotOptimize(g.Cells(10, 1000));
    }
}
BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(3);

// One scroll step repaints the visible cells.
static void BM_GridScrollPage(benchmark::State& state) {
    benchApp();
    TGrid g;
    g.resize(1000, 700);
    fill(g);
    g.show();
    QApplication::processEvents();
    int pos = 0;
    for (auto _ : state) {
        pos = (pos + 997) % rows;
        g.verticalScrollBar()->setValue(pos);
        g.viewport()->repaint();
    }
}
BENCHMARK(BM_GridScrollPage)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
