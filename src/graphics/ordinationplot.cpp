#include "graphics/ordinationplot.h"

#include "core/colors.h"

void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const Tmyarray& arr,
                    const OrdinationOverlays& o) {
    const int n = int(x.size()) - 1;
    plotxysymbols(grc, x, y, 1, arr.rowsymbols, arr.rowcolors, false);
    plotlabels(grc, x, y, claBlue, arr.rownames, o.labels, false);
    if (o.ellipses) plotellipses(grc, x, y, arr.group1nums, arr.rowcolors, false);
    if (o.hulls) plotconvexhulls(grc, x, y, arr.group1nums, arr.numgroups1, arr.rowcolors, false);
    if (o.grouplabels) plotgrouplabels(grc, x, y, arr.group1nums, arr.group1names, false);
    if (o.mst) plotmst(grc, x, y, n, false);
}
