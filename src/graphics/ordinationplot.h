// The scatter plot of an ordination (principal coordinates, non-metric scaling, ...): the rows'
// points with their symbols and colours, their names, and the group overlays the user chose.
#pragma once

#include "core/arrays.h"
#include "graphics/graphUnit.h"

struct OrdinationOverlays {
    bool ellipses = false;     // "95% ellipses"
    bool hulls = false;        // "Convex hulls"
    bool mst = false;          // "Min. spanning tree"
    bool labels = false;       // "Row labels"
    bool grouplabels = false;  // "Group labels"
};

// Adds, in this order, the points x[1..n], y[1..n] (plotxysymbols, tag 1, the rows' symbols and
// colours), the row names in blue (visible with labels), and when chosen the 95 % ellipses, the
// convex hulls, the labels of group column 1 and the minimum spanning tree. No flip.
void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const Tmyarray& arr,
                    const OrdinationOverlays& overlays);
