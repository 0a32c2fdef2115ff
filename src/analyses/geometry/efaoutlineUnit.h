// The outline drawing the elliptic Fourier windows share: an outline rebuilt from its harmonics
// as one unfilled blue polygon, on axes of equal span.
#pragma once

#include "core/arrays.h"

struct grcontext;

// Rebuilds 100 points from harmonics 1..nharm of a, b, c, d and the offsets (efainverse),
// appends them as one Polygon on layer 0 (opaque blue outline, transparent fill, solid), then
// autoscales and widens the narrower axis about its centre to the span of the wider one.
void plotefaoutline(grcontext* grc, int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c,
                    const TarrayD& d, double a0, double c0);
