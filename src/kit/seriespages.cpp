/*
 * Writes columns of text, which may differ in length, into a result grid.
 */
#include "kit/seriespages.h"

#include <algorithm>

#include "platform/resultgrid.h"

void fillSeriesGrid(TResultGrid* grid, const std::vector<QStringList>& cells) {
    int rows = 0;
    // Columns of 3, 5 and 4 cells give a grid of 5 rows.
    for (const QStringList& c : cells) rows = std::max(rows, int(c.size()));
    grid->BeginUpdate();
    grid->resetGrid(int(cells.size()), rows);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[std::size_t(c)].size(); ++r)
            grid->setCells(c, r, cells[std::size_t(c)][r]);
    grid->EndUpdate();
}
