// Small pieces the time-series windows share: their graph colours and filling a result grid
// from its cells.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"

class TResultGrid;

namespace seriescolor {
inline constexpr TAlphaColor blue = 0xFF0000FF;
inline constexpr TAlphaColor red = 0xFFFF0000;
inline constexpr TAlphaColor green = 0xFF008000;
inline constexpr TAlphaColor black = 0xFF000000;
}  // namespace seriescolor

// Sizes the grid to the cells (cells[col][row], the longest column giving the rows) and writes
// them; cells a column does not reach stay empty.
void fillSeriesGrid(TResultGrid* grid, const std::vector<QStringList>& cells);
