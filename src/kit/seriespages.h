// A small piece the time-series windows share: filling a result grid from its cells.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"

class TResultGrid;

// Sizes the grid to the cells (cells[col][row], the longest column giving the rows) and writes
// them; cells a column does not reach stay empty.
void fillSeriesGrid(TResultGrid* grid, const std::vector<QStringList>& cells);
