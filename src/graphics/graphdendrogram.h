// Pieces of tree drawings (dendrograms and rectangular trees) built from the engine's objects.
#pragma once

#include <QString>

#include "graphics/graphUnit.h"

// One join of a tree hanging from its bar: the bar (leftx, level)-(rightx, level) and the two
// stems down (or up) to the children's levels, (leftx, level)-(leftx, leftLevel) and
// (rightx, level)-(rightx, rightLevel); solid lines in layer tag.
void adddendrojoin(grcontext* grc, int tag, TAlphaColor color, double leftx, double rightx,
                   double level, double leftLevel, double rightLevel);

// The width in pixels of a text in the graph's font (as drawn into its bitmap).
double graphtextwidth(const grcontext* grc, const QString& text);
// The height in pixels of a line of text in the graph's font.
double graphtextheight(const grcontext* grc);
