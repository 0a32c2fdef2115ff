#include "kit/graphkit.h"

#include <cmath>

void widenemptyranges(grcontext* grc) {
    auto widen = [](double& start, double& end) {
        if (start != end) return false;
        const double c = (start + end) / 2;
        const double d = c == 0 ? 1 : 0.1 * std::fabs(c);
        start = c - d;
        end = c + d;
        return true;
    };
    const bool x = widen(grc->xscalestart, grc->xscaleend);
    const bool y = widen(grc->yscalestart, grc->yscaleend);
    if (x || y) updatescale(grc);
}
