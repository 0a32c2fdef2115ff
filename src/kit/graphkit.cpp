/*
 * Adjusts a graph context before drawing: it opens up empty axis ranges and fills the legend from
 * the selected columns.
 */
#include "kit/graphkit.h"

#include <cmath>

void widenemptyranges(grcontext* grc) {
    auto widen = [](double& start, double& end) {
        if (start != end) return false;
        const double c = (start + end) / 2;
        // A range of 5 to 5 becomes 4.5 to 5.5, and 0 to 0 becomes -1 to 1. fabs keeps start below
        // end for negative values.
        const double d = c == 0 ? 1 : 0.1 * std::fabs(c);
        start = c - d;
        end = c + d;
        return true;
    };
    const bool x = widen(grc->xscalestart, grc->xscaleend);
    const bool y = widen(grc->yscalestart, grc->yscaleend);
    if (x || y) updatescale(grc);
}

void columnLegend(grcontext* grc, const Tcolumns& columns) {
    TAlphaColor palette[16];
    initcolors(palette);
    const int ncols = int(columns.columnlist.size());
    grc->legend = ncols > 1;
    grc->legendstringlist.clear();
    // Colours are indexed from 1, with slot 0 unused, while the legend strings start at 0.
    grc->legendcolors.assign(std::size_t(ncols) + 1, 0);
    for (int i = 1; i <= ncols; ++i) {
        grc->legendstringlist << columns.columnlist[std::size_t(i - 1)]->name;
        grc->legendcolors[std::size_t(i)] = palette[(i - 1) % 16];
    }
}
