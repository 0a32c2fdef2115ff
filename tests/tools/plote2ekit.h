// End-to-end runs of the Plot-menu windows through the test driver on published data sets in
// tests/data: the printed pages and, where asked, the SVG files the driver writes.
#pragma once

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

#include "driver/driver.h"
#include "support/testkit.h"

// full is what the driver printed; out holds its message boxes and each page's header and Copy
// text, while the texts it prints of a page's graph and labels are kept apart in texts. The
// engine's object count of a graph page is left out of both: it follows the engine's way of
// drawing, not what a user sees (a page without a display list stays in out).
struct PlotRun {
    int rc = -1;
    QString out, err, texts, full;
    QStringList lines() const { return out.split('\n', Qt::SkipEmptyParts); }
    QStringList fullLines() const { return full.split('\n', Qt::SkipEmptyParts); }
    // The lines "graph <kind>: <text>" of texts, in order.
    QStringList graphTexts() const {
        return texts.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^graph "));
    }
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
    r.full = r.out;
    QString pages;
    static const QRegularExpression objectCount("^graph: \\d+ objects$");
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) {
        if (objectCount.match(line).hasMatch()) continue;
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

// The texts of the SVG's text elements with the given text-anchor, in document order, empty ones
// left out: "middle" for the tick labels of the x axis and its title, "end" for those of the y
// axis, "leading" for the labels beside a colour bar.
inline QStringList svgTexts(const QString& svg, const QString& anchor) {
    const QRegularExpression re("<text [^>]*text-anchor=\"" + QRegularExpression::escape(anchor) +
                                "\"[^>]*>([^<]*)</text>");
    QStringList texts;
    for (const QRegularExpressionMatch& m : re.globalMatch(svg))
        if (!m.captured(1).isEmpty()) texts << m.captured(1);
    return texts;
}

using PlotE2eTest = VornTest;
