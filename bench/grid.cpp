// The main grid at 100 000 rows x 50 columns: filling it and scrolling through it. Whole-column
// selections of 10 000 to 100 000 columns: selecting and reading them grows with the columns.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <QScrollBar>
#include <numeric>
#include "benchkit.h"

#include "main/gridrange.h"
#include "main/mainUnit.h"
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

// The grid's letters of data column n ("A" for 1).
static QString columnLetters(int n) {
    QString s;
    for (; n > 0; n = (n - 1) / 26) s.prepend(QChar('A' + (n - 1) % 26));
    return s;
}

// 10 000 to 100 000 whole columns (the grid's limit), fitted to a line.
static void wholeColumnCounts(benchmark::internal::Benchmark* b) {
    b->Arg(10'000)->Arg(20'000)->Arg(40'000)->Arg(100'000);
    b->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

// Selecting n whole columns as one list (as the driver's "A:..." and the restoring of a
// selection after a change of the table do) and reading them as the commands and analyses do:
// every column asked for once, and the list of the marked ones.
static void BM_GridWholeColumns(benchmark::State& state) {
    benchApp();
    const int n = int(state.range(0));
    TGrid g;
    g.setRowCount(13);
    g.setColumnCount(n + 4);
    g.setFixedRows(3);
    g.setFixedColumns(4);
    g.setSelectionMode(TGridSelectionMode::WholeColumns);
    std::vector<int> cols(std::size_t(n), 0);
    std::iota(cols.begin(), cols.end(), 4);
    for (auto _ : state) {
        g.selectColumns(cols);
        int marked = 0;
        for (int c = 0; c < n + 4; ++c) marked += g.isColumnMarked(c) ? 1 : 0;
        marked += int(g.markedColumns().size());
        if (marked != 2 * n) state.SkipWithError("not every column marked");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_GridWholeColumns)->Apply(wholeColumnCounts);

// The same columns of a table of three rows in the main window, selected as the driver selects
// them and read by getcolumns, the road of every analysis that takes whole columns.
static void BM_MainWindowWholeColumns(benchmark::State& state) {
    benchApp();
    const int n = int(state.range(0));
    TmainForm form;
    QString tsv;
    for (int i = 0; i < 3; ++i) {
        for (int j = 1; j <= n; ++j) tsv += QString::number(i + j) + (j < n ? "\t" : "\n");
    }
    form.MainGrid->pasteText(tsv, 4, 3);
    const QString range = "A:" + columnLetters(n);
    for (auto _ : state) {
        selectGridRange(form, range);
        TcolumnsP columns;
        if (!form.getcolumns(columns) || columns->numcolumns != n)
            state.SkipWithError("columns not read");
    }
    state.SetComplexityN(n);
    form.dirtyflag = false;
}
BENCHMARK(BM_MainWindowWholeColumns)->Apply(wholeColumnCounts);

BENCHMARK_MAIN();
