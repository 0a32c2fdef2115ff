// End-to-end runs of the Plot-menu windows through the test driver on published data sets in
// tests/data: the printed pages and, where asked, the SVG files the driver writes.
#pragma once

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include "driver/driver.h"
#include "support/testkit.h"

// out holds the message boxes and each page's header and object count; the texts the driver
// prints of a page's graph and labels are kept apart in texts.
struct PlotRun {
    int rc = -1;
    QString out, err, texts;
    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }
};

inline QString plotData(const QString& name) {
    return QStringLiteral(VORN_TEST_DATA "/") + name;
}

inline PlotRun drivePlot(const QStringList& args) {
    PlotRun r;
    QTextStream out(&r.out), err(&r.err);
    r.rc = runDriver(args, out, err);
    out.flush();
    err.flush();
    QString pages;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        const bool text = (line.startsWith("graph ") && !line.startsWith("graph: ")) ||
                          line.startsWith("label: ") || line.startsWith("window label: ") ||
                          line.startsWith("side report: ");
        (text ? r.texts : pages) += line + '\n';
    }
    r.out = pages;
    return r;
}

// The text of the SVG file the driver wrote for the first page, and whether it is well-formed.
inline QString firstPageSvg(const QTemporaryDir& dir, bool* wellformed = nullptr) {
    QFile f(QDir(dir.path()).filePath("page1.svg"));
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QString s = QString::fromUtf8(f.readAll());
    if (wellformed) {
        QXmlStreamReader r(s);
        while (!r.atEnd()) r.readNext();
        *wellformed = !r.hasError();
    }
    return s;
}

using PlotE2eTest = VornTest;
