// Edit > Remove of many whole columns or rows in the main window: blocks of marked columns of
// tables of 100 000 columns and blocks of marked rows of a table of 2 000 000 rows. The time
// should grow with the cells moved, not with the number of columns or rows removed.
#include <benchmark/benchmark.h>

#include <QString>
#include <chrono>
#include <vector>

#include "benchkit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"

namespace {
// Fills data rows x data columns of the main grid with short numbers, its attribute cells as a
// paste leaves them.
void fillTable(TmainForm& form, int rows, int cols) {
    TGrid& g = *form.MainGrid;
    g.BeginUpdate();
    g.setRowCount(rows + 3);
    g.setColumnCount(cols + 4);
    for (int c = 4; c < cols + 4; ++c) {
        g.setCells(c, 1, "-");
        g.setCells(c, 2, QString::number(c - 3));
    }
    std::vector<QString> line(std::size_t(cols) + 4);
    for (int r = 3; r < rows + 3; ++r) {
        line[1] = "Black";
        line[2] = "Dot";
        line[3] = QString::number(r - 2);
        for (int c = 4; c < cols + 4; ++c) line[std::size_t(c)] = QString::number((r + c) % 1000);
        g.setRowCells(r, std::vector<QString>(line));
    }
    g.EndUpdate();
}

// Marks count positions from first on, in blocks of block neighbours with a gap of gap after
// each.
std::vector<int> blocks(int first, int count, int block, int gap) {
    std::vector<int> marked;
    marked.reserve(std::size_t(count));
    for (int at = first; int(marked.size()) < count; at += gap)
        for (int k = 0; k < block && int(marked.size()) < count; ++k) marked.push_back(at++);
    return marked;
}

// Edit > Remove on the selection, timed alone (filling and freeing the table are not).
double removeSeconds(TmainForm& form) {
    const auto start = std::chrono::steady_clock::now();
    form.MenuItemRemoveClick();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Arguments: data rows, data columns, rows or columns removed, block length (the gap as long).
// Marks them from the first data row or column on and times Edit > Remove.
void removeBlocks(benchmark::State& state, bool columns) {
    benchApp();
    const int rows = int(state.range(0)), cols = int(state.range(1));
    const int count = int(state.range(2)), block = int(state.range(3));
    for (auto _ : state) {
        TmainForm form;
        fillTable(form, rows, cols);
        TGrid& g = *form.MainGrid;
        if (columns) {
            form.MainGridFixedCellClick(4, 0);
            g.selectColumns(blocks(4, count, block, block));
        } else {
            form.MainGridFixedCellClick(0, 3);
            g.selectRows(blocks(3, count, block, block));
        }
        state.SetIterationTime(removeSeconds(form));
        if (g.RowCount() + g.ColumnCount() != rows + cols + 7 - count)
            state.SkipWithError("not removed");
        form.dirtyflag = false;
    }
}

void BM_RemoveColumns(benchmark::State& state) {
    removeBlocks(state, true);
}
BENCHMARK(BM_RemoveColumns)
    ->Args({20, 100'000, 10'000, 1000})
    ->Args({20, 100'000, 40'000, 1000})
    ->Args({20, 100'000, 40'000, 1})
    ->Args({200, 100'000, 10'000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

void BM_RemoveRows(benchmark::State& state) {
    removeBlocks(state, false);
}
BENCHMARK(BM_RemoveRows)
    ->Args({2'000'000, 5, 100'000, 1000})
    ->Args({2'000'000, 5, 100'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
}  // namespace

int main(int argc, char** argv) {
    return windowBenchMain(argc, argv);
}
