// Colour matrices: a grid of values shown as an image, one cell per value coloured by the
// context's colour map (colorscheme between colorscalemin and colorscalemax; values outside the
// limits, the missing code among them, come out white), stretched over a rectangle in data
// units, sharp or smoothed, optionally cut to a circle or to the ternary triangle.
#pragma once

#include "graphics/graphUnit.h"

// Masks of a Matrix object (its symbol field).
enum MatrixMask { maskNone = 0, maskCircle = 1, maskTriangle = 2 };

// Appends a Matrix object holding a copy of m[1..nr][1..nc] (nr = length of m - 1, nc = length
// of row 0 - 1; every row as long as row 0) over the rectangle with left edge x1, bottom y1,
// right x2 and top y2: row 1 at the top, column 1 at the left. mask: maskNone, maskCircle (the
// circle of radius 90 about the origin) or maskTriangle (the ternary triangle with corners
// (0, 0.05), (1, 0.05), (0.5, sqrt 3/2 + 0.05)); smooth interpolates between cells. The
// extent must not be empty (x1 != x2, y1 != y2).
void addmatrix(grcontext* grc, const TarrayDD& m, int tag, double x1, double y1, double x2,
               double y2, int mask, bool smooth);

// Draws a Matrix object: the visible part of the cell image stretched over the plot area from
// the image's first visible pixel, everything else of the bitmap (margins, and whatever was
// drawn before) painted white; the grid, later layers and the axes come after it. In SVG an
// image element with the cropped cell image as Base64 PNG (and a clip path for a mask).
void drawmatrix(grcontext* grc, int index, TCanvas& canvas);
