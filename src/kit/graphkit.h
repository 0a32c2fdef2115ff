// Helpers of the graph pages of analysis and Plot-menu windows, on the engine's context.
#pragma once

#include <QSize>

#include "graphics/graphUnit.h"

// The first size of a window whose single graph page keeps its paint box 20 pixels taller than
// wide (a circle or a net with equal scales on both axes): the box then opens 520 x 540, round,
// beside the 170-pixel options panel and above the foot panel.
inline constexpr QSize roundPlotWindowSize{700, 608};

// A range of zero width (all values equal, or a single position) is widened to either side by a
// tenth of its value (by 1 at zero) and the graph rescaled, so that the data still show: the
// engine draws nothing over an empty range.
void widenemptyranges(grcontext* grc);

struct Tcolumns;
// One legend entry per column, named after it, in the palette's colour (c - 1) mod 16; the
// legend is shown when there is more than one column.
void columnLegend(grcontext* grc, const Tcolumns& columns);
