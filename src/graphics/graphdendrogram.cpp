/*
 * Composes tree joins from three lines in the engine's display list, bar first and then both
 * stems, and measures text through the shared metrics in the graph's own font, a line's height
 * being that of "0".
 */
#include "graphics/graphdendrogram.h"

#include "graphics/graphdraw.h"

void adddendrojoin(grcontext* grc, int tag, TAlphaColor color, double leftx, double rightx,
                   double level, double leftLevel, double rightLevel) {
    addline(grc, tag, color, leftx, level, rightx, level);
    addline(grc, tag, color, leftx, level, leftx, leftLevel);
    addline(grc, tag, color, rightx, level, rightx, rightLevel);
}

double graphtextwidth(const grcontext* grc, const QString& text) {
    return graphTextMetrics().textSize(graphdraw::graphfont(grc), text).width();
}

double graphtextheight(const grcontext* grc) {
    return graphTextMetrics().textSize(graphdraw::graphfont(grc), QStringLiteral("0")).height();
}
