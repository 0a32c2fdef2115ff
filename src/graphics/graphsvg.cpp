// SVG export of a whole graph: drawgraph with the svg switch set writes the document.
#include "graphics/graphUnit.h"

bool savegraphsvg(grcontext* grc, const QString& fileName, QString* error) {
    grc->svg = true;
    bool ok = grc->svgfile.open(fileName);
    if (ok) {
        drawgraph(grc);
        grc->svgfile.close();
        ok = !grc->svgfile.failed();
    }
    if (!ok && error) *error = grc->svgfile.errorString();
    grc->svgfile.close();
    grc->svg = false;
    return ok;
}
