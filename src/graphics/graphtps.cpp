// Thin-plate spline deformation grid.
#include "graphics/graphtps.h"

#include <algorithm>

#include "core/colors.h"
#include "core/thinplate.h"

void tpsgrid(grcontext* grc, const TarrayD& x1, const TarrayD& y1, const TarrayD& x2,
             const TarrayD& y2, int n, bool expansion, double xmin, double ymin, double xmax,
             double ymax, int ngrid) {
    // This is set before the size check, so a call that yields no cells still switches the colour
    // scale on or off but leaves its limits as they were.
    grc->colorscale = expansion;
    const int g = ngrid;
    if (g < 2 || n < 1) return;
    const ThinPlateSpline s = fitthinplate(x1, y1, x2, y2, n);
    // g grid lines bound g - 1 cells: from 0 to 10 with 6 lines the step is 2.
    const double dx = (xmax - xmin) / (g - 1), dy = (ymax - ymin) / (g - 1);
    const auto at = [g](int i, int j) { return std::size_t(i) * std::size_t(g) + std::size_t(j); };
    std::vector<double> mx(std::size_t(g) * std::size_t(g)), my(mx.size()), factor(mx.size(), 0);
    for (int i = 0; i < g; ++i)
        for (int j = 0; j < g; ++j)
            thinplatemap(s, xmin + i * dx, ymin + j * dy, mx[at(i, j)], my[at(i, j)]);
    if (expansion) {
        for (int i = 0; i < g; ++i)
            for (int j = 0; j < g; ++j)
                factor[at(i, j)] =
                    thinplateexpansion(s, xmin + i * dx + dx / 2, ymin + j * dy + dy / 2);
        // The factors of the last row and column of nodes count here too, although no polygon uses
        // them.
        const auto [lo, hi] = std::minmax_element(factor.begin(), factor.end());
        grc->colorscalemin = *lo;
        grc->colorscalemax = *hi;
    }
    // Both loops stop one node short, because a cell needs its neighbours at i + 1 and j + 1: 3 x
    // 3 nodes give 4 polygons.
    for (int i = 0; i + 1 < g; ++i)
        for (int j = 0; j + 1 < g; ++j) {
            grc->grobjects.push_back(std::make_unique<grobject>());
            grobject& o = *grc->grobjects.back();
            o.otyp = otype::Polygon;
            o.tag = 0;
            o.Color = claBlue;
            o.colormapped = true;
            o.fillValue = expansion ? factor[at(i, j)] : 0;
            o.fillColor = expansion ? claGray : 0;
            // The corners run round the cell's edge; taking them in index order would make the
            // outline cross itself.
            for (const std::size_t k : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}) {
                o.pointlistx.push_back(mx[k]);
                o.pointlisty.push_back(my[k]);
            }
        }
}
