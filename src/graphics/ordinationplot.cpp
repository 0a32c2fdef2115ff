/*
 * Turns an ordination's scores into plot objects by walking the caller's list of layers and
 * handing each one to the matching graph routine. The list alone sets the order, and a layer
 * missing from it is not drawn even when its option is on.
 */
#include "graphics/ordinationplot.h"

// The result's lists are references into arr, so arr must outlive it; only the group count is a
// copy.
OrdinationRows ordinationRows(const Tmyarray& arr) {
    return {arr.rownames,   arr.rowsymbols, arr.rowcolors,
            arr.group1nums, arr.numgroups1, arr.group1names};
}

void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const OrdinationRows& rows,
                    const OrdinationOverlays& o) {
    // Element 0 is unused, so the point count is one less than the size.
    const int n = int(x.size()) - 1;
    for (const OrdinationLayer layer : o.order) {
        switch (layer) {
            case OrdinationLayer::Points:
                plotxysymbols(grc, x, y, 1, rows.symbols, rows.colors, false);
                break;
            case OrdinationLayer::Labels:
                // The names are added even with labels off; the flag is only passed along.
                plotlabels(grc, x, y, o.labelColor, rows.names, o.labels, false);
                break;
            case OrdinationLayer::Ellipses:
                if (o.ellipses) plotellipses(grc, x, y, rows.groups, rows.colors, false);
                break;
            case OrdinationLayer::Hulls:
                if (o.hulls)
                    plotconvexhulls(grc, x, y, rows.groups, rows.numgroups, rows.colors, false);
                break;
            case OrdinationLayer::GroupLabels:
                if (o.grouplabels) plotgrouplabels(grc, x, y, rows.groups, rows.groupnames, false);
                break;
            case OrdinationLayer::Mst:
                if (o.mst) plotmst(grc, x, y, n, false);
                break;
        }
    }
}

void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const Tmyarray& arr,
                    const OrdinationOverlays& o) {
    plotordination(grc, x, y, ordinationRows(arr), o);
}
