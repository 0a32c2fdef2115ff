// SVG export of a whole graph: drawgraph with the svg switch set writes the document.
#include <QFile>

#include "graphics/bitmapexport.h"
#include "graphics/graphUnit.h"
#include "platform/paintbox.h"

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

bool issvgfilename(const QString& fileName) {
    const QString name = fileName.mid(fileName.lastIndexOf('/') + 1);
    const int dot = int(name.lastIndexOf('.'));
    return dot >= 0 && name.mid(dot) == QStringLiteral(".svg");
}

bool savegraphfile(grcontext* grc, const QString& fileName, QString* error) {
    if (!grc) return false;
    if (issvgfilename(fileName)) {
        const bool ok = savegraphsvg(grc, fileName, error);
        if (grc->paintbox) grc->paintbox->update();  // the SVG pass drew the bitmap too
        return ok;
    }
    // A graph that cannot be drawn gives no picture file of any kind.
    const QString problem = graphproblem(grc);
    if (!problem.isEmpty() || !grc->bitmap) {
        if (error) *error = QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, problem);
        return false;
    }
    return savebitmapfile(*grc->bitmap, fileName, error);
}
