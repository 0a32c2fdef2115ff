// The scatter plot of an ordination (principal coordinates and components, correspondence
// analyses, non-metric scaling, discriminant axes, ...): the rows' points with their symbols
// and colours, their names, and the group overlays the user chose.
#pragma once

#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/colors.h"
#include "graphics/graphUnit.h"

// The layers of the rows' plot. Windows draw them in orders of their own, and the order is
// what the painting and the exported SVG follow.
enum class OrdinationLayer { Points, Labels, Ellipses, Hulls, GroupLabels, Mst };

struct OrdinationOverlays {
    bool ellipses = false;     // "95% ellipses"
    bool hulls = false;        // "Convex hulls"
    bool mst = false;          // "Min. spanning tree"
    bool labels = false;       // "Row labels"
    bool grouplabels = false;  // "Group labels"
    TAlphaColor labelColor = claBlue;
    // The layers drawn, in order. Points and Labels are drawn whenever listed (the labels shown
    // with labels); the others when also chosen above.
    std::vector<OrdinationLayer> order = {OrdinationLayer::Points,      OrdinationLayer::Labels,
                                          OrdinationLayer::Ellipses,    OrdinationLayer::Hulls,
                                          OrdinationLayer::GroupLabels, OrdinationLayer::Mst};
};

// What the layers draw for each point (index 1..n as x and y; names and symbols from 0):
// a data matrix's rows, or a part of them (the rows an analysis scored).
struct OrdinationRows {
    const QStringList& names;
    const QStringList& symbols;
    const TarrayCol& colors;
    const TarrayI& groups;  // group column 1's numbers
    int numgroups = 0;
    const QStringList& groupnames;
};
OrdinationRows ordinationRows(const Tmyarray& arr);

// Adds the layers of overlays.order for the points x[1..n], y[1..n]: the symbols and colours
// (plotxysymbols, tag 1), the names in labelColor (visible with labels), the 95 % ellipses, the
// convex hulls, the labels of group column 1 and the minimum spanning tree. No flip.
void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const OrdinationRows& rows,
                    const OrdinationOverlays& overlays);
void plotordination(grcontext* grc, const TarrayD& x, const TarrayD& y, const Tmyarray& arr,
                    const OrdinationOverlays& overlays);
