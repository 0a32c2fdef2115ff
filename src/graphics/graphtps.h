// Thin-plate spline deformation grid: a regular grid over a rectangle mapped through the spline
// that takes one landmark configuration exactly onto another, each grid cell a polygon,
// optionally coloured by the spline's local area expansion.
#pragma once

#include "graphics/graphUnit.h"

// Fits the thin-plate spline taking the source landmarks (x1[k], y1[k]) onto the targets
// (x2[k], y2[k]), k = 1..n (core fitthinplate; a singular configuration shows gaussj's message
// and the partly reduced solution is used), maps the ngrid x ngrid nodes of the rectangle
// xmin..xmax, ymin..ymax through it and appends the (ngrid - 1)^2 cells as Polygons in layer 0,
// outlined blue, row of cells by row (i, then j), corners (i, j), (i + 1, j), (i + 1, j + 1),
// (i, j + 1). With expansion each cell is filled from the colour map at the expansion factor
// |det J| at its centre (fillColor grey, colour-mapped), the context's colour scale is switched
// on and its limits set to the least and greatest factor of all ngrid^2 nodes' cells; without,
// the cells have no fill of their own and the colour scale is switched off. It neither scales
// nor draws. Fewer than 2 grid lines give no cells.
void tpsgrid(grcontext* grc, const TarrayD& x1, const TarrayD& y1, const TarrayD& x2,
             const TarrayD& y2, int n, bool expansion, double xmin, double ymin, double xmax,
             double ymax, int ngrid);
