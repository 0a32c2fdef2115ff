#include "analyses/geometry/efaoutlineUnit.h"

#include "core/colors.h"
#include "core/efa.h"
#include "graphics/graphUnit.h"

void plotefaoutline(grcontext* grc, int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c,
                    const TarrayD& d, double a0, double c0) {
    constexpr int npts = 100;
    TarrayD px, py;
    efainverse(nharm, a, b, c, d, a0, c0, npts, px, py);
    grc->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *grc->grobjects.back();
    o.otyp = otype::Polygon;
    o.tag = 0;
    o.Color = claBlue;
    o.fillColor = 0;
    o.style = TStrokeDash::Solid;
    o.colormapped = false;
    o.pointlistx.assign(px.begin() + 1, px.begin() + 1 + npts);
    o.pointlisty.assign(py.begin() + 1, py.begin() + 1 + npts);
    autoscale(grc, true, true);
    const double sx = grc->xscaleend - grc->xscalestart;
    const double sy = grc->yscaleend - grc->yscalestart;
    if (sx > sy) {
        const double mid = (grc->yscalestart + grc->yscaleend) / 2;
        grc->yscalestart = mid - sx / 2;
        grc->yscaleend = mid + sx / 2;
    } else if (sy > sx) {
        const double mid = (grc->xscalestart + grc->xscaleend) / 2;
        grc->xscalestart = mid - sy / 2;
        grc->xscaleend = mid + sy / 2;
    }
    updatescale(grc);
}
