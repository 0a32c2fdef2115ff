// SVG export of a whole graph: drawgraph with the svg switch set writes the document.
#include <QFile>

#include "graphics/graphUnit.h"

bool savegraphsvg(grcontext* grc, const QString& fileName, QString* error) {
    // A graph that cannot be drawn writes no file at all, rather than an empty one.
    const QString problem = graphproblem(grc);
    if (!problem.isEmpty()) {
        if (error) *error = QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, problem);
        return false;
    }
    grc->svg = true;
    bool ok = grc->svgfile.open(fileName);
    if (!ok) {
        if (error) *error = grc->svgfile.errorString();
    } else {
        drawgraph(grc);
        grc->svgfile.close();
        ok = !grc->svgfile.failed();
        if (!ok) {
            if (error)
                *error = QStringLiteral("Error writing file \"%1\". %2")
                             .arg(fileName, grc->svgfile.errorString());
            QFile::remove(fileName);  // a part of a document is no picture
        }
    }
    grc->svgfile.close();
    grc->svg = false;
    return ok;
}
